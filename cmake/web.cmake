# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Building for the browser with Debian's emscripten, against the Qt for WebAssembly that
# scripts/web-qt builds (the web preset's toolchain is that Qt's). What the build runs of its own
# (the calculation tests, the controls' places) runs under node; emscripten 3.1.6's output loads
# its WebAssembly through node's fetch where node has one, which reads no files: without it, it
# reads them.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
# GoogleTest, from Debian's source, without threads, which the page's build has none of.
set(gtest_disable_pthreads ON)
# Debian's emscripten runs its JavaScript parts on node with the modules Debian installs, also
# where the build is started without the web preset's environment.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# Debian's Qt 6.6 and later leave out the plugins a static program needs unless told otherwise
# (QT_SKIP_AUTO_PLUGIN_INCLUSION, a Debian patch): without its platform plugin the page is blank.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)
# The page is downloaded at each first visit: compiled for size, and linked for size, where -Oz
# has binaryen's wasm-opt shrink the whole program, Qt's code with ours.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

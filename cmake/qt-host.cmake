# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The build machine's own Qt (Debian's, of the build machine's architecture), whose tools (moc,
# rcc, uic) a build for another platform runs: for the Arm and Windows builds of the project
# (included), and for Qt's own builds for Windows and WebAssembly (scripts/qt-cache loads it
# with cmake -C).
set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt")
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH OUTPUT_VARIABLE multiarch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${multiarch}/cmake CACHE PATH
    "The CMake files of the build machine's Qt")

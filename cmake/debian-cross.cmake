# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Cross-compiling for Linux on another processor with Debian's cross compiler
# (crossbuild-essential-ARCH) against Debian's multiarch libraries of that architecture
# (qt6-base-dev:ARCH, in /usr/lib/TRIPLET), with the build machine's Qt tools (moc, rcc, uic).
# What the build runs of its own, tools and tests, runs under QEMU's user mode
# (a static QEMU, scripts/deps arm). The toolchain file of an architecture sets MORVENAL_TRIPLET
# and CMAKE_SYSTEM_PROCESSOR, the name Debian gives the architecture (MORVENAL_DEBIAN_ARCH: the
# package's, and that of dpkg-buildflags) and its QEMU (MORVENAL_QEMU, qemu-ARCH), and includes
# this one.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${MORVENAL_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${MORVENAL_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${MORVENAL_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
include(${CMAKE_CURRENT_LIST_DIR}/qt-host.cmake)
# The architecture's dynamic loader comes with its libc6 (multiarch), so QEMU needs no prefix.
# Debian 12's static QEMU is qemu-ARCH-static (qemu-user-static, beside qemu-user's dynamic
# qemu-ARCH); from Debian 13 on, qemu-user's qemu-ARCH is static and the -static name is gone.
find_program(MORVENAL_QEMU_PROGRAM NAMES ${MORVENAL_QEMU}-static ${MORVENAL_QEMU} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MORVENAL_QEMU_PROGRAM})
# pkg-config finds the architecture's libraries (wayland-client) and the shared data files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${MORVENAL_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

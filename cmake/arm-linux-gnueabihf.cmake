# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# 32-bit Arm Linux with hardware floating point (Debian's armhf), from an amd64 Debian: see
# debian-cross.cmake.
set(MORVENAL_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(MORVENAL_QEMU qemu-arm)
set(MORVENAL_DEBIAN_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

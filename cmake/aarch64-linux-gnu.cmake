# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# 64-bit Arm Linux (Debian's arm64), from an amd64 Debian: see debian-cross.cmake.
set(MORVENAL_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(MORVENAL_QEMU qemu-aarch64)
set(MORVENAL_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

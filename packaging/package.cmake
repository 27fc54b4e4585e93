# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The Windows packages: a 64-bit NSIS installer and a portable zip folder (`cpack` in the Windows
# build tree). The Debian package is debhelper's, from debian/ (`dpkg-buildpackage`).
if(NOT WIN32)
    return()
endif()
set(CPACK_PACKAGE_NAME ${MORVENAL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${MORVENAL_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR ${PROJECT_NAME})
set(CPACK_STRIP_FILES ON) # what users install carries no debugging information
include(${CMAKE_CURRENT_LIST_DIR}/windows-package.cmake)
include(CPack)

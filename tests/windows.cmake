# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The Windows build as a whole, under Wine on a virtual X display.
set(wine ${CMAKE_CROSSCOMPILING_EMULATOR})
if(MINGW)
    target_link_options(centres PRIVATE -static) # runs beside programs that bring their own DLLs
endif()

morvenal_add_test(NAME e2e
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e.py $<TARGET_FILE:morvenal> $<TARGET_FILE:centres>
            ${PROJECT_BINARY_DIR}/screenshots e2e-windows ${wine}
    LABELS e2e
    TIMEOUT 300)

# Built with the flags of every program of the project: a call that MinGW-w64's headers fortify.
add_executable(fortified fortified.cpp)
morvenal_target(fortified)
morvenal_add_test(NAME exe_resources
    COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/exeresources.py $<TARGET_FILE:morvenal>
            ${PROJECT_VERSION} ${MORVENAL_VERSION_TEXT} ${PROJECT_NAME} $<TARGET_FILE:fortified>
    LABELS resources)

morvenal_add_test(NAME windows_packages
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windowspackages.py ${PROJECT_BINARY_DIR}
            $<TARGET_FILE:centres> ${wine} ${CPACK_PACKAGE_INSTALL_DIRECTORY} ${PROJECT_VERSION}
            ${MORVENAL_VERSION_TEXT}
    LABELS resources
    TIMEOUT 1200)

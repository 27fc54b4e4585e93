# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# What every package carries beside the program: the licence texts of all it ships, taken from
# Debian's own copies. On Windows they stand in the licenses folder beside the program; on
# Linux the documentation holds Debian's machine-readable copyright file, the changelog and the
# manual page.
set(notices ${CMAKE_CURRENT_BINARY_DIR}/notices)
set(notices_script ${CMAKE_CURRENT_LIST_DIR}/notices.py)
file(MAKE_DIRECTORY ${notices})

if(WIN32)
    # Qt (LGPL-3, which refers to the GPL-3; its translations GPL-3), the MinGW runtime (GPL-3
    # with the GCC Runtime Library Exception, winpthreads under its own) and the font's licence:
    # Debian's files and the project's as they are, the rest written by notices.py.
    include(${CMAKE_CURRENT_LIST_DIR}/components.cmake)
    morvenal_component_files(windows paths froms)
    set(made "")
    set(sources "")
    foreach(path from IN ZIP_LISTS paths froms)
        get_filename_component(folder "${path}" DIRECTORY)
        get_filename_component(name "${path}" NAME)
        if(from STREQUAL "notices")
            list(APPEND made ${notices}/${name})
        elseif(NOT from MATCHES "::" AND NOT from MATCHES "^(runtime|translations|build)$")
            cmake_path(ABSOLUTE_PATH from BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
            if(NOT EXISTS ${from})
                message(FATAL_ERROR "${from} not found: scripts/deps installs what the build needs")
            endif()
            install(FILES ${from} DESTINATION ${folder} RENAME ${name})
            list(APPEND sources ${from})
        endif()
    endforeach()
    add_custom_command(OUTPUT ${made}
        COMMAND ${MORVENAL_PYTHON} ${notices_script} windows ${notices}
                ${PROJECT_SOURCE_DIR}/scripts/qt-windows.options
        DEPENDS ${notices_script} ${PROJECT_SOURCE_DIR}/scripts/qt-windows.options
                ${CMAKE_CURRENT_LIST_DIR}/components.json ${sources}
        VERBATIM)
    install(FILES ${made} DESTINATION ${MORVENAL_DOCDIR})
else()
    # Debian's copyright file and changelog of the source package (debian/), for an installation
    # that is not the Debian package's (which debhelper makes of the same two).
    configure_file(${CMAKE_CURRENT_LIST_DIR}/morvenal.1.in ${notices}/morvenal.1 @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/debian/changelog ${notices}/changelog COPYONLY)
    # Compressed as Debian's tools do: no name and no time in the gzip header.
    foreach(file changelog morvenal.1)
        add_custom_command(OUTPUT ${notices}/${file}.gz
            COMMAND gzip -9 -n -f -k ${notices}/${file}
            DEPENDS ${notices}/${file}
            VERBATIM)
    endforeach()
    set(made ${notices}/changelog.gz ${notices}/morvenal.1.gz)
    install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${notices}/changelog.gz
            DESTINATION ${MORVENAL_DOCDIR})
    install(FILES ${notices}/morvenal.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
add_custom_target(notices ALL DEPENDS ${made})

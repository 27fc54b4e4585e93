# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Windows: what morvenal.exe loads goes beside it, laid out as windeployqt would lay it out (the
# Qt DLLs it links, the platform and style plugins, the MinGW runtime and Qt's own translations)
# with the licence texts of all of it (notices.cmake), as components.json lists them; then a
# 64-bit NSIS installer and a portable zip folder are made of that.
include(${CMAKE_CURRENT_LIST_DIR}/components.cmake)
morvenal_component_files(windows paths froms)
foreach(path from IN ZIP_LISTS paths froms)
    get_filename_component(folder "${path}" DIRECTORY)
    get_filename_component(name "${path}" NAME)
    if(NOT folder)
        set(folder .)
    endif()
    if(from MATCHES "::") # a Qt target
        install(IMPORTED_RUNTIME_ARTIFACTS ${from} RUNTIME DESTINATION ${folder}
                LIBRARY DESTINATION ${folder})
    elseif(from STREQUAL "runtime")
        find_file(runtime_${name} ${name} PATHS ${MORVENAL_WINDOWS_RUNTIME} NO_DEFAULT_PATH
                  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        install(FILES ${runtime_${name}} DESTINATION ${folder})
    elseif(from STREQUAL "translations") # the same version of Qt as the build machine's
        file(GLOB found ${MORVENAL_QT_TRANSLATIONS}/${name})
        install(FILES ${found} DESTINATION ${folder})
    endif() # the notices and licence texts: notices.cmake
endforeach()

# Without their symbols: a third of their size.
install(CODE "
    file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll \${dlls})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

set(CPACK_GENERATOR NSIS64 ZIP)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME}) # Program Files\Morvenal
# The installer is our own NSIS script, nsis/NSIS.template.in, which CPack fills in.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/nsis/files.cmake)
# The licence texts of what the installer alone carries (NSIS's code), which it installs beside
# the zip's files (nsis/files.cmake puts them into its tree).
morvenal_component_files(installer paths copyrights)
set(CPACK_MORVENAL_INSTALLER_NOTICES "")
foreach(path copyright IN ZIP_LISTS paths copyrights)
    if(path MATCHES "^licenses/")
        list(APPEND CPACK_MORVENAL_INSTALLER_NOTICES "${path}" "${copyright}")
    endif()
endforeach()
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_MUI_ICON ${MORVENAL_ICO})
set(CPACK_NSIS_MUI_UNIICON ${MORVENAL_ICO})
set(CPACK_MORVENAL_WELCOME_BMP ${MORVENAL_WELCOME_BMP})
# The program: the Start-menu entry starts it, and the list of programs shows its icon.
set(CPACK_NSIS_INSTALLED_ICON_NAME morvenal.exe)
# What else the script says: the version record of the installer and of its uninstaller.
set(CPACK_MORVENAL_VERSION ${PROJECT_VERSION})
set(CPACK_MORVENAL_NAME_ZH ${MORVENAL_NAME_ZH})
set(CPACK_MORVENAL_COPYRIGHT "Copyright (c) ${MORVENAL_COPYRIGHT}")
set(CPACK_MORVENAL_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_MORVENAL_CONTACT ${MORVENAL_MAINTAINER})
# NSIS labels a version record with the code page of its language's file, 936 for Simplified
# Chinese; the record says Unicode (04B0), as the program's does, with a copy of NSIS's own
# language file that names that code page.
find_path(MORVENAL_NSIS_LANGUAGES SimpChinese.nlf PATHS "/usr/share/nsis/Contrib/Language files"
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED DOC "NSIS's language files (nsis)")
set(CPACK_MORVENAL_LANGUAGES ${CMAKE_CURRENT_BINARY_DIR}/nsis-languages)
file(READ ${MORVENAL_NSIS_LANGUAGES}/SimpChinese.nlf nlf)
string(REGEX REPLACE "(# Codepage[^\n]*\n)936\n" "\\11200\n" nlf "${nlf}")
file(WRITE ${CPACK_MORVENAL_LANGUAGES}/SimpChinese.nlf "${nlf}")
configure_file(${MORVENAL_NSIS_LANGUAGES}/SimpChinese.nsh ${CPACK_MORVENAL_LANGUAGES} COPYONLY)

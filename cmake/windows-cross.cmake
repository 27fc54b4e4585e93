# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Cross-built for Windows: what the build runs of its own (tools and tests) runs under Wine,
# through wine-run.sh in the build tree, which puts the MinGW runtime's and Qt's DLLs on the path.

find_program(MORVENAL_WINE NAMES wine64 wine PATHS /usr/lib/wine REQUIRED)
# The folders of the MinGW runtime DLLs the packages carry, where the compiler finds them.
include(${PROJECT_SOURCE_DIR}/packaging/components.cmake)
morvenal_component_files(windows paths froms)
set(MORVENAL_WINDOWS_RUNTIME "")
foreach(dll from IN ZIP_LISTS paths froms)
    if(NOT from STREQUAL "runtime")
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(found ${found} REALPATH)
    get_filename_component(found ${found} DIRECTORY)
    list(APPEND MORVENAL_WINDOWS_RUNTIME ${found})
endforeach()
list(REMOVE_DUPLICATES MORVENAL_WINDOWS_RUNTIME)
# The Qt for Windows that scripts/windows-qt built, which find_package() finds Qt's targets in,
# with the build machine's Qt tools.
include(${CMAKE_CURRENT_LIST_DIR}/qt-host.cmake)
list(GET CMAKE_PREFIX_PATH 0 MORVENAL_WINDOWS_QT)
if(NOT EXISTS "${MORVENAL_WINDOWS_QT}/lib/cmake/Qt6")
    message(FATAL_ERROR "No Qt for Windows in CMAKE_PREFIX_PATH (\"${MORVENAL_WINDOWS_QT}\"): "
                        "set MORVENAL_WINDOWS_QT to what scripts/windows-qt prints")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
# Debian's Qt (a patch of its own since 6.6) leaves out the targets of Qt's plugins unless asked
# for them; the packages carry the platform and style plugins, which are found by their targets.
set(QT_SKIP_AUTO_PLUGIN_INCLUSION OFF)

# Written once the whole project is read, when Qt's targets say where Qt's DLLs are.
function(morvenal_write_wine_run)
    set(path ${MORVENAL_WINDOWS_RUNTIME})
    if(TARGET Qt6::Core)
        list(PREPEND path $<TARGET_FILE_DIR:Qt6::Core>)
    endif()
    string(JOIN ";" MORVENAL_WINE_PATH ${path})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh.in
                   @ONLY)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/wine-run.sh INPUT ${CMAKE_BINARY_DIR}/wine-run.sh.in
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL morvenal_write_wine_run)

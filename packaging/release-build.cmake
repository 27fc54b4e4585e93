# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# How what goes into a package is built and packed: every build of a commit gives the same
# bytes. (The .deb is debhelper's, with Debian's flags: debian/rules.)

if(NOT MSVC)
    # No path of the build machine in what is built: the source folder is named "." and the
    # build folder "build", wherever they are and whatever the build folder is called (GCC takes
    # the last map that matches, so a build folder inside the source has its own name).
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp) # a PE header holds the link time otherwise
    # Hardened as dpkg-buildflags hardens the .deb: the stack protector, and the string and
    # memory functions that MinGW-w64's headers fortify checked where the size of their target is
    # known. Both checks are GCC's libssp (libssp-0.dll, shipped with the GCC runtime), which the
    # protector links in.
    add_compile_options(-fstack-protector-strong -D_FORTIFY_SOURCE=2)
    add_link_options(-fstack-protector-strong)
endif()

# The packages' files are dated by the last commit (SOURCE_DATE_EPOCH, which cpack reads):
# git's date of HEAD, or in a source archive that git archive made, the date it gave the files.
set(MORVENAL_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(NOT MORVENAL_SOURCE_DATE_EPOCH)
    execute_process(COMMAND git rev-parse --show-toplevel WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(top STREQUAL PROJECT_SOURCE_DIR)
        execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE MORVENAL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
    else()
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt MORVENAL_SOURCE_DATE_EPOCH %s UTC)
    endif()
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackDate.cmake)
# cmake-lint: disable=E1126
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} @MORVENAL_SOURCE_DATE_EPOCH@)
endif()
]])
# Installed folders 0755 whatever the umask (files are 0644, or 0755 for programs, already).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# cpack dates a zip's entries in local time and writes them in the order the file system lists
# them: made good afterwards.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/normalise.cmake)

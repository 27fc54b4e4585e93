# How what goes into a package is built and packed: every build of a commit gives the same
# bytes. (A release's .deb takes Debian's flags as Debian's own packages do, build type None
# with the flags of dpkg-buildflags in the environment: scripts/release.)

if(NOT MSVC)
    # No path of the build machine in what is built: the source folder is named ".".
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()
if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp) # a PE header holds the link time otherwise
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
# dpkg-shlibdeps, which cpack runs, looks up the libraries of the package's architecture.
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} @MORVENAL_SOURCE_DATE_EPOCH@)
endif()
if("@MORVENAL_DEBIAN_ARCH@")
    set(ENV{DEB_HOST_ARCH} @MORVENAL_DEBIAN_ARCH@)
endif()
]])
# Installed folders 0755 whatever the umask (files are 0644, or 0755 for programs, already).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# cpack dates a zip's entries in local time, writes them in the order the file system lists them
# and gives the .deb's members the umask's modes: made good afterwards.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/normalise.cmake)

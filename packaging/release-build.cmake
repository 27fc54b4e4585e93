# How what goes into a package is built and packed: every build of a commit gives the same
# bytes, and on Debian with Debian's hardening flags, as Debian builds its own packages.

if(NOT MSVC)
    # No path of the build machine in what is built: the source folder is named ".".
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
endif()
if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp) # a PE header holds the link time otherwise
endif()

# dpkg-buildflags with every hardening feature (bindnow among them); not under the sanitizers,
# whose builds are for tests only. Its own file prefix map names the current folder: ours
# names the source folder. A cross build for another Debian architecture takes that one's.
find_program(MORVENAL_DPKG_BUILDFLAGS dpkg-buildflags)
set(debian_architecture)
if(MORVENAL_DEBIAN_ARCH)
    set(debian_architecture DEB_HOST_ARCH=${MORVENAL_DEBIAN_ARCH})
endif()
if(MORVENAL_DPKG_BUILDFLAGS AND CMAKE_SYSTEM_NAME STREQUAL Linux
   AND (NOT CMAKE_CROSSCOMPILING OR MORVENAL_DEBIAN_ARCH)
   AND CMAKE_CXX_COMPILER_ID STREQUAL GNU AND NOT MORVENAL_SANITIZE)
    foreach(flags CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${debian_architecture} ${MORVENAL_DPKG_BUILDFLAGS} --get ${flags}
            OUTPUT_VARIABLE debian_${flags} OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE "-ffile-prefix-map=[^ ]*" "" debian_${flags} "${debian_${flags}}")
    endforeach()
    string(APPEND CMAKE_CXX_FLAGS " ${debian_CPPFLAGS} ${debian_CXXFLAGS}")
    string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_LDFLAGS}")
    string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debian_LDFLAGS}")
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
# cpack writes a zip's entries in the order the file system lists them: sorted afterwards.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sortzip.cmake)

# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The releases as the changelog keeps them (debian/changelog, newest first, every release kept):
# MORVENAL_RELEASES, the version and the date (YYYY-MM-DD) of each, and MORVENAL_RELEASE_DATE,
# that of this version, which must have its entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog lines ENCODING UTF-8
     REGEX "^(${MORVENAL_PACKAGE_NAME} \\(| -- )")
set(MORVENAL_RELEASES "")
# A binary-only entry (binary-only=yes in its header) is no release: it is a build of the
# release below it for one Debian release (packaging/debian-build).
foreach(line IN LISTS lines)
    if(line MATCHES "^${MORVENAL_PACKAGE_NAME} \\(([^)]+)\\)")
        set(version ${CMAKE_MATCH_1})
        if(line MATCHES "[;,] *binary-only=yes")
            set(version "")
        endif()
    elseif(line MATCHES "^ -- .*>  (.+)$" AND NOT version STREQUAL "")
        execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%F
                        OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
                        COMMAND_ERROR_IS_FATAL ANY)
        list(APPEND MORVENAL_RELEASES ${version} ${date})
    endif()
endforeach()
list(FIND MORVENAL_RELEASES ${MORVENAL_VERSION_TEXT} found)
if(found EQUAL -1)
    message(FATAL_ERROR "debian/changelog has no entry for ${MORVENAL_VERSION_TEXT}, the version "
                        "of CMakeLists.txt: add one (dch -v ${MORVENAL_VERSION_TEXT})")
endif()
math(EXPR found "${found} + 1")
list(GET MORVENAL_RELEASES ${found} MORVENAL_RELEASE_DATE)

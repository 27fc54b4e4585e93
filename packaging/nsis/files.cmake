# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Run by CPack once the tree is installed, before the installer is made: the licence texts of what
# the installer alone carries, and the script's lines that install and uninstall each file and
# folder, in sorted order, so that every build of a commit gives the same installer (CPack's own
# lists follow the order of the file system).
if(NOT CPACK_GENERATOR MATCHES "^NSIS")
    return()
endif()
# The installer's tree is its own copy of the zip's.
set(notices ${CPACK_MORVENAL_INSTALLER_NOTICES})
# cmake-lint: disable=E1126
while(notices)
    list(POP_FRONT notices path source)
    file(COPY_FILE "${source}" "${CPACK_TEMPORARY_DIRECTORY}/${path}")
endwhile()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${CPACK_TEMPORARY_DIRECTORY}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
set(install "")
set(uninstall "")
set(folders "")
set(current "?") # no folder of Windows has that name: the first file sets its folder
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" path "$INSTDIR/${file}")
    get_filename_component(folder ${file} DIRECTORY)
    if(NOT folder STREQUAL current)
        set(current "${folder}")
        string(REPLACE "/" "\\" out "$INSTDIR/${folder}")
        string(REGEX REPLACE "\\\\$" "" out "${out}")
        string(APPEND install "    SetOutPath \"${out}\"\n")
    endif()
    string(REPLACE "/" "\\" source "\${INST_DIR}/${file}")
    string(APPEND install "    File \"${source}\"\n")
    string(APPEND uninstall "    Delete \"${path}\"\n")
    while(folder)
        list(APPEND folders ${folder})
        get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders) # a folder's subfolders before it
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" path "$INSTDIR/${folder}")
    string(APPEND uninstall "    RMDir \"${path}\"\n")
endforeach()
set(CPACK_MORVENAL_INSTALL_FILES "${install}")
set(CPACK_MORVENAL_UNINSTALL_FILES "${uninstall}")

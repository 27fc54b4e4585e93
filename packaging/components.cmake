# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# What the packages carry, as packaging/components.json lists it.
#   morvenal_component_files(KIND PATHS FROMS)
# sets PATHS to the path of every file that KIND lists (a glob pattern where it stands for
# several) and FROMS to where each comes from, in the same order: for `windows` and `web`, as
# the list gives it; for `installer`, its component's copyright file.
function(morvenal_component_files kind paths_var froms_var)
    set(json_file ${PROJECT_SOURCE_DIR}/packaging/components.json)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${json_file})
    file(READ ${json_file} json)
    string(JSON count LENGTH "${json}" components)
    math(EXPR last "${count} - 1")
    set(paths "")
    set(froms "")
    # cmake-lint: disable=E1120
    foreach(i RANGE ${last})
        string(JSON files ERROR_VARIABLE none GET "${json}" components ${i} ${kind})
        if(none)
            continue()
        endif()
        string(JSON type TYPE "${json}" components ${i} ${kind})
        string(JSON files_count LENGTH "${files}")
        math(EXPR files_last "${files_count} - 1")
        foreach(j RANGE ${files_last})
            if(type STREQUAL "OBJECT") # path: from
                string(JSON path MEMBER "${files}" ${j})
                string(JSON from GET "${files}" "${path}")
            else()
                string(JSON path GET "${files}" ${j})
                string(JSON from GET "${json}" components ${i} copyright)
            endif()
            list(APPEND paths "${path}")
            list(APPEND froms "${from}")
        endforeach()
    endforeach()
    set(${paths_var} "${paths}" PARENT_SCOPE)
    set(${froms_var} "${froms}" PARENT_SCOPE)
endfunction()

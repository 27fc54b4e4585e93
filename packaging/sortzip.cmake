# After cpack: every zip it made, rewritten with its entries in name order (sortzip.py).
foreach(package ${CPACK_PACKAGE_FILES})
    if(package MATCHES "\\.zip$")
        execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/sortzip.py ${package}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

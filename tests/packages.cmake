# The packages as a platform's tools see them: every build of a commit gives the same bytes (the
# program built twice, from copies of the source at two paths, and packed), and the Debian
# package passes lintian.
if(WIN32)
    if(CMAKE_CROSSCOMPILING) # the portable zip; each copy runs its build tools under Wine
        morvenal_add_test(NAME reproducible_zip
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.sh ${PROJECT_SOURCE_DIR} windows ZIP,NSIS64
                    -DCMAKE_PREFIX_PATH=${MORVENAL_WINDOWS_QT}
            LABELS resources
            TIMEOUT 900)
    endif()
    return()
endif()
if(CMAKE_CROSSCOMPILING) # the program alone as the run preset builds it, for this architecture
    set(cross_build -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
endif()
morvenal_add_test(NAME reproducible_deb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.sh ${PROJECT_SOURCE_DIR} run DEB ${cross_build}
    LABELS resources
    TIMEOUT 600)
morvenal_add_test(NAME lintian
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lintian.sh ${PROJECT_BINARY_DIR}
    LABELS resources
    TIMEOUT 300)

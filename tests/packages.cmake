# The packages as a platform's tools see them: every build of a commit gives the same bytes (the
# program built twice, from copies of the source at two paths under two build environments, and
# packed; the .deb as a release builds it), and the Debian package passes lintian. Where two
# builds differ, tests/samebytes.sh says which members and how.
# The release's SBOM of them is valid SPDX 2.3 and lists what they hold.
if(WIN32)
    if(CMAKE_CROSSCOMPILING) # the portable zip; each copy runs its build tools under Wine
        morvenal_add_test(NAME reproducible_zip
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.sh ${PROJECT_SOURCE_DIR} windows ZIP,NSIS64
                    -DCMAKE_PREFIX_PATH=${MORVENAL_WINDOWS_QT}
            LABELS resources
            TIMEOUT 900)
        morvenal_add_test(NAME sbom
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sbomcheck.py ${PROJECT_BINARY_DIR} ZIP NSIS64
            LABELS resources
            TIMEOUT 600)
    endif()
    return()
endif()
# A cross build's .deb as a release builds it for that architecture: its compilers, and
# Debian's flags for it.
set(cross_build)
set(cross_environment)
if(CMAKE_CROSSCOMPILING)
    set(cross_build -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
    set(cross_environment DEB_HOST_ARCH=${MORVENAL_DEBIAN_ARCH})
endif()
morvenal_add_test(NAME reproducible_deb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.sh --user nobody ${PROJECT_SOURCE_DIR} debian
            DEB ${cross_build}
    ENVIRONMENT ${cross_environment}
    LABELS resources
    TIMEOUT 600)
morvenal_add_test(NAME lintian
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lintian.sh ${PROJECT_SOURCE_DIR} ${cross_build}
    ENVIRONMENT ${cross_environment}
    LABELS resources
    TIMEOUT 300)
morvenal_add_test(NAME sbom
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sbomcheck.py ${PROJECT_BINARY_DIR} DEB
    LABELS resources
    TIMEOUT 300)
morvenal_add_test(NAME samebytes
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/samebytes_test.py
    LABELS resources)

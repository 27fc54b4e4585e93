# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# The packages as a platform's tools see them: every build of a commit gives the same bytes (the
# program built twice, from copies of the source at two paths under two build environments, and
# packed; the .deb as a release builds it), and the Debian packages, source and binary, pass
# lintian. Where two builds differ, tests/samebytes.sh says which members and how.
# The release's SBOM of them is valid SPDX 2.3 and lists what they hold.
if(WIN32)
    if(CMAKE_CROSSCOMPILING) # the portable zip; each copy runs its build tools under Wine
        morvenal_add_test(NAME reproducible_zip
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.sh ${PROJECT_SOURCE_DIR} windows
                    ZIP,NSIS64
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
# The Debian packages as a release builds them (packaging/debian-build: dpkg-buildpackage from
# debian/, cross-built for that architecture in a cross build), once for the tests that look at
# them; a release builds the source package beside the native ones.
set(debian_packages ${PROJECT_BINARY_DIR}/debian-packages)
add_test(NAME debian_package
    COMMAND sh -c "rm -rf \"$1\" && exec \"$0\" \"$2\" \"$1\" $3"
            ${PROJECT_SOURCE_DIR}/packaging/debian-build ${debian_packages} ${PROJECT_SOURCE_DIR}
            "${MORVENAL_DEBIAN_ARCH}")
set_tests_properties(debian_package PROPERTIES
    FIXTURES_SETUP debian_package LABELS resources TIMEOUT 600
    ENVIRONMENT CMAKE_BUILD_PARALLEL_LEVEL=4)
morvenal_add_test(NAME reproducible_deb
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/reproducible.sh --user nobody ${PROJECT_SOURCE_DIR} debian
            DEB ${MORVENAL_DEBIAN_ARCH}
    LABELS resources
    TIMEOUT 600)
morvenal_add_test(NAME lintian
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lintian.sh ${debian_packages}
    LABELS resources)
morvenal_add_test(NAME sbom
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sbomcheck.py ${PROJECT_BINARY_DIR} ${debian_packages}
    LABELS resources
    TIMEOUT 300)
set_tests_properties(lintian sbom PROPERTIES FIXTURES_REQUIRED debian_package)
# The SBOM's check itself: it fails a document that SPDX's validator fails, NOASSERTION inside a
# licence expression.
morvenal_add_test(NAME sbom_rejects
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sbomcheck.py
            --document ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/noassertion-inside.spdx.json
    LABELS resources)
string(CONCAT rejected
    "SPDXRef-page licenseConcluded: 'MIT AND NOASSERTION': NOASSERTION inside an expression\n"
    "FAIL: SPDXRef-page licenseDeclared: 'MIT AND NOASSERTION': NOASSERTION inside an expression\n"
    "2 faults in ")
set_tests_properties(sbom_rejects PROPERTIES PASS_REGULAR_EXPRESSION "${rejected}")
morvenal_add_test(NAME samebytes
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/samebytes_test.py
    LABELS resources)

# What every package carries beside the program: the licence texts of all it ships, taken from
# Debian's own copies. On Windows they stand in the licenses folder beside the program; on
# Debian the package's documentation holds the machine-readable copyright file, the changelog
# and the manual page.
set(notices ${CMAKE_CURRENT_BINARY_DIR}/notices)
set(notices_script ${CMAKE_CURRENT_LIST_DIR}/notices.py)
file(MAKE_DIRECTORY ${notices})

if(WIN32)
    # Qt (LGPL-3, which refers to the GPL-3; its translations GPL-3), the MinGW runtime (GPL-3
    # with the GCC Runtime Library Exception, winpthreads under its own) and the font's licence.
    set(gcc_copyright /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright)
    set(mingw_copyright /usr/share/doc/mingw-w64-x86-64-dev/copyright)
    set(texts
        Qt-LGPL-3.txt /usr/share/common-licenses/LGPL-3
        GPL-3.txt /usr/share/common-licenses/GPL-3
        Qt-copyright.txt /usr/share/doc/libqt6core6/copyright
        Qt-translations-copyright.txt /usr/share/doc/qt6-translations-l10n/copyright
        GCC-runtime-copyright.txt ${gcc_copyright}
        mingw-w64-copyright.txt ${mingw_copyright})
    while(texts)
        list(POP_FRONT texts name path)
        if(NOT EXISTS ${path})
            message(FATAL_ERROR "${path} not found: scripts/deps installs what the build needs")
        endif()
        install(FILES ${path} DESTINATION ${MORVENAL_DOCDIR} RENAME ${name})
        list(APPEND sources ${path})
    endwhile()
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${MORVENAL_DOCDIR} RENAME Morvenal.txt)
    set(made ${notices}/GCC-runtime-library-exception.txt ${notices}/winpthreads.txt
             ${notices}/Qt-source.txt)
    add_custom_command(OUTPUT ${made}
        COMMAND ${MORVENAL_PYTHON} ${notices_script} windows ${notices}
                ${PROJECT_SOURCE_DIR}/scripts/windows-qt ${gcc_copyright} ${mingw_copyright}
        DEPENDS ${notices_script} ${PROJECT_SOURCE_DIR}/scripts/windows-qt ${sources}
        VERBATIM)
    install(FILES ${made} DESTINATION ${MORVENAL_DOCDIR})
else()
    # The release's date as the changelog signs it (RFC 5322).
    execute_process(COMMAND date -u -R -d "${MORVENAL_RELEASE_DATE} 00:00"
                    OUTPUT_VARIABLE MORVENAL_RELEASE_DATE_RFC OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${notices}/changelog @ONLY)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/morvenal.1.in ${notices}/morvenal.1 @ONLY)
    add_custom_command(OUTPUT ${notices}/copyright
        COMMAND ${MORVENAL_PYTHON} ${notices_script} debian ${notices}/copyright
                ${PROJECT_SOURCE_DIR}/LICENSE ${MORVENAL_SONG_FONT} ${MORVENAL_SONG_COPYRIGHT}
        DEPENDS ${notices_script} ${PROJECT_SOURCE_DIR}/LICENSE ${MORVENAL_SONG_FONT}
        VERBATIM)
    # Compressed as Debian's tools do: no name and no time in the gzip header.
    foreach(file changelog morvenal.1)
        add_custom_command(OUTPUT ${notices}/${file}.gz
            COMMAND gzip -9 -n -f -k ${notices}/${file}
            DEPENDS ${notices}/${file}
            VERBATIM)
    endforeach()
    set(made ${notices}/copyright ${notices}/changelog.gz ${notices}/morvenal.1.gz)
    install(FILES ${notices}/copyright ${notices}/changelog.gz DESTINATION ${MORVENAL_DOCDIR})
    install(FILES ${notices}/morvenal.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
add_custom_target(notices ALL DEPENDS ${made})

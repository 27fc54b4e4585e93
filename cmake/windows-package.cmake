# Windows: what morvenal.exe loads goes beside it, laid out as windeployqt would lay it out (the
# Qt DLLs it links, the platform and style plugins, the MinGW runtime and Qt's own translations),
# then a 64-bit NSIS installer and a portable zip folder are made of that.

foreach(library Core Gui Widgets)
    install(FILES ${MORVENAL_WINDOWS_QT}/bin/Qt6${library}.dll DESTINATION .)
endforeach()
install(FILES ${MORVENAL_WINDOWS_QT}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${MORVENAL_WINDOWS_QT}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    find_file(runtime_${dll} ${dll} PATHS ${MORVENAL_WINDOWS_RUNTIME} NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    install(FILES ${runtime_${dll}} DESTINATION .)
endforeach()
# The same version of Qt as the build machine's, whose translations serve every platform.
file(GLOB qt_translations ${MORVENAL_QT_TRANSLATIONS}/qtbase_*.qm)
install(FILES ${qt_translations} DESTINATION translations)

# Without their symbols: a third of their size.
install(CODE "
    file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll \${dlls})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")

set(CPACK_GENERATOR NSIS64 ZIP)
set(CPACK_PACKAGE_FILE_NAME morvenal-${MORVENAL_VERSION_TEXT}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Morvenal)
set(CPACK_PACKAGE_EXECUTABLES morvenal Morvenal) # the Start-menu entry
set(CPACK_ZIP_INCLUDE_TOPLEVEL_DIRECTORY ON)      # the zip holds one folder
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Morvenal)
set(CPACK_NSIS_PACKAGE_NAME Morvenal)
set(CPACK_NSIS_MUI_ICON ${MORVENAL_ICO})
set(CPACK_NSIS_MUI_UNIICON ${MORVENAL_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME morvenal.exe) # the icon the list of programs shows
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# A 64-bit installer, which runs where 32-bit programs do not (Wine without its 32-bit part).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")

# Windows: what morvenal.exe loads goes beside it, laid out as windeployqt would lay it out (the
# Qt DLLs it links, the platform and style plugins, the MinGW runtime and Qt's own translations),
# then a 64-bit NSIS installer and a portable zip folder are made of that.

install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin LIBRARY DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin LIBRARY DESTINATION styles)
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
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME}) # Program Files\Morvenal
# The installer is our own NSIS script, nsis/NSIS.template.in, which CPack fills in.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/nsis/files.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_MUI_ICON ${MORVENAL_ICO})
set(CPACK_NSIS_MUI_UNIICON ${MORVENAL_ICO})
# The program: the Start-menu entry starts it, and the list of programs shows its icon.
set(CPACK_NSIS_INSTALLED_ICON_NAME morvenal.exe)
# What else the script says: the version record of the installer and of its uninstaller.
set(CPACK_MORVENAL_VERSION ${PROJECT_VERSION})
set(CPACK_MORVENAL_NAME_ZH ${MORVENAL_NAME_ZH})
file(STRINGS ${CPACK_RESOURCE_FILE_LICENSE} CPACK_MORVENAL_COPYRIGHT REGEX "^Copyright "
     LIMIT_COUNT 1)
# NSIS labels a version record with the code page of its language's file, 936 for Simplified
# Chinese; the record says Unicode (04B0), as the program's does, with a copy of NSIS's own
# language file that names that code page.
find_path(MORVENAL_NSIS_LANGUAGES SimpChinese.nlf PATHS "/usr/share/nsis/Contrib/Language files"
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED DOC "NSIS's language files (nsis)")
set(CPACK_MORVENAL_LANGUAGES ${CMAKE_CURRENT_BINARY_DIR}/nsis-languages)
file(READ ${MORVENAL_NSIS_LANGUAGES}/SimpChinese.nlf nlf)
string(REGEX REPLACE "(# Codepage[^\n]*\n)936\n" "\\11200\n" nlf "${nlf}")
file(WRITE ${CPACK_MORVENAL_LANGUAGES}/SimpChinese.nlf "${nlf}")
configure_file(${MORVENAL_NSIS_LANGUAGES}/SimpChinese.nsh ${CPACK_MORVENAL_LANGUAGES} COPYONLY)

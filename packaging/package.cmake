# The packages: on Linux the Debian package (`cpack -G DEB` in a build tree); for Windows a 64-bit
# NSIS installer and a portable zip folder (`cpack` in the Windows build tree).
set(CPACK_PACKAGE_NAME ${MORVENAL_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${MORVENAL_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR ${PROJECT_NAME})
set(CPACK_STRIP_FILES ON) # what users install carries no debugging information
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator for laying out fountain nozzles: from the outlet
diameter, the design spray height and the number of nozzles in one spray
pattern it works out the flow of one nozzle and of all of them, and the head
the pump must deliver. Its texts are Chinese.")
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows-package.cmake)
    include(CPack)
    return()
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(MORVENAL_DEBIAN_ARCH) # cross-built; otherwise dpkg's own
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${MORVENAL_DEBIAN_ARCH})
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVENAL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
# The libraries come from dpkg-shlibdeps; these are what the program loads without linking to
# it: Qt's X11 platform plugin and Qt's own translations. It carries its own font. The window
# opens on X wherever an X display is at hand, XWayland in a Wayland session included; Qt's
# Wayland plugin serves a session without one.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)

# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Writes the page (index.html) from its template, with the window's client size in CSS pixels
# from what `centres` printed (client=W,H): the screen, Qt's, is the window's size. START is the
# script that starts the program with the loader of the Qt it is built against (start.js, or
# start-qtloader.js before Qt 6.6), put into the page as it is but for its licence header;
# SCREEN the element it draws into, SCRIPTS what is to be loaded before the loader.
#   cmake -DTEMPLATE=index.html.in -DCENTRES=centres.txt -DPAGE=index.html -DPROJECT_NAME=...
#         -DSTART=start.js "-DSCREEN=<div ...></div>" "-DSCRIPTS=<script ...></script>"
#         -P page.cmake
file(STRINGS ${CENTRES} client REGEX "^client=")
string(REGEX MATCH "^client=([0-9]+),([0-9]+)$" client "${client}")
set(MORVENAL_CLIENT_WIDTH ${CMAKE_MATCH_1})
set(MORVENAL_CLIENT_HEIGHT ${CMAKE_MATCH_2})
if(NOT MORVENAL_CLIENT_WIDTH)
    message(FATAL_ERROR "no client size in ${CENTRES}")
endif()
file(READ ${START} start)
string(REGEX REPLACE "^(// SPDX[^\n]*\n)+" "" start "${start}")
string(CONFIGURE "${start}" MORVENAL_START @ONLY)
set(MORVENAL_SCREEN "${SCREEN}")
set(MORVENAL_SCRIPTS "${SCRIPTS}")
configure_file(${TEMPLATE} ${PAGE} @ONLY)

# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
# Writes the page (index.html) from its template, with the window's client size in CSS pixels
# from what `centres` printed (client=W,H): the canvas, Qt's screen, is the window's size.
#   cmake -DTEMPLATE=index.html.in -DCENTRES=centres.txt -DPAGE=index.html -DPROJECT_NAME=... -P page.cmake
file(STRINGS ${CENTRES} client REGEX "^client=")
string(REGEX MATCH "^client=([0-9]+),([0-9]+)$" client "${client}")
set(MORVENAL_CLIENT_WIDTH ${CMAKE_MATCH_1})
set(MORVENAL_CLIENT_HEIGHT ${CMAKE_MATCH_2})
if(NOT MORVENAL_CLIENT_WIDTH)
    message(FATAL_ERROR "no client size in ${CENTRES}")
endif()
configure_file(${TEMPLATE} ${PAGE} @ONLY)

#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Morvenal developers
# SPDX-License-Identifier: MIT
"""The program's pixel art (XPM) as SVG for the page's icon: one square a pixel, drawn without
smoothing, so that the browser enlarges it as the window's icons are enlarged.

    xpmsvg.py ART.xpm OUT.svg
"""
import re
import sys


def main(art, out):
    rows = re.findall(r'"([^"]*)"', open(art, encoding="ascii").read())
    width, height, count, chars = map(int, rows[0].split())
    colours = {}
    for row in rows[1:1 + count]:
        key, _, value = row[:chars], row[chars:].split()[0], row[chars:].split()[1]
        colours[key] = None if value.lower() == "none" else value
    squares = []
    for y, row in enumerate(rows[1 + count:1 + count + height]):
        for x in range(width):
            colour = colours[row[x * chars:(x + 1) * chars]]
            if colour:
                squares.append(f'<rect x="{x}" y="{y}" width="1" height="1" fill="{colour}"/>')
    with open(out, "w", encoding="ascii") as svg:
        svg.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}" '
                  f'shape-rendering="crispEdges">' + "".join(squares) + "</svg>\n")


if __name__ == "__main__":
    main(*sys.argv[1:])

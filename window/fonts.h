// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QString>

namespace window {

// The labels' and the button's font.
QFont labelFont();
// The text boxes' font.
QFont textBoxFont();
// The result box's font.
QFont reportFont();
// The status bar's font at a size in twips.
QFont statusFont(int twips);
// The rows a text inks when drawn in a font, from its baseline (negative above it).
struct Ink {
    int top, bottom;
};
Ink inkOf(const QFont& font, const QString& text);
// The baseline, from the top of a band `height` pixels high, that centres `ink` in it.
// Song-style CJK faces have a line box far taller than their glyphs, and the bands they are set in
// (labels, report lines) are only a little taller than the glyphs: centring the line box would
// cut the glyphs' feet.
int centredBaseline(const Ink& ink, int height);

// Registers the Song face the program carries, and makes the window's Song face, at the result
// box's size, the face of everything that has no face of its own (tooltips, the message box, the
// context menu), so that their Chinese shows in its Simplified forms rather than in whichever CJK
// face the system lists first, and so that no further face need be loaded at start-up.
void useWindowFace();

} // namespace window

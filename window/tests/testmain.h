// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include "window/application.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QStringList>
#include <QTest>
#include <QTextLayout>

// The face each character of `text` is drawn from in `font`: the font's own, or the one Qt falls
// back to for a character it lacks; "no glyph" where no face has one and a box is drawn.
inline QStringList facesDrawing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (int at = 0; at < text.size(); ++at)
        for (const QGlyphRun& run : layout.glyphRuns(at, 1))
            faces << (run.glyphIndexes().contains(0) ? QStringLiteral("no glyph")
                                                     : run.rawFont().familyName());
    return faces;
}

// QTRY_COMPARE's wait, on every Qt: waits, handling events, until `actual` equals `expected`
// (five seconds at most), then compares them as QCOMPARE does. Qt 6.8's QTRY_* macros narrow
// their timeout to an int in the code that uses them, which -Wconversion refuses.
#define MORVENAL_TRY_COMPARE(actual, expected)                                                     \
    do {                                                                                           \
        (void)QTest::qWaitFor([&] { return (actual) == (expected); });                             \
        QCOMPARE(actual, expected);                                                                \
    } while (false)

// Runs a Qt Test class inside the program's own application object, so that its fonts and its
// fatal error path are those of the program.
#define MORVENAL_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char** argv) {                                                              \
        window::Application app(argc, argv);                                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

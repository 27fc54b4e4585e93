// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/fonts.h"

#include "window/formdescription.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QToolTip>
#include <algorithm>

namespace window {
namespace {

// The first of the Song families that the system has, looked up once; the carried face is always
// there once registered. One family a font, not the list: Qt would look up the fallback faces of
// every name in it that the system lacks, for each script.
const QString& songFamily() {
    static const QString family = [] {
        const QStringList available = QFontDatabase::families();
        for (const char* name : songFamilies)
            if (available.contains(QString::fromUtf8(name)))
                return QString::fromUtf8(name);
        return QString::fromUtf8(songFamilies.back());
    }();
    return family;
}

QFont font(int twips) {
    QFont font(songFamily());
    font.setPixelSize(pixels(twips)); // in pixels, so that text scales with the twips
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::Serif);
#if defined(Q_OS_WASM) || defined(Q_OS_WIN)
    // Hinted as a Linux desktop hints it by default (fontconfig's "slight": in height only), so
    // that the page and Windows draw and measure the text as the window does there. Fully hinted,
    // each glyph is as wide as its whole pixels: Qt's page hints so by default, and so does Qt for
    // Windows at scale 1 since 6.8 (DirectWrite, its default engine since then, measuring as GDI
    // does), where "9E9" in the text boxes' 10 pixels is 6 + 7 + 6 = 19 pixels wide, not 17.76,
    // one more than a box has room for. (Above scale 1, Qt for Windows hints these sizes in
    // height only of itself.)
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

} // namespace

QFont labelFont() {
    return font(labelFontTwips);
}
QFont textBoxFont() {
    return font(textBoxFontTwips);
}
QFont reportFont() {
    return font(reportFontTwips);
}
QFont statusFont(int twips) {
    return font(twips);
}

Ink inkOf(const QFont& font, const QString& text) {
    // Drawn, not measured: outline metrics are rounded outwards by some rasterisers (Windows'
    // by up to a pixel each way), which would misplace the text in a band this tight.
    const QFontMetrics metrics(font);
    const int margin = 2;
    const int baseline = metrics.ascent() + margin;
    QImage image(std::max(1, metrics.horizontalAdvance(text)) + 2 * margin,
                 metrics.height() + 2 * margin, QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(QPoint(margin, baseline), text);
    }
    Ink ink{0, -1};
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        if (std::any_of(row, row + image.width(), [](uchar alpha) { return alpha != 0; })) {
            if (ink.bottom < ink.top)
                ink.top = y - baseline;
            ink.bottom = y - baseline;
        }
    }
    return ink;
}

int centredBaseline(const Ink& ink, int height) {
    return (height - (ink.bottom - ink.top + 1)) / 2 - ink.top;
}

void useWindowFace() {
    QFontDatabase::addApplicationFont(QStringLiteral(MORVENAL_SONG_RESOURCE));
    const QFont font = reportFont();
    QApplication::setFont(font);
    QToolTip::setFont(font);
}

} // namespace window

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
#include <array>
#include <cstddef>

namespace window {
namespace {

template <std::size_t n>
QFont font(const std::array<const char*, n>& names, int twips, QFont::StyleHint hint) {
    QStringList families;
    for (const char* family : names)
        families << QString::fromUtf8(family);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels(twips)); // in pixels, so that text scales with the twips
    font.setWeight(QFont::Normal);
    font.setStyleHint(hint);
    return font;
}

} // namespace

QFont labelFont() {
    return font(songFamilies, labelFontTwips, QFont::Serif);
}
QFont textBoxFont() {
    return font(songFamilies, textBoxFontTwips, QFont::Serif);
}
QFont reportFont() {
    return font(songFamilies, reportFontTwips, QFont::Serif);
}
QFont statusFont(int twips) {
    return font(songFamilies, twips, QFont::Serif);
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
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/song.otf"));
    const QFont font = reportFont();
    QApplication::setFont(font);
    QToolTip::setFont(font);
}

} // namespace window

#include "window/fonts.h"

#include "window/formdescription.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <QStringList>
#include <QToolTip>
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

int centredBaseline(const QFontMetrics& metrics, int height) {
    // The ink of a glyph that fills the ideographic em box stands for every glyph of the text;
    // measuring one glyph instead of the whole text spares loading each glyph's outline twice
    // (once to measure, once to draw) at start-up.
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("国"));
    return (height - ink.height()) / 2 - ink.top();
}

void useWindowFace() {
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/song.otf"));
    const QFont font = reportFont();
    QApplication::setFont(font);
    QToolTip::setFont(font);
}

} // namespace window

#include "window/fonts.h"

#include "window/formdescription.h"

#include <QApplication>
#include <QFont>

#include <array>
#include <cstddef>
#include <QStringList>
#include <QToolTip>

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

QFont captionFont() { return font(captionFamilies, captionFontTwips, QFont::Serif); }
QFont reportFont() { return font(captionFamilies, reportFontTwips, QFont::Serif); }
QFont statusFont(int twips) { return font(statusFamilies, twips, QFont::SansSerif); }

int centredBaseline(const QFontMetrics& metrics, const QString& text, int height) {
    const QRect ink = metrics.tightBoundingRect(text);
    return (height - ink.height()) / 2 - ink.top();
}

void preferSimplifiedChinese() {
    QFont font = QApplication::font();
    font.setFamilies({font.family(), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Source Han Sans SC"), QStringLiteral("Noto Serif CJK SC")});
    QApplication::setFont(font);
    QToolTip::setFont(font);
}

} // namespace window

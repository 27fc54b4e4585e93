#include "window/label.h"

#include "window/fonts.h"

#include <QPainter>

namespace window {

int Label::baseline() const {
    // The text's own ink, centred; drawn once and kept while the text, face and size stay.
    const QString key = text() + QLatin1Char('\n') + font().key();
    if (key != m_inkKey) {
        m_ink = inkOf(font(), text());
        m_inkKey = key;
    }
    return centredBaseline(m_ink, height());
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPoint(contentsRect().left(), baseline()), text());
}

} // namespace window

/*
 * Draws the text itself, on a baseline worked out at each paint from the current font and height.
 */
#include "window/caption.h"

#include "window/fonts.h"

#include <QPainter>

namespace window {

int Caption::baseline() const {
    return centredBaseline(fontMetrics(), height());
}

void Caption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPoint(contentsRect().left(), baseline()), text());
}

} // namespace window

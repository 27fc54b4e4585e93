#include "window/label.h"

#include "window/fonts.h"

#include <QPainter>

namespace window {

int Label::baseline() const {
    return centredBaseline(fontMetrics(), height());
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPoint(contentsRect().left(), baseline()), text());
}

} // namespace window

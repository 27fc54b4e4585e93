// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Prints the rows that hold ink inside a rectangle of a screenshot, as "TOP BOTTOM" counted from
// the rectangle's top, or "none", then the background colour. The background is the colour of
// the point X,Y where one is given (inside a selection's highlight), or else the colour most of
// the rectangle's pixels have; the rectangle is first narrowed to where that colour is (the
// inside of a frame, the highlight), and rows and columns without any of it (a frame's edge, a
// text cursor) are left out. Colours are compared exactly.
//   ink IMAGE LEFT TOP WIDTH HEIGHT [X Y]

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 6 && argc != 8) {
        std::fprintf(stderr, "usage: ink IMAGE LEFT TOP WIDTH HEIGHT [X Y]\n");
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QRect asked(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                      std::atoi(argv[5]));
    const QRect area = asked & image.rect();
    if (area.isEmpty()) {
        std::fprintf(stderr, "ink: the rectangle is outside the image\n");
        return 2;
    }
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    if (argc == 8) {
        const QPoint point(std::atoi(argv[6]), std::atoi(argv[7]));
        if (!area.contains(point)) {
            std::fprintf(stderr, "ink: the point is outside the rectangle\n");
            return 2;
        }
        background = image.pixel(point);
    }
    QRect inside;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == background)
                inside |= QRect(x, y, 1, 1);
    const auto hasBackground = [&](int x0, int y0, int dx, int dy) {
        for (int x = x0, y = y0; inside.contains(x, y); x += dx, y += dy)
            if (image.pixel(x, y) == background)
                return true;
        return false;
    };
    int top = -1, bottom = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        if (!hasBackground(inside.left(), y, 1, 0))
            continue;
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) != background && hasBackground(x, inside.top(), 0, 1)) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    }
    const QString colour = QColor(background).name();
    if (top < 0)
        std::printf("none %s\n", qPrintable(colour));
    else
        std::printf("%d %d %s\n", top - asked.top(), bottom - asked.top(), qPrintable(colour));
}

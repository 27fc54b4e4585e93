// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The window is a left-to-right form in every locale: under Arabic and Hebrew, whose Qt
// translations ask for right to left, the report's lines are drawn as they are under Chinese, the
// first line's colon at its end. Run once in each (see CMakeLists.txt).

#include "window/form1.h"
#include "window/resultbox.h"

#include "testmain.h"

#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTest>

#include <utility>

namespace {

// The leftmost and rightmost columns of `band` in which `image` differs from `background`.
std::pair<int, int> inkColumns(const QImage& image, const QRect& band, QRgb background) {
    int left = band.right() + 1, right = band.left() - 1;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

} // namespace

class DirectionTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QLocale::system().name(), qEnvironmentVariable("MORVENAL_EXPECT_LOCALE"));
        // What the locale's own Qt translation asks for: right to left for Arabic and Hebrew.
        QCOMPARE(QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION"),
                 QLocale::system().textDirection() == Qt::RightToLeft ? QStringLiteral("RTL")
                                                                      : QStringLiteral("LTR"));
    }

    void windowIsLeftToRight() {
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        window::Form1 form;
        QVERIFY(form.isLeftToRight());
    }

    // Each line of the report inks the columns it inks when drawn left to right on its own.
    void reportLinesInkLeftToRight() {
        window::Form1 form;
        form.calculate();
        auto* box = form.control<window::ResultBox>(window::Role::Result);
        const QImage drawn = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = box->palette().color(QPalette::Base).rgb();
        const QStringList lines = box->lines();
        QCOMPARE(lines.size(), 5);
        int offset = 0;
        for (const QString& line : lines) {
            const QRect row(box->textArea().left(), box->characterRect(offset).top(),
                            box->textArea().width(), box->linePitch());
            QImage alone(drawn.size(), QImage::Format_RGB32);
            alone.fill(background);
            {
                QPainter painter(&alone);
                painter.setLayoutDirection(Qt::LeftToRight);
                painter.setFont(box->font());
                painter.setPen(box->palette().color(QPalette::Text));
                painter.setClipRect(box->textArea());
                painter.drawText(QPoint(row.left(), row.top() + box->baseline()), line);
            }
            QCOMPARE(inkColumns(drawn, row, background), inkColumns(alone, row, background));
            offset += int(line.size()) + 1;
        }
    }
};

MORVENAL_TEST_MAIN(DirectionTest)
#include "direction_test.moc"

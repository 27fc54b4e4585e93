// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The window as its description lays it out: its size and place, its tab order, and room for
// every text it shows, measured with the fonts this machine really resolves.

#include "form1fixture.h"

#include "window/label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QWindow>

#include <memory>

namespace {

// Where the ink of `text` falls when it is drawn with its baseline at `origin`: measured on what
// the rasteriser really draws, with room all round to see ink that a control would cut off.
QRect drawnInk(const QFont& font, const QString& text, QPoint origin) {
    const int room = 40;
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 2 * room, 3 * room,
                 QImage::Format_Alpha8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(origin + QPoint(room, room), text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.constScanLine(y)[x])
                ink |= QRect(x - room, y - room, 1, 1);
    return ink;
}

} // namespace

class Form1LayoutTest : public Form1Fixture {
    Q_OBJECT

  private Q_SLOTS:
    void startsAsDescribed() {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Morvenal"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.00"));
        QCOMPARE(m_form->size(), QSize(289, 183)); // 4335 x 2745 twips
        QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
        const Qt::WindowFlags flags = m_form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!m_form->windowIcon().isNull());
        for (int side : {16, 32, 48, 64, 96})
            QVERIFY(m_form->windowIcon().availableSizes().contains(QSize(side, side)));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint offCentre = m_form->geometry().center() - screen.center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        QCOMPARE(box(Role::Diameter)->text(), QStringLiteral("12"));
        QCOMPARE(box(Role::Height)->text(), QStringLiteral("5"));
        QCOMPARE(box(Role::Count)->text(), QStringLiteral("20"));
        QVERIFY(result()->lines().isEmpty());
        QCOMPARE(QApplication::focusWidget(), control(Role::Count));
        QCOMPARE(box(Role::Diameter)->toolTip(),
                 QStringLiteral("请在此输入喷头出口直径(单位/毫米)"));
        QCOMPARE(control(Role::Calculate)->geometry(), QRect(208, 8, 57, 25));
    }

    // A window manager may size the window anyway (a tile, fullscreen): the form keeps its own
    // size, centred where there is room and from the top-left edge where there is not, and
    // still calculates.
    void anotherSizeShowsTheFormWhole_data() {
        QTest::addColumn<QSize>("given");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("tile larger both ways") << QSize(508, 741) << QPoint(109, 279);
        QTest::newRow("odd surplus") << QSize(290, 186) << QPoint(0, 1);
        QTest::newRow("wider, lower") << QSize(600, 100) << QPoint(155, 0);
        QTest::newRow("smaller both ways") << QSize(100, 80) << QPoint(0, 0);
    }
    void anotherSizeShowsTheFormWhole() {
        if (QGuiApplication::platformName() == QLatin1String("windows"))
            QSKIP("Windows itself keeps a window of fixed size at its size");
        QFETCH(QSize, given);
        QFETCH(QPoint, offset);
        m_form->windowHandle()->resize(given);
        MORVENAL_TRY_COMPARE(m_form->size(), given);
        QCOMPARE(control(Role::Calculate)->geometry(),
                 QRect(QPoint(208, 8) + offset, QSize(57, 25)));
        QCOMPARE(m_form->findChild<QWidget*>(QStringLiteral("StatusBar1"))->geometry(),
                 QRect(QPoint(0, 158) + offset, QSize(289, 25)));
        click();
        QCOMPARE(result()->lines().size(), 5);
        m_form->windowHandle()->resize(m_form->minimumSize());
        MORVENAL_TRY_COMPARE(control(Role::Calculate)->geometry(), QRect(208, 8, 57, 25));
    }

    void tabCyclesInTabIndexOrder() {
        for (Role next :
             {Role::Diameter, Role::Height, Role::Calculate, Role::Result, Role::Count}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control(next));
        }
    }

    // Measured with the fonts this machine really resolves.
    void textsFitTheirControls_data() {
        QTest::addColumn<Role>("role");
        for (const auto& c : window::controls)
            if (c.labelFont)
                QTest::newRow(c.name) << c.role;
    }
    void textsFitTheirControls() {
        QFETCH(Role, role);
        QWidget* widget = control(role);
        const QFontMetrics metrics(widget->font());
        QString text;
        QRect ink;
        if (auto* label = qobject_cast<window::Label*>(widget)) {
            text = label->text();
            ink = drawnInk(label->font(), text, QPoint(0, label->baseline()));
        } else {
            auto* button = qobject_cast<QPushButton*>(widget);
            text = button->text();
            // Where the button's style sets its text, and the ink of the glyphs there.
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect area =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QRect drawn =
                button->style()->itemTextRect(metrics, area, Qt::AlignCenter, true, text);
            ink = drawnInk(button->font(), text,
                           QPoint(drawn.left(), drawn.top() + metrics.ascent()));
        }
        QStringList songFaces;
        for (const char* family : window::songFamilies)
            songFaces << QString::fromUtf8(family);
        QVERIFY2(songFaces.contains(QFontInfo(widget->font()).family()),
                 qPrintable(QFontInfo(widget->font()).family()));
        QVERIFY2(metrics.horizontalAdvance(text) <= widget->contentsRect().width(),
                 qPrintable(text));
        QVERIFY2(widget->rect().contains(ink), qPrintable(QStringLiteral("%1: ink %2,%3 %4x%5")
                                                              .arg(text)
                                                              .arg(ink.x())
                                                              .arg(ink.y())
                                                              .arg(ink.width())
                                                              .arg(ink.height())));
    }

    // Three characters stand whole in each box, none scrolled out of sight, under every style
    // this machine has: a style's wider frame does not take the room.
    void threeCharactersFitEachTextBox_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("text");
        for (const QString& style : QStyleFactory::keys())
            for (Role role : textBoxes)
                for (const char* text : {"999", "888", "9E9", "-9E", "1e2", "-.5"})
                    QTest::addRow("%s %s %s", qPrintable(style), nameOf(role), text)
                        << style << role << QString::fromLatin1(text);
    }
    void threeCharactersFitEachTextBox() {
        QFETCH(QString, style);
        QFETCH(Role, role);
        QFETCH(QString, text);
        QLineEdit* edit = box(role);
        const std::unique_ptr<QStyle> boxStyle(QStyleFactory::create(style));
        edit->setStyle(boxStyle.get());
        edit->setText(text);
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect contents =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        // QLineEdit keeps 2 pixels clear on either side, and the cursor after the text takes one.
        const int room = contents.marginsRemoved(edit->textMargins()).width() - 2 * 2 - 1;
        const int advance = edit->fontMetrics().horizontalAdvance(text);
        edit->setStyle(nullptr); // back to the application's, before this one goes
        QVERIFY2(advance <= room, qPrintable(QStringLiteral("%1 of %2").arg(advance).arg(room)));
    }

    // The widest reports three characters a box can reach: negative counts, seven digits behind
    // leading zeros, and exponents.
    void widestReportsFitTheResultBox_data() {
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("count");
        QTest::newRow("seven digits behind zeros") << ".01"
                                                   << "1"
                                                   << "-.1";
        QTest::newRow("negative exponents") << ".01"
                                            << ".01"
                                            << "-.1";
        QTest::newRow("largest") << "9e9"
                                 << "9e9"
                                 << "-9e9";
        QTest::newRow("nines") << "999"
                               << "999"
                               << "-99";
        QTest::newRow("widest found by search") << "015"
                                                << "6e9"
                                                << "-92";
    }
    void widestReportsFitTheResultBox() {
        QFETCH(QString, diameter);
        QFETCH(QString, height);
        QFETCH(QString, count);
        setTexts(diameter, height, count);
        click();
        QVERIFY(m_shown.isEmpty());
        const QStringList lines = result()->lines();
        QCOMPARE(lines.size(), 5);
        const QFontMetrics metrics(result()->font());
        const QRect area = result()->textArea();
        QVERIFY(lines.size() * result()->linePitch() <= area.height());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(metrics.horizontalAdvance(lines[i]) <= area.width(), qPrintable(lines[i]));
            // The ink of each line stays inside its own band of the pitch.
            const QRect ink = drawnInk(result()->font(), lines[i], QPoint(0, result()->baseline()));
            QVERIFY2(ink.isEmpty() || (ink.top() >= 0 && ink.bottom() < result()->linePitch()),
                     qPrintable(QStringLiteral("%1: ink from %2 to %3 of %4")
                                    .arg(lines[i])
                                    .arg(ink.top())
                                    .arg(ink.bottom())
                                    .arg(result()->linePitch())));
        }
    }
};

MORVENAL_TEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"

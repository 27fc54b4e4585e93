#include "window/form1.h"
#include "window/formdescription.h"
#include "window/label.h"
#include "window/resultbox.h"

#include "testmain.h"

#include <QAccessible>
#include <QClipboard>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

using window::Form1;
using window::ResultBox;
using window::Role;

Q_DECLARE_METATYPE(window::Role)

namespace {

const QStringList initialReport = {
    QStringLiteral("计算后的结果为:"),
    QString(),
    QStringLiteral("单个喷头的流量为: 4.81763 立方米/小时"),
    QStringLiteral("所有喷头的流量为: 96.3526 立方米/小时"),
    QStringLiteral("水泵扬程为: 7.142857 米"),
};

const Role textBoxes[] = {Role::Diameter, Role::Height, Role::Count};
const char* nameOf(Role role) {
    return window::describe(role).name;
}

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

struct Shown {
    QString title;
    QString message;
};

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> m_form;
    QList<Shown> m_shown; // what the stand-in message box was asked to show

    template <class T = QWidget> T* control(Role role) const {
        T* widget = m_form->control<T>(role);
        if (!widget)
            qFatal("no control for role %d", int(role));
        return widget;
    }
    QLineEdit* box(Role role) const { return control<QLineEdit>(role); }
    ResultBox* result() const { return control<ResultBox>(Role::Result); }
    void setTexts(const QString& diameter, const QString& height, const QString& count) {
        box(Role::Diameter)->setText(diameter);
        box(Role::Height)->setText(height);
        box(Role::Count)->setText(count);
    }
    void click() { QTest::mouseClick(control(Role::Calculate), Qt::LeftButton); }

  private Q_SLOTS:
    void init() {
        m_shown.clear();
        m_form = std::make_unique<Form1>();
        m_form->setMessageBox([this](QWidget*, const QString& title, const QString& message) {
            m_shown.append({title, message});
        });
        m_form->show();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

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

    // Screen readers name each box after the label before it.
    void textBoxesAreNamedByTheirLabels_data() {
        QTest::addColumn<Role>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("diameter") << Role::Diameter << QStringLiteral("喷头出口直径");
        QTest::newRow("height") << Role::Height << QStringLiteral("设计喷高");
        QTest::newRow("count") << Role::Count << QStringLiteral("喷头数量");
    }
    void textBoxesAreNamedByTheirLabels() {
        QFETCH(Role, box);
        QFETCH(QString, name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control(box));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void textBoxesTakeThreeCharacters_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<bool>("paste");
        for (Role role : textBoxes) {
            QTest::addRow("%s typed", nameOf(role)) << role << false;
            QTest::addRow("%s pasted", nameOf(role)) << role << true;
        }
    }
    void textBoxesTakeThreeCharacters() {
        QFETCH(Role, role);
        QFETCH(bool, paste);
        QLineEdit* edit = box(role);
        edit->setFocus();
        edit->clear();
        if (paste) {
            QGuiApplication::clipboard()->setText(QStringLiteral("1234"));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, QStringLiteral("1234"));
        }
        QCOMPARE(edit->text(), QStringLiteral("123"));
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), QStringLiteral("123"));
    }

    void tabCyclesInTabIndexOrder() {
        for (Role next :
             {Role::Diameter, Role::Height, Role::Calculate, Role::Result, Role::Count}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control(next));
        }
    }

    void enterCalculatesOnlyOnTheButton_data() {
        QTest::addColumn<Role>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("calculates");
        for (Role role : textBoxes) {
            QTest::addRow("Return in %s", nameOf(role)) << role << int(Qt::Key_Return) << false;
            QTest::addRow("Enter in %s", nameOf(role)) << role << int(Qt::Key_Enter) << false;
        }
        QTest::newRow("Return on the button") << Role::Calculate << int(Qt::Key_Return) << true;
        QTest::newRow("Enter on the button") << Role::Calculate << int(Qt::Key_Enter) << true;
        QTest::newRow("Space on the button") << Role::Calculate << int(Qt::Key_Space) << true;
    }
    void enterCalculatesOnlyOnTheButton() {
        QFETCH(Role, focus);
        QFETCH(int, key);
        QFETCH(bool, calculates);
        QWidget* widget = control(focus);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key(key));
        QCOMPARE(result()->lines().isEmpty(), !calculates);
    }

    void clickShowsTheReport_data() {
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("report");
        QTest::newRow("initial texts") << "12"
                                       << "5"
                                       << "20" << initialReport;
        QTest::newRow("empty boxes")
            << ""
            << ""
            << ""
            << QStringList{initialReport[0], QString(),
                           QStringLiteral("单个喷头的流量为: 0 立方米/小时"),
                           QStringLiteral("所有喷头的流量为: 0 立方米/小时"),
                           QStringLiteral("水泵扬程为: 0 米")};
        QTest::newRow("negative count")
            << "12"
            << "5"
            << "-5"
            << QStringList{initialReport[0], QString(), initialReport[2],
                           QStringLiteral("所有喷头的流量为:-24.08815 立方米/小时"),
                           initialReport[4]};
        QTest::newRow("full-width digits") << "１２"
                                           << "５"
                                           << "２０" << initialReport;
    }
    void clickShowsTheReport() {
        QFETCH(QString, diameter);
        QFETCH(QString, height);
        QFETCH(QString, count);
        QFETCH(QStringList, report);
        setTexts(diameter, height, count);
        click();
        QCOMPARE(result()->lines(), report);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(result());
        QCOMPARE(
            accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
            report.join(QLatin1Char('\n')));
    }

    void secondClickLeavesOneReport() {
        click();
        click();
        QCOMPARE(result()->lines(), initialReport);
    }

    void reportIsCopiedAsText_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+C") << false;
        QTest::newRow("context menu") << true;
    }
    void reportIsCopiedAsText() {
        QFETCH(bool, byMenu);
        click();
        QGuiApplication::clipboard()->clear();
        result()->setFocus();
        auto* copy = result()->findChild<QAction*>(QStringLiteral("copy"));
        QVERIFY(copy);
        QVERIFY(result()->actions().contains(copy));
        QCOMPARE(result()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(copy->text(), QStringLiteral("复制"));
        if (byMenu)
            copy->trigger();
        else
            QTest::keyClick(result(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), initialReport.join(QLatin1Char('\n')));
    }

    // Full-width forms show as ASCII as they are typed or pasted, with the cursor where it would
    // be, within the three-character limit.
    void fullWidthFormsShowAsAscii_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("typed") << "" << 0 << QStringLiteral("９９９") << false << "999" << 3;
        QTest::newRow("typed past the limit")
            << "" << 0 << QStringLiteral("－１２３") << false << "-12" << 3;
        QTest::newRow("typed exponent and space")
            << "" << 0 << QStringLiteral("１ｅ\u3000") << false << "1e " << 3;
        QTest::newRow("pasted") << "" << 0 << QStringLiteral("．５") << true << ".5" << 2;
        QTest::newRow("pasted in the middle")
            << "15" << 1 << QStringLiteral("０") << true << "105" << 2;
        QTest::newRow("other text is kept")
            << "" << 0 << QStringLiteral("５米") << false << QStringLiteral("5米") << 2;
    }
    void fullWidthFormsShowAsAscii() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, input);
        QFETCH(bool, paste);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        for (Role role : textBoxes) {
            QLineEdit* edit = box(role);
            edit->setFocus();
            edit->setText(before);
            edit->setCursorPosition(cursor);
            if (paste) {
                QGuiApplication::clipboard()->setText(input);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                // One character at a time, as an input method commits what it composed.
                for (QChar c : input) {
                    QInputMethodEvent commit;
                    commit.setCommitString(c);
                    QCoreApplication::sendEvent(edit, &commit);
                }
            }
            QCOMPARE(edit->text(), after);
            QCOMPARE(edit->cursorPosition(), cursorAfter);
        }
        setTexts(QStringLiteral("１２"), QStringLiteral("５"), QStringLiteral("２０"));
        QCOMPARE(box(Role::Diameter)->text(), QStringLiteral("12"));
        click();
        QCOMPARE(result()->lines(), initialReport);
    }

    // The result box shows the platform's focus indication while it has the focus, and only then.
    void resultBoxShowsTheFocus() {
        struct FocusFrames : QProxyStyle {
            int drawn = 0;
            void drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const override {
                if (element == PE_FrameFocusRect && qobject_cast<const ResultBox*>(widget))
                    const_cast<FocusFrames*>(this)->drawn++;
                QProxyStyle::drawPrimitive(element, option, painter, widget);
            }
        };
        auto* style = new FocusFrames; // owned by the box from here on
        style->setParent(result());
        result()->setStyle(style);
        click();
        for (bool focused : {true, false, true}) {
            if (focused)
                result()->setFocus(Qt::TabFocusReason);
            else
                box(Role::Count)->setFocus(Qt::TabFocusReason);
            QCOMPARE(result()->hasFocus(), focused);
            style->drawn = 0;
            result()->repaint();
            QCOMPARE(style->drawn > 0, focused);
        }
    }

    // Screen readers see a window named "Morvenal", and the result box as read-only text that
    // holds the report and can be read by line and by character.
    void screenReadersReadTheReport() {
        QAccessibleInterface* form = QAccessible::queryAccessibleInterface(m_form.get());
        QCOMPARE(form->role(), QAccessible::Window);
        QCOMPARE(form->text(QAccessible::Name), QStringLiteral("Morvenal"));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(result());
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().readOnly);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("计算结果"));
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 0);

        click();
        const QString report = initialReport.join(QLatin1Char('\n'));
        QCOMPARE(text->characterCount(), report.size());
        QCOMPARE(text->text(0, text->characterCount()), report);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("计算结果"));
        const int third = int(report.indexOf(initialReport[2])) + 3;
        int start = 0;
        int end = 0;
        QCOMPARE(text->textAtOffset(third, QAccessible::LineBoundary, &start, &end).trimmed(),
                 initialReport[2]);
        QCOMPARE(text->textAtOffset(third, QAccessible::CharBoundary, &start, &end),
                 initialReport[2].mid(3, 1));
        // Each character is found where it is drawn.
        const QRect where = text->characterRect(third);
        QVERIFY(!where.isEmpty());
        QVERIFY(result()->rect().contains(result()->mapFromGlobal(where.center())));
        QCOMPARE(text->offsetAtPoint(where.center()), third);
    }

    // A calculation error is shown, and the window goes on with its texts, the box cleared and
    // the focus on the height with its text selected.
    void calculationErrorIsShownAndTheWindowGoesOn_data() {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("shown"); // as the box shows the height
        QTest::addColumn<QString>("messagePart");
        QTest::newRow("negative height") << "-1"
                                         << "-1" << QStringLiteral("喷高不能为负");
        QTest::newRow("full-width negative height") << "－１"
                                                    << "-1" << QStringLiteral("喷高不能为负");
        QTest::newRow("negative fraction") << "-.5"
                                           << "-.5" << QStringLiteral("喷高不能为负");
    }
    void calculationErrorIsShownAndTheWindowGoesOn() {
        QFETCH(QString, height);
        QFETCH(QString, shown);
        QFETCH(QString, messagePart);
        click();
        setTexts(QStringLiteral("12"), height, QStringLiteral("20"));
        const float nozzleFlowBefore = m_form->values().NozzleFlow;
        click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].title, QStringLiteral("Morvenal"));
        QVERIFY2(m_shown[0].message.contains(messagePart), qPrintable(m_shown[0].message));
        QVERIFY(result()->lines().isEmpty());
        QCOMPARE(m_form->values().OutletDiameter, 0.012f);
        QCOMPARE(m_form->values().NozzleFlow, nozzleFlowBefore);
        QVERIFY(m_form->isVisible());
        auto* heightBox = box(Role::Height);
        QCOMPARE(QApplication::focusWidget(), heightBox);
        QCOMPARE(heightBox->selectedText(), shown);
        QCOMPARE(box(Role::Diameter)->text(), QStringLiteral("12"));
    }

    // What a user types beyond the window's face comes from the machine's own faces, a real glyph
    // each: Chinese beyond the window's texts, a Greek and a Cyrillic letter.
    void typedCharactersBeyondTheFaceFallBack() {
        QLineEdit* edit = box(Role::Count);
        edit->setText(QStringLiteral("龘Ωж"));
        const QStringList faces = facesDrawing(edit->text(), edit->font());
        QCOMPARE(faces.size(), 3);
        for (const QString& face : faces)
            QVERIFY2(face != QStringLiteral(MORVENAL_SONG_FAMILY) &&
                         face != QStringLiteral("no glyph"),
                     qPrintable(faces.join(QStringLiteral(", "))));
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

    // Three characters stand whole in each box, none scrolled out of sight.
    void threeCharactersFitEachTextBox_data() {
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("text");
        for (Role role : textBoxes)
            for (const char* text : {"999", "888", "9E9", "-9E", "1e2", "-.5"})
                QTest::addRow("%s %s", nameOf(role), text) << role << QString::fromLatin1(text);
    }
    void threeCharactersFitEachTextBox() {
        QFETCH(Role, role);
        QFETCH(QString, text);
        QLineEdit* edit = box(role);
        edit->setText(text);
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect contents =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        // QLineEdit keeps 2 pixels clear on either side, and the cursor after the text takes one.
        const int room = contents.width() - 2 * 2 - 1;
        QVERIFY2(edit->fontMetrics().horizontalAdvance(text) <= room,
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(edit->fontMetrics().horizontalAdvance(text))
                                .arg(room)));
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

    // Anything but a calculation error that escapes an event ends the program after a message.
    void escapedErrorEndsTheProgram() {
        auto* app = static_cast<window::Application*>(QCoreApplication::instance());
        QString fatal;
        const auto previous = app->showFatalError;
        app->showFatalError = [&](const QString& message) { fatal = message; };
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [] { throw std::runtime_error("broken"); });
        QTimer::singleShot(5000, &loop, [&] { loop.exit(0); });
        const int status = loop.exec();
        app->showFatalError = previous;
        QCOMPARE(fatal, QStringLiteral("broken"));
        QCOMPARE(status, EXIT_FAILURE);
    }
};

MORVENAL_TEST_MAIN(Form1Test)
#include "form1_test.moc"

/*
 * Tests the whole form: its start-up state, text entry, focus order, calculation, result box,
 * accessibility, fonts and error handling. Each test gets a new, active Form1 from init(), reaches
 * its controls by Role, and acts through mouse, key, clipboard or input method events before it
 * reads the widgets back. Messages the form wants to show land in m_shown instead of a dialog. The
 * last test goes beyond the form: it replaces the application's hook for fatal errors and runs the
 * event loop until the error ends it.
 */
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
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <utility>

using window::Form1;
using window::ResultBox;
using window::Role;

// Makes Role known to Qt's meta-type system, through which addColumn<Role>() and QFETCH store and
// fetch the values of a row.
Q_DECLARE_METATYPE(window::Role)

namespace {

// The report for the initial texts 12, 5 and 20, where 20 times 4.81763 gives 96.3526. The lines
// have 8, 0, 24, 24 and 17 characters, so in the joined text they start at 0, 9, 10, 35 and 60,
// and it ends at 77. The caret tests rely on fixed columns inside these lines, so a changed text
// needs new columns there.
const QStringList initialReport = {
    QStringLiteral("计算后的结果为:"),
    QString(),
    QStringLiteral("单个喷头的流量为: 4.81763 立方米/小时"),
    QStringLiteral("所有喷头的流量为: 96.3526 立方米/小时"),
    QStringLiteral("水泵扬程为: 7.142857 米"),
};

// The boxes a user types into. Loops over this array give each of them the same rows, so a box
// left out here loses those checks.
const Role textBoxes[] = {Role::Diameter, Role::Height, Role::Count};
// Gives the plain C string that the "%s" in the addRow() calls needs for a row's name.
const char* nameOf(Role role) {
    return window::describe(role).name;
}

// Where the ink of `text` falls when it is drawn with its baseline at `origin`: measured on what
// the rasteriser really draws, with room all round to see ink that a control would cut off.
QRect drawnInk(const QFont& font, const QString& text, QPoint origin) {
    // The margin on all sides of the text. `origin` shifts the text within the image, so it has to
    // stay well below 40: an x of 10 leaves 30 pixels for ink past the right end of the text, and
    // ink beyond the image would be lost from the result.
    const int room = 40;
    // Alpha8 holds one byte of coverage per pixel, so the scan below can index a line by x, and a
    // faint antialiased edge counts as ink too.
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 2 * room, 3 * room,
                 QImage::Format_Alpha8);
    // A new QImage has undefined contents, and leftover bytes would count as ink.
    image.fill(0);
    {
        // The scope ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(origin + QPoint(room, room), text);
    }
    // Starts as a null rectangle, which a union ignores, and grows by one pixel at a time.
    // Subtracting `room` turns image coordinates back into the control's, so ink left of or above
    // the control gets negative values. Text that draws nothing leaves the rectangle empty, and
    // callers have to allow for that.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.constScanLine(y)[x])
                ink |= QRect(x - room, y - room, 1, 1);
    return ink;
}

// One call of the message box as the form made it, kept so that a test can check how many messages
// came and what they said.
struct Shown {
    QString title;
    QString message;
};

} // namespace

// Qt Test calls init() and cleanup() around every row of every test, so neither texts nor focus
// nor messages pass from one to the next. The helpers before the slots return pointers into the
// current form, which are valid until cleanup() destroys it.
class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> m_form;
    QList<Shown> m_shown; // what the stand-in message box was asked to show

    // Stops the whole run with the number of the role when the form returns null, so that the
    // tests can use the pointer without a check. The default type is enough for focus and
    // geometry; box() and result() ask for the concrete class.
    template <class T = QWidget> T* control(Role role) const {
        T* widget = m_form->control<T>(role);
        if (!widget)
            qFatal("no control for role %d", int(role));
        return widget;
    }
    QLineEdit* box(Role role) const { return control<QLineEdit>(role); }
    ResultBox* result() const { return control<ResultBox>(Role::Result); }
    // Goes through QLineEdit::setText(), not through key events, so it replaces what a box holds
    // and does not move the focus.
    void setTexts(const QString& diameter, const QString& height, const QString& count) {
        box(Role::Diameter)->setText(diameter);
        box(Role::Height)->setText(height);
        box(Role::Count)->setText(count);
    }
    // Without a position, mouseClick() aims at the centre of the button. Being a real click and no
    // direct call of a slot, it also has the effect on the focus that a user's click has.
    void click() { QTest::mouseClick(control(Role::Calculate), Qt::LeftButton); }

  private Q_SLOTS:
    void init() {
        m_shown.clear();
        m_form = std::make_unique<Form1>();
        // The lambda captures `this` and lives in the form, which cleanup() destroys while the
        // test object still exists.
        m_form->setMessageBox([this](QWidget*, const QString& title, const QString& message) {
            m_shown.append({title, message});
        });
        m_form->show();
        // QApplication::focusWidget() gives a widget of the active window, so the focus checks and
        // the Tab test would fail or flicker without this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    // Runs after a failed test as well, so a failure does not leave a second window behind to
    // compete for the focus.
    void cleanup() { m_form.reset(); }

    void startsAsDescribed() {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Morvenal"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.00"));
        // At 15 twips to a pixel, 4335 / 15 = 289 and 2745 / 15 = 183.
        QCOMPARE(m_form->size(), QSize(289, 183)); // 4335 x 2745 twips
        // Equal minimum and maximum are what fix the size of the window; the missing maximize
        // button alone would still let a user drag its edges.
        QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
        const Qt::WindowFlags flags = m_form->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!m_form->windowIcon().isNull());
        for (int side : {16, 32, 48, 64, 96})
            QVERIFY(m_form->windowIcon().availableSizes().contains(QSize(side, side)));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // QRect::center() works in whole pixels, so each axis can be off by one through rounding.
        // A sum of 2 over both axes allows for that and for no more.
        const QPoint offCentre = m_form->geometry().center() - screen.center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        QCOMPARE(box(Role::Diameter)->text(), QStringLiteral("12"));
        QCOMPARE(box(Role::Height)->text(), QStringLiteral("5"));
        QCOMPARE(box(Role::Count)->text(), QStringLiteral("20"));
        QVERIFY(result()->lines().isEmpty());
        // tabCyclesInTabIndexOrder() starts from this box without setting the focus itself, so its
        // order depends on this line holding.
        QCOMPARE(QApplication::focusWidget(), control(Role::Count));
        QCOMPARE(box(Role::Diameter)->toolTip(),
                 QStringLiteral("请在此输入喷头出口直径(单位/毫米)"));
        QCOMPARE(control(Role::Calculate)->geometry(), QRect(208, 8, 57, 25));
    }

    // A window manager may size the window anyway (a tile, fullscreen): the form keeps its own
    // size, centred where there is room and from the top-left edge where there is not, and
    // still calculates.
    void anotherSizeShowsTheFormWhole_data() {
        // The offset is half the surplus on each axis, rounded down, and 0 where there is none.
        // For the tile, (508 - 289) / 2 gives 109 and (741 - 183) / 2 gives 279; for the odd
        // surplus, 1 / 2 gives 0 and 3 / 2 gives 1. In the third row the axes differ: 311 / 2
        // gives 155 across, while the lower height gives 0.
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
        // QWidget::resize() would hold the size within the fixed minimum and maximum, so the
        // request goes to the QWindow, as one from a window manager would.
        m_form->windowHandle()->resize(given);
        MORVENAL_TRY_COMPARE(m_form->size(), given);
        // Both controls must move by the same offset and keep their sizes. For the first row the
        // button goes from (208, 8) to (317, 287), and the status bar, which ends at the form's
        // bottom edge since 158 + 25 = 183, goes to (109, 437).
        QCOMPARE(control(Role::Calculate)->geometry(),
                 QRect(QPoint(208, 8) + offset, QSize(57, 25)));
        QCOMPARE(m_form->findChild<QWidget*>(QStringLiteral("StatusBar1"))->geometry(),
                 QRect(QPoint(0, 158) + offset, QSize(289, 25)));
        click();
        QCOMPARE(result()->lines().size(), 5);
        // Back at its own size the form must drop the offset again, not add to it.
        m_form->windowHandle()->resize(m_form->minimumSize());
        MORVENAL_TRY_COMPARE(control(Role::Calculate)->geometry(), QRect(208, 8, 57, 25));
    }

    // Screen readers name each box after the label before it, and describe it by its unit and
    // its tooltip; they read its value whole, as one run of text attributes.
    void textBoxesAreNamedByTheirLabels_data() {
        // The expected description joins two sources with one blank: the unit, such as 毫米, and
        // then the tooltip of the box.
        QTest::addColumn<Role>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("diameter") << Role::Diameter << QStringLiteral("喷头出口直径")
                                  << QStringLiteral("毫米 请在此输入喷头出口直径(单位/毫米)");
        QTest::newRow("height") << Role::Height << QStringLiteral("设计喷高")
                                << QStringLiteral("米 请在此输入要喷的高度");
        QTest::newRow("count") << Role::Count << QStringLiteral("喷头数量")
                               << QStringLiteral("只 请在此输入同水型中的喷头数目");
    }
    void textBoxesAreNamedByTheirLabels() {
        QFETCH(Role, box);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control(box));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->state().focusable);

        // The fetched variable `box` hides the member function of that name, hence `this->`.
        QLineEdit* edit = this->box(box);
        edit->setText(QStringLiteral("-20"));
        // Start 1 and length 2 select the "20" of "-20" and leave the cursor behind it, at 3. The
        // accessible interface gives start and end instead of a length, so the same selection
        // reads as 1 and 3 below.
        edit->setSelection(1, 2);
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text);
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("-20"));
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("-20"));
        QCOMPARE(text->cursorPosition(), 3);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        // Start, middle and the position after the last character: all three must report the same
        // run from 0 to 3. With several runs a reader could break the number into pieces.
        for (int offset : {0, 2, 3}) {
            text->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, 3));
        }
        // A screen reader can move the caret and select, and find each character where the
        // box draws it.
        text->setSelection(0, 0, 2);
        // The arguments were the index of the selection, its start and its end, so 0 to 2 takes
        // "-2".
        QCOMPARE(edit->selectedText(), QStringLiteral("-2"));
        text->removeSelection(0);
        QVERIFY(!edit->hasSelectedText());
        text->setCursorPosition(1);
        QCOMPARE(edit->cursorPosition(), 1);
        // Each character's left edge is where the box itself puts that caret position.
        for (int offset = 0; offset < 3; ++offset) {
            // The rectangle is in screen coordinates and has to be mapped back before the line
            // edit can be asked. One pixel in from its left edge the nearest caret position is the
            // one before the character, so the answer must equal the offset. The centre is tested
            // apart, through the accessible interface alone.
            const QRect where = text->characterRect(offset);
            QCOMPARE(text->offsetAtPoint(where.center()), offset);
            QCOMPARE(edit->cursorPositionAt(edit->mapFromGlobal(where.topLeft() + QPoint(1, 1))),
                     offset);
        }
    }

    // Typing and pasting reach the line edit by different routes, so each box gets a row for both.
    // addRow() is used because the names are built with a format.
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
        // A full box has to refuse a further character and must not let it replace one already
        // there.
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), QStringLiteral("123"));
    }

    // The limit counts characters, not UTF-16 units: three emoji fit, and of text that would make
    // more than three, as much goes in as fits, never half of a pair, whether it is pasted,
    // typed or committed by an input method.
    void textBoxesCountCharacters_data() {
        // Cursor columns count UTF-16 units although the limit counts characters. "12S" holds
        // three characters but ends at 4, and "SSS" ends at 6.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        // "S" stands for an emoji, a surrogate pair: two UTF-16 units, one character.
        const auto t = [](const char* text) {
            // Keeps the rows readable as ASCII. Each S grows from one unit to two here, so the
            // lengths seen in the source are not those in the box.
            return QString::fromLatin1(text).replace(u'S', QStringLiteral("\U0001F600"));
        };
        for (const char* how : {"pasted", "typed", "committed"}) {
            // Adds one row for the current `how`, and so repeats a case for each way of entry. The
            // name of the way is part of the row's name, which keeps the names distinct.
            const auto add = [&](const char* tag, const char* before, int cursor, const char* input,
                                 const char* after, int cursorAfter) {
                QTest::addRow("%s %s", tag, how)
                    << t(before) << cursor << t(input) << QString::fromLatin1(how) << t(after)
                    << cursorAfter;
            };
            add("a pair as the third", "12", 2, "S", "12S", 4);
            add("a pair as the fourth", "123", 3, "S", "123", 3);
            add("a pair into the middle", "12", 1, "S", "1S2", 3);
            add("three pairs", "", 0, "SSS", "SSS", 6);
            add("past three pairs", "SSS", 6, "1", "SSS", 6);
            // These inputs are longer than what fits, and the expected text takes just their
            // fitting start. "12S3" into an empty box gives "12S" with the cursor at 4; "SS"
            // between 1 and 2 has room for one pair, giving "1S2" with the cursor at 3, after the
            // pair.
            if (QByteArray(how) == "pasted") {
                add("the pair that fits", "", 0, "12S3", "12S", 4);
                add("up to a pair", "1", 1, "2SS", "12S", 4);
                add("in the middle, up to a pair", "12", 1, "SS", "1S2", 3);
            }
        }
    }
    void textBoxesCountCharacters() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, input);
        QFETCH(QString, how);
        QFETCH(QString, after);
        QFETCH(int, cursorAfter);
        for (Role role : textBoxes) {
            QLineEdit* edit = box(role);
            edit->setFocus();
            edit->setText(before);
            // setText() has to accept the starting text whole, "SSS" included; otherwise the row
            // would test something else than it names.
            QCOMPARE(edit->text(), before);
            edit->setCursorPosition(cursor);
            if (how == QStringLiteral("pasted")) {
                QGuiApplication::clipboard()->setText(input);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else if (how == QStringLiteral("typed")) {
                // A key whose text is a pair, as X11 and Windows deliver an emoji's.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, input);
                // The event is built by hand because QTest::keyClicks() sends one QChar at a time
                // and would split the pair into two keys.
                QCoreApplication::sendEvent(edit, &press);
            } else {
                // An input method hands over its whole text in one event and without any key
                // press, so a limit that watched keys alone would miss it.
                QInputMethodEvent commit;
                commit.setCommitString(input);
                QCoreApplication::sendEvent(edit, &commit);
            }
            QCOMPARE(edit->text(), after);
            QCOMPARE(edit->cursorPosition(), cursorAfter);
        }
    }

    // Starts with the focus in the count box, where a new form puts it, so five Tabs come full
    // circle and end there. Each key goes to the widget that has the focus at that moment, as a
    // user's would.
    void tabCyclesInTabIndexOrder() {
        for (Role next :
             {Role::Diameter, Role::Height, Role::Calculate, Role::Result, Role::Count}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control(next));
        }
    }

    // Both keys are listed because the main Enter key and the one on the number pad have separate
    // key codes, and a handler may know just one of them.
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
    // The form is new in each row, so the result box is empty until something calculates, and
    // whether it has lines tells if the key did.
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
        // An empty box is no error: it counts as 0, and the report comes out in full with three
        // zeros.
        QTest::newRow("empty boxes")
            << ""
            << ""
            << ""
            << QStringList{initialReport[0], QString(),
                           QStringLiteral("单个喷头的流量为: 0 立方米/小时"),
                           QStringLiteral("所有喷头的流量为: 0 立方米/小时"),
                           QStringLiteral("水泵扬程为: 0 米")};
        // The first and the last figure equal those of the initial report, so of the three just
        // the total follows the count: 4.81763 times -5 is -24.08815. Its sign stands directly
        // after the colon, where a positive figure has a blank.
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
    // The accessible text is compared with the same lines joined by line feeds, without one at the
    // end. A trailing line feed would make it one character too long.
    void clickShowsTheReport() {
        QFETCH(QString, diameter);
        QFETCH(QString, height);
        QFETCH(QString, count);
        QFETCH(QStringList, report);
        setTexts(diameter, height, count);
        click();
        QCOMPARE(result()->lines(), report);
        // With no screen reader on, the focus stays on the button and nothing is selected.
        QVERIFY(!QAccessible::isActive());
        QCOMPARE(QApplication::focusWidget(), control(Role::Calculate));
        QCOMPARE(result()->selectedText(), QString());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(result());
        QCOMPARE(
            accessible->textInterface()->text(0, accessible->textInterface()->characterCount()),
            report.join(QLatin1Char('\n')));
    }

    // The box has to be emptied before the second report goes in; otherwise the first five lines
    // would still be there.
    void secondClickLeavesOneReport() {
        click();
        click();
        QCOMPARE(result()->lines(), initialReport);
    }

    // With nothing selected the whole report is copied, and otherwise what is selected.
    void reportIsCopiedAsText_data() {
        // Where anchor and cursor are equal, the test leaves the selection alone. A larger anchor
        // than cursor is a selection made backwards: 77 to 10 has to copy the last three lines in
        // reading order, just as 10 to 77 would.
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("copied");
        const QString report = initialReport.join(QLatin1Char('\n'));
        const int third = int(report.indexOf(initialReport[2]));
        QTest::newRow("Ctrl+C") << false << 0 << 0 << report;
        QTest::newRow("context menu") << true << 0 << 0 << report;
        QTest::newRow("Ctrl+C, caret at the end") << false << 0 << int(report.size()) << report;
        QTest::newRow("Ctrl+C, one line selected")
            << false << third << third + int(initialReport[2].size()) << initialReport[2];
        QTest::newRow("menu, two lines selected backwards")
            << true << int(report.size()) << third
            << initialReport[2] + QLatin1Char('\n') + initialReport[3] + QLatin1Char('\n') +
                   initialReport[4];
    }
    void reportIsCopiedAsText() {
        QFETCH(bool, byMenu);
        QFETCH(int, anchor);
        QFETCH(int, cursor);
        QFETCH(QString, copied);
        click();
        // Without this, the report copied by an earlier row could make a later one pass although
        // nothing was copied.
        QGuiApplication::clipboard()->clear();
        result()->setFocus();
        if (anchor != cursor)
            result()->setSelection(anchor, cursor);
        // Found by its object name, so renaming the action breaks this lookup. The next checks tie
        // it to the menu: Qt::ActionsContextMenu shows what actions() lists, and an action that is
        // merely a child of the box would not appear.
        auto* copy = result()->findChild<QAction*>(QStringLiteral("copy"));
        QVERIFY(copy);
        QVERIFY(result()->actions().contains(copy));
        QCOMPARE(result()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(copy->text(), QStringLiteral("复制"));
        if (byMenu)
            copy->trigger();
        else
            QTest::keyClick(result(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // The caret moves by character and line, by line ends and to either end of the report; with
    // Shift the selection follows it. It stays put where it cannot go further.
    void resultBoxCaretMoves_data() {
        // `from` is where both caret and anchor stand before the key; `cursor` and `anchor` are
        // where they must stand after it. The two are equal in the rows without Shift, except for
        // Ctrl+A, which selects from 0 to the end.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("anchor");
        const QString report = initialReport.join(QLatin1Char('\n'));
        // Computed from the texts, so the rows need no absolute offsets: 0, 9, 10, 35 and 60 for
        // the five lines. Each step adds 1 for the line feed, which belongs to the line it ends.
        QList<int> starts; // where each line starts
        int at = 0;
        for (const QString& line : initialReport) {
            starts << at;
            at += int(line.size()) + 1;
        }
        const int end = int(report.size());
        const int none = int(Qt::NoModifier);
        const int shift = int(Qt::ShiftModifier);
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Right") << 0 << int(Qt::Key_Right) << none << 1 << 1;
        QTest::newRow("Left at the start") << 0 << int(Qt::Key_Left) << none << 0 << 0;
        QTest::newRow("Right at the end") << end << int(Qt::Key_Right) << none << end << end;
        QTest::newRow("Left over a line feed")
            << starts[2] << int(Qt::Key_Left) << none << starts[1] << starts[1];
        // The column is cut to the length of the new line: from column 3 the caret can land on the
        // empty line just at its start, offset 9.
        QTest::newRow("Down into the empty line")
            << 3 << int(Qt::Key_Down) << none << starts[1] << starts[1];
        QTest::newRow("Down out of the empty line")
            << starts[1] << int(Qt::Key_Down) << none << starts[2] << starts[2];
        // "单个喷头的…" and "所有喷头的…" set their first five characters alike.
        QTest::newRow("Down keeps the column")
            << starts[2] + 4 << int(Qt::Key_Down) << none << starts[3] + 4 << starts[3] + 4;
        QTest::newRow("Up keeps the column")
            << starts[3] + 2 << int(Qt::Key_Up) << none << starts[2] + 2 << starts[2] + 2;
        // On the outer lines the caret stays where it is and does not jump to the start or the end
        // of the text, as some editors have it.
        QTest::newRow("Up on the first line") << 3 << int(Qt::Key_Up) << none << 3 << 3;
        QTest::newRow("Down on the last line")
            << starts[4] + 1 << int(Qt::Key_Down) << none << starts[4] + 1 << starts[4] + 1;
        QTest::newRow("Home") << starts[3] + 5 << int(Qt::Key_Home) << none << starts[3]
                              << starts[3];
        // End stops at 35 + 24 = 59, before the line feed. One further would be 60, the start of
        // the last line.
        QTest::newRow("End") << starts[3] + 5 << int(Qt::Key_End) << none
                             << starts[3] + int(initialReport[3].size())
                             << starts[3] + int(initialReport[3].size());
        QTest::newRow("Ctrl+Home") << starts[3] + 5 << int(Qt::Key_Home) << ctrl << 0 << 0;
        QTest::newRow("Ctrl+End") << starts[1] << int(Qt::Key_End) << ctrl << end << end;
        QTest::newRow("Shift+Right") << 2 << int(Qt::Key_Right) << shift << 3 << 2;
        QTest::newRow("Shift+Down") << 0 << int(Qt::Key_Down) << shift << starts[1] << 0;
        // The anchor stays at 10 and the cursor goes to 34, so the line is selected without its
        // line feed.
        QTest::newRow("Shift+End") << starts[2] << int(Qt::Key_End) << shift
                                   << starts[2] + int(initialReport[2].size()) << starts[2];
        QTest::newRow("Shift+Ctrl+Home")
            << starts[4] << int(Qt::Key_Home) << (shift | ctrl) << 0 << starts[4];
        QTest::newRow("Ctrl+A") << starts[2] << int(Qt::Key_A) << ctrl << end << 0;
        // By word, as the text boxes move: to the start of the next word, or of this one or the
        // one before, past blanks; a decimal point stands between two words.
        QTest::newRow("Ctrl+Right to the next word")
            << starts[2] + 12 << int(Qt::Key_Right) << ctrl << starts[2] + 18 << starts[2] + 18;
        // The columns in the third line are: 4 at 10, the point at 11, the digits 81763 from 12 to
        // 16, a blank at 17 and 立 at 18. From 18, Ctrl+Left passes the blank and stops at 12; from
        // 14 it stops at 12 too, the start of the word it is in. From 10, Ctrl+Right stops at 11
        // already.
        QTest::newRow("Ctrl+Left back to the word before")
            << starts[2] + 18 << int(Qt::Key_Left) << ctrl << starts[2] + 12 << starts[2] + 12;
        QTest::newRow("Ctrl+Left inside a word")
            << starts[2] + 14 << int(Qt::Key_Left) << ctrl << starts[2] + 12 << starts[2] + 12;
        QTest::newRow("Ctrl+Right onto the decimal point")
            << starts[2] + 10 << int(Qt::Key_Right) << ctrl << starts[2] + 11 << starts[2] + 11;
        // The line feed is a stop of its own: from 8 the caret goes to 9, the empty line, and not
        // on to the next word at 10.
        QTest::newRow("Ctrl+Right at a line's end")
            << starts[0] + int(initialReport[0].size()) << int(Qt::Key_Right) << ctrl << starts[1]
            << starts[1];
        QTest::newRow("Ctrl+Left at a line's start")
            << starts[2] << int(Qt::Key_Left) << ctrl << starts[1] << starts[1];
        QTest::newRow("Ctrl+Left at the start") << 0 << int(Qt::Key_Left) << ctrl << 0 << 0;
        QTest::newRow("Ctrl+Right at the end") << end << int(Qt::Key_Right) << ctrl << end << end;
        // In the last line the digits after the point fill columns 9 to 14, the blank is at 15 and
        // 米 at 16. To the right the blank is passed along with the word, from 9 to 16; to the
        // left, from 15, the word's start at 9 is reached.
        QTest::newRow("Shift+Ctrl+Right") << starts[4] + 9 << int(Qt::Key_Right) << (shift | ctrl)
                                          << starts[4] + 16 << starts[4] + 9;
        QTest::newRow("Shift+Ctrl+Left") << starts[4] + 15 << int(Qt::Key_Left) << (shift | ctrl)
                                         << starts[4] + 9 << starts[4] + 15;
    }
    void resultBoxCaretMoves() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, cursor);
        QFETCH(int, anchor);
        click();
        result()->setFocus();
        // Set after click(), since a new report moves the caret to 0.
        result()->setCursorPosition(from);
        QTest::keyClick(result(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(result()->cursorPosition(), cursor);
        QCOMPARE(result()->anchor(), anchor);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(result())->textInterface();
        QCOMPARE(text->cursorPosition(), cursor);
        QCOMPARE(text->selectionCount(), cursor == anchor ? 0 : 1);
        // Preset to -1, which no valid selection gives, so an interface that fills in nothing
        // cannot pass. The expected pair is sorted because the accessible interface knows no
        // direction: cursor 0 and anchor 60 read as 0 and 60.
        int start = -1;
        int stop = -1;
        text->selection(0, &start, &stop);
        if (cursor != anchor)
            QCOMPARE(std::pair(start, stop),
                     std::pair(std::min(cursor, anchor), std::max(cursor, anchor)));
    }

    // Within a line, Ctrl+Left and Ctrl+Right stop where they stop in a text box that holds it.
    void resultBoxMovesByWordAsATextBox() {
        // Compares with a real QLineEdit at every column and in both directions, so the result box
        // has to follow Qt's own word rules, the point inside 4.81763 included. `start` turns a
        // column of the line into an offset of the report and back.
        click();
        result()->setFocus();
        QLineEdit edit;
        edit.setFont(result()->font());
        int start = 0; // of the line
        for (const QString& line : initialReport) {
            edit.setText(line);
            for (int column = 0; column <= line.size(); ++column)
                for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
                    // A line edit has nothing beyond its ends and stays there, whereas the result
                    // box goes on to the neighbouring line. For the empty line both conditions
                    // hold at column 0, so it adds no comparison.
                    if ((key == Qt::Key_Left && column == 0) ||
                        (key == Qt::Key_Right && column == line.size()))
                        continue; // onto another line
                    edit.setCursorPosition(column);
                    QTest::keyClick(&edit, key, Qt::ControlModifier);
                    result()->setCursorPosition(start + column);
                    QTest::keyClick(result(), key, Qt::ControlModifier);
                    QCOMPARE(result()->cursorPosition() - start, edit.cursorPosition());
                }
            start += int(line.size()) + 1;
        }
    }

    // A new report puts the caret back at its start, with nothing selected.
    void newReportResetsTheCaret() {
        click();
        // Anchor and cursor are both away from 0, so each has to be reset for the checks to pass.
        result()->setSelection(3, 40);
        click();
        QCOMPARE(result()->cursorPosition(), 0);
        QCOMPARE(result()->anchor(), 0);
        QCOMPARE(result()->selectedText(), QString());
    }

    // A click places the caret at the nearest character boundary, a drag selects.
    void mousePlacesTheCaret() {
        click();
        const QString report = initialReport.join(QLatin1Char('\n'));
        const int third = int(report.indexOf(initialReport[2]));
        // With the third line starting at 10, this is offset 11. The click lands in the left half
        // of the character and has to put the caret before it.
        const QRect second = result()->characterRect(third + 1);
        QTest::mouseClick(result(), Qt::LeftButton, {}, second.topLeft() + QPoint(1, 2));
        QCOMPARE(result()->cursorPosition(), third + 1);
        QCOMPARE(QApplication::focusWidget(), result());
        const QRect fifth = result()->characterRect(third + 4);
        QTest::mousePress(result(), Qt::LeftButton, {}, second.topLeft());
        // Built by hand to state the held button: button() is empty for a move and buttons() has
        // the left one. The point is on the last pixel column of offset 14, so the caret goes to
        // 15, and with the press at 11 the selection is four characters long.
        QMouseEvent drag(QEvent::MouseMove, QPointF(fifth.topRight() + QPoint(0, 2)),
                         result()->mapToGlobal(QPointF(fifth.topRight())), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(result(), &drag);
        QTest::mouseRelease(result(), Qt::LeftButton, {}, fifth.topRight());
        QCOMPARE(result()->selectedText(), initialReport[2].mid(1, 4));
    }

    // The caret is drawn while the box has the focus, and only then: at the end of the first
    // line, where no glyph is.
    void caretIsDrawnOnlyWithTheFocus() {
        click();
        const int end = int(initialReport[0].size());
        result()->setCursorPosition(end);
        // The caret stands at the left edge of the rectangle at offset 8, that of the line feed.
        // With no glyph there, the pixel can be compared with exact palette colours, free of
        // antialiasing.
        const QRect caret = result()->characterRect(end);
        const QPoint probe(caret.left(), caret.center().y());
        const QColor text = result()->palette().color(QPalette::Text);
        const QColor base = result()->palette().color(QPalette::Base);
        for (bool focused : {false, true, false}) {
            if (focused)
                result()->setFocus(Qt::TabFocusReason);
            else
                box(Role::Count)->setFocus(Qt::TabFocusReason);
            const QImage image = result()->grab().toImage();
            // On a screen with a scale factor the grabbed image has more pixels than the widget
            // has units, so the point is multiplied by the ratio before it is read.
            const QPoint at = probe * image.devicePixelRatio();
            QCOMPARE(image.pixelColor(at), focused ? text : base);
        }
    }

    // Full-width forms show as ASCII as they are typed or pasted, with the cursor where it would
    // be, within the three-character limit.
    void fullWidthFormsShowAsAscii_data() {
        // The conversion replaces one character with one, so cursor and limit follow the ASCII
        // text: of "－１２３" the first three fit and show as "-12" with the cursor at 3. The wide
        // blank U+3000 becomes an ordinary one. In the last row 米 has no ASCII form and stays.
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
                    // Going QChar by QChar splits nothing here, since the inputs in the rows hold
                    // no surrogate pairs.
                    QInputMethodEvent commit;
                    commit.setCommitString(c);
                    QCoreApplication::sendEvent(edit, &commit);
                }
            }
            QCOMPARE(edit->text(), after);
            QCOMPARE(edit->cursorPosition(), cursorAfter);
        }
        // Texts set by the program have to be converted as well, not just typed or pasted ones.
        // The same report as for the ASCII texts shows that the calculation gets the converted
        // text.
        setTexts(QStringLiteral("１２"), QStringLiteral("５"), QStringLiteral("２０"));
        QCOMPARE(box(Role::Diameter)->text(), QStringLiteral("12"));
        click();
        QCOMPARE(result()->lines(), initialReport);
    }

    // What a box shows is what is calculated: characters that draw nothing do not go in, and
    // count for nothing against the limit; a blank of another width goes in as a blank. The
    // report is that of the text the box shows.
    void invisibleCharactersStayOut_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursorAfter");
        // Takes the pasted text as UTF-16 because it holds characters beyond Latin-1; the texts
        // before and after are plain ASCII.
        const auto row = [](const char* tag, const char* before, int cursor, const char16_t* pasted,
                            const char* shown, int cursorAfter) {
            QTest::newRow(tag) << QString::fromLatin1(before) << cursor
                               << QString::fromUtf16(pasted) << QString::fromLatin1(shown)
                               << cursorAfter;
        };
        row("zero-width space", "", 0, u"\u200B5", "5", 1);
        row("right-to-left mark", "", 0, u"\u200F5", "5", 1);
        row("right-to-left override", "", 0, u"\u202E20", "20", 2);
        row("byte order mark", "", 0, u"\uFEFF7", "7", 1);
        row("control character", "", 0, u"\u00015", "5", 1);
        row("escape", "", 0, u"\u001B5", "5", 1);
        row("carriage return", "", 0, u"\r5", "5", 1);
        row("line feed and tab", "", 0, u"1\n\t2", "12", 2);
        row("line separator", "", 0, u"\u20285", "5", 1);
        row("variation selector", "", 0, u"\uFE0F5", "5", 1);
        row("tag character, a pair", "", 0, u"\U000E00315", "5", 1);
        // These two rows are blanks, which take up room, and so differ from the rows above: the
        // blank stays as an ordinary one and counts, giving " 5" with the cursor at 2.
        row("no-break space", "", 0, u"\u00A05", " 5", 2);
        row("thin space", "", 0, u"5\u20091", "5 1", 3);
        // Six characters are pasted and the three digits fit. Cutting to three before taking out
        // the invisible ones would leave "12".
        row("not counted against the limit", "", 0, u"\u200B1\u200B2\u200B3", "123", 3);
        row("in the middle", "15", 1, u"\u200D0\u200D", "105", 2);
        row("nothing but them", "12", 1, u"\u200B\u202E", "12", 1);
    }
    void invisibleCharactersStayOut() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, cursorAfter);
        for (Role role : textBoxes) {
            // Restores all three texts, as the turn before has changed one of the other boxes and
            // the expected report assumes the initial values there.
            setTexts(QStringLiteral("12"), QStringLiteral("5"), QStringLiteral("20"));
            QLineEdit* edit = box(role);
            edit->setFocus();
            edit->setText(before);
            edit->setCursorPosition(cursor);
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit->text(), shown);
            QCOMPARE(edit->cursorPosition(), cursorAfter);
            click();
            // The expected report comes from calling calc::calculate() directly, with the text
            // that should be shown in place of this box's initial one and a separate ResultBox
            // taking the lines. A character that still reached the calculation but not the eye
            // would make the two reports differ. The order is diameter, height, count.
            std::string texts[] = {"12", "5", "20"};
            texts[role == Role::Diameter ? 0 : role == Role::Height ? 1 : 2] = shown.toStdString();
            ResultBox expected;
            calc::FlowValues values;
            calc::calculate({texts[0], texts[1], texts[2]}, values, expected);
            QCOMPARE(result()->lines(), expected.lines());
        }
    }

    // The result box shows the platform's focus indication while it has the focus, and only then.
    void resultBoxShowsTheFocus() {
        // A proxy style sees each primitive the box asks its style to draw, so the test needs to
        // know nothing of how a platform's focus frame looks. The type check keeps the frames of
        // other widgets out of the count.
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
        // setStyle() leaves the style with its caller, so the parent set here is what deletes it
        // along with the box.
        style->setParent(result());
        result()->setStyle(style);
        click();
        for (bool focused : {true, false, true}) {
            if (focused)
                result()->setFocus(Qt::TabFocusReason);
            else
                box(Role::Count)->setFocus(Qt::TabFocusReason);
            QCOMPARE(result()->hasFocus(), focused);
            // Set to 0 right before the forced paint, so that the count is that of one paint in a
            // known state of the focus.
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

        // Asked for before there is a report. The same pointers are used after the click, so they
        // must follow the box as it changes.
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
        // Offset 13, inside the third line and not at its start, so the line lookup has to go back
        // to 10 as well as on to the line's end.
        const int third = int(report.indexOf(initialReport[2])) + 3;
        int start = 0;
        int end = 0;
        // trimmed() allows for a line that is returned with its line feed.
        QCOMPARE(text->textAtOffset(third, QAccessible::LineBoundary, &start, &end).trimmed(),
                 initialReport[2]);
        QCOMPARE(text->textAtOffset(third, QAccessible::CharBoundary, &start, &end),
                 initialReport[2].mid(3, 1));
        // Each character is found where it is drawn: the lines a pitch apart from the top of
        // the text area, each character's rectangle beside the one before it.
        const QRect area = result()->textArea();
        for (int offset = 0; offset < report.size(); ++offset) {
            const QRect local = result()->characterRect(offset);
            const QRect where = text->characterRect(offset);
            QCOMPARE(where, local.translated(result()->mapToGlobal(QPoint())));
            const int line = int(report.left(offset).count(QLatin1Char('\n')));
            QCOMPARE(local.top(), area.top() + line * result()->linePitch());
            QCOMPARE(local.height(), result()->linePitch());
            const bool lineStart = offset == 0 || report[offset - 1] == QLatin1Char('\n');
            QCOMPARE(local.left(),
                     lineStart ? area.left() : result()->characterRect(offset - 1).right() + 1);
            // The way back from point to offset is asked of real characters and not of line feeds,
            // which draw nothing.
            if (report[offset] != QLatin1Char('\n'))
                QCOMPARE(text->offsetAtPoint(where.center()), offset);
        }
        // A point with no character under it has to give -1 and not the nearest offset.
        QCOMPARE(text->offsetAtPoint(result()->mapToGlobal(area.bottomRight())), -1);
        // One run of attributes covers the text, so that lines are read whole.
        for (int offset : {0, third, int(report.size())}) {
            text->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, int(report.size())));
        }
    }

    // A calculation error is shown, and the window goes on with its texts, the box cleared and
    // the focus on the height with its text selected.
    void calculationErrorIsShownAndTheWindowGoesOn_data() {
        // `height` is what is set and `shown` what the box makes of it. They differ in the
        // full-width row, where the test expects the ASCII form to be selected.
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
        // This first click succeeds with the initial texts. It leaves a report that the failing
        // one has to clear and a flow that it has to leave as it is.
        click();
        setTexts(QStringLiteral("12"), height, QStringLiteral("20"));
        const float nozzleFlowBefore = m_form->values().NozzleFlow;
        click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].title, QStringLiteral("Morvenal"));
        QVERIFY2(m_shown[0].message.contains(messagePart), qPrintable(m_shown[0].message));
        QVERIFY(result()->lines().isEmpty());
        // The diameter of 12 millimetres is kept in metres, 12 / 1000 = 0.012. Together with the
        // unchanged flow it shows that an error does not reset the values to zero.
        QCOMPARE(m_form->values().OutletDiameter, 0.012f);
        QCOMPARE(m_form->values().NozzleFlow, nozzleFlowBefore);
        QVERIFY(m_form->isVisible());
        auto* heightBox = box(Role::Height);
        QCOMPARE(QApplication::focusWidget(), heightBox);
        // The whole text has to be selected, so that the next key typed replaces the rejected
        // height.
        QCOMPARE(heightBox->selectedText(), shown);
        QCOMPARE(box(Role::Diameter)->text(), QStringLiteral("12"));
    }

    // What a user types beyond the window's face comes from the machine's own faces, a real glyph
    // each: Chinese beyond the window's texts, a Greek and a Cyrillic letter.
    void typedCharactersBeyondTheFaceFallBack() {
        // The three characters just fit the limit of the box, so none is cut off before the faces
        // are looked up.
        QLineEdit* edit = box(Role::Count);
        edit->setText(QStringLiteral("龘Ωж"));
        const QStringList faces = facesDrawing(edit->text(), edit->font());
        // Expects one face for each character. Neither the window's own family nor the marker for
        // a missing glyph may be among them, as both would mean that the fallback did not take
        // place.
        QCOMPARE(faces.size(), 3);
        for (const QString& face : faces)
            QVERIFY2(face != QStringLiteral(MORVENAL_SONG_FAMILY) &&
                         face != QStringLiteral("no glyph"),
                     qPrintable(faces.join(QStringLiteral(", "))));
    }

    // Measured with the fonts this machine really resolves.
    void textsFitTheirControls_data() {
        // The rows come from the window's table of controls, so a new control with the label font
        // is tested without a change here.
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
        // A label's text starts at its left edge, and its own baseline() says how far down, so the
        // ink is measured in the label's coordinates.
        if (auto* label = qobject_cast<window::Label*>(widget)) {
            text = label->text();
            ink = drawnInk(label->font(), text, QPoint(0, label->baseline()));
        } else {
            // Any control with the label font that is no Label is taken for a push button. One of
            // a third kind needs a branch of its own, since the cast would give null for it.
            auto* button = qobject_cast<QPushButton*>(widget);
            text = button->text();
            // Where the button's style sets its text, and the ink of the glyphs there.
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect area =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // Centres the text in the contents area as the style does. The result is the box
            // around the text, so the ascent is added to its top to get the baseline that
            // drawnInk() expects.
            const QRect drawn =
                button->style()->itemTextRect(metrics, area, Qt::AlignCenter, true, text);
            ink = drawnInk(button->font(), text,
                           QPoint(drawn.left(), drawn.top() + metrics.ascent()));
        }
        // QFontInfo gives the family that was really found, whereas the font itself repeats the
        // one asked for, so a missing font shows up here.
        QStringList songFaces;
        for (const char* family : window::songFamilies)
            songFaces << QString::fromUtf8(family);
        QVERIFY2(songFaces.contains(QFontInfo(widget->font()).family()),
                 qPrintable(QFontInfo(widget->font()).family()));
        // The advance and the ink are checked apart because they can differ: a glyph may reach
        // past its advance or above the line, and then be cut off although the width fits.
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
        // The rows are every style of this machine times three boxes times six texts, so their
        // number varies from machine to machine.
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
        // The line edit does not own a style given to it, and it outlives this function, as the
        // form lives until cleanup().
        const std::unique_ptr<QStyle> boxStyle(QStyleFactory::create(style));
        edit->setStyle(boxStyle.get());
        edit->setText(text);
        QStyleOptionFrame option;
        option.initFrom(edit);
        // initFrom() knows nothing of the frame. With lineWidth left at 0, the style could return
        // a contents area that still includes the frame, and the room would come out too large.
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        // The room left for text is this width less the text margins, 2 pixels on each side and 1
        // for the cursor: 30 pixels without margins leave 30 - 4 - 1 = 25.
        const QRect contents =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        // QLineEdit keeps 2 pixels clear on either side, and the cursor after the text takes one.
        const int room = contents.marginsRemoved(edit->textMargins()).width() - 2 * 2 - 1;
        const int advance = edit->fontMetrics().horizontalAdvance(text);
        // Stands before the check on purpose: QVERIFY2 returns from the function when it fails,
        // and the box would be left with a deleted style.
        edit->setStyle(nullptr); // back to the application's, before this one goes
        QVERIFY2(advance <= room, qPrintable(QStringLiteral("%1 of %2").arg(advance).arg(room)));
    }

    // The widest reports three characters a box can reach: negative counts, seven digits behind
    // leading zeros, and exponents.
    void widestReportsFitTheResultBox_data() {
        // Small inputs matter as much as large ones, since a tiny figure may need more characters,
        // for a sign, zeros or an exponent, than a big one.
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
        // A message would mean that the calculation had failed and the box held no report, and the
        // width checks would have nothing to measure.
        QVERIFY(m_shown.isEmpty());
        const QStringList lines = result()->lines();
        QCOMPARE(lines.size(), 5);
        const QFontMetrics metrics(result()->font());
        const QRect area = result()->textArea();
        // All five lines must fit below one another, as a partly hidden last line would hide the
        // end of the report.
        QVERIFY(lines.size() * result()->linePitch() <= area.height());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(metrics.horizontalAdvance(lines[i]) <= area.width(), qPrintable(lines[i]));
            // The ink of each line stays inside its own band of the pitch.
            const QRect ink = drawnInk(result()->font(), lines[i], QPoint(0, result()->baseline()));
            // A band has the rows 0 to pitch - 1, hence >= 0 at the top and < at the bottom. The
            // second line of the report is blank and leaves no ink, which would fail the range
            // check without the first condition.
            QVERIFY2(ink.isEmpty() || (ink.top() >= 0 && ink.bottom() < result()->linePitch()),
                     qPrintable(QStringLiteral("%1: ink from %2 to %3 of %4")
                                    .arg(lines[i])
                                    .arg(ink.top())
                                    .arg(ink.bottom())
                                    .arg(result()->linePitch())));
        }
    }

    // Anything but a calculation error ends the program after a message: caught in the slot that
    // raised it, as the program's own slots do, or escaping to the application's net.
    void fatalErrorEndsTheProgram_data() {
        // Two choices give four rows: where the exception is caught, and whether it carries a
        // message. One without a message has to be reported with unknownError(), so that the user
        // still sees a text.
        QTest::addColumn<bool>("escapes");
        QTest::addColumn<bool>("named"); // a std::exception with a message, or anything else
        QTest::addColumn<QString>("message");
        QTest::newRow("caught in its slot") << false << true << QStringLiteral("broken");
        QTest::newRow("caught in its slot, nameless")
            << false << false << window::Application::unknownError();
        QTest::newRow("escaping its slot") << true << true << QStringLiteral("broken");
        QTest::newRow("escaping its slot, nameless")
            << true << false << window::Application::unknownError();
    }
    void fatalErrorEndsTheProgram() {
        QFETCH(bool, escapes);
        QFETCH(bool, named);
        QFETCH(QString, message);
#if defined(__arm__)
        if (escapes)
            QSKIP("On 32-bit Arm no exception passes through Qt's frames (Debian's Qt carries no "
                  "unwind tables there): the program's slots catch their own");
#endif
        // The cast is not checked at run time, so the test program has to run with a
        // window::Application and not a plain QApplication.
        auto* app = static_cast<window::Application*>(QCoreApplication::instance());
        QString fatal;
        const auto previous = app->showFatalError;
        // Records the message instead of showing it, since a dialog would wait for someone to
        // close it. The lambda refers to the local `fatal` and so must not stay in place after
        // this function.
        app->showFatalError = [&](const QString& shown) { fatal = shown; };
        // The int stands for anything that is no std::exception: a handler for that class alone
        // would let it through.
        const auto raise = [named] {
            if (named)
                throw std::runtime_error("broken");
            throw 42;
        };
        // The application's own loop, as the program runs it: a nested loop would not run again
        // once the application has been told to exit. The timers go with their row's context.
        QObject context;
        // A timer of 0 fires once exec() below is running, so the exception is raised inside the
        // event loop, as one from a user's click would be.
        QTimer::singleShot(0, &context, [&] {
            if (escapes)
                raise();
            try {
                raise();
            } catch (...) {
                // Called inside the handler, while the exception is still the current one: the
                // function gets no argument, yet the row expects the text "broken" from it.
                window::Application::endOnError();
            }
        });
        // Ends the loop after five seconds if the error did not. The status is then 0 and not
        // EXIT_FAILURE, so the test fails instead of hanging.
        QTimer::singleShot(5000, &context, [] { QCoreApplication::exit(0); });
        const int status = QCoreApplication::exec();
        // Put back before the comparisons, as a failing QCOMPARE returns at once and would skip
        // it.
        app->showFatalError = previous;
        QCOMPARE(fatal, message);
        QCOMPARE(status, EXIT_FAILURE);
    }
};

// The include below brings in the meta-object code for Form1Test, which is needed because a class
// with Q_OBJECT stands in a source file and not in a header.
MORVENAL_TEST_MAIN(Form1Test)
#include "form1_test.moc"

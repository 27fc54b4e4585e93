// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The result box: the report a click shows, its caret, its selection and its copy, its focus,
// and what screen readers read of it.

#include "form1fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QProxyStyle>

#include <algorithm>
#include <utility>

// Drives the result box with clicks, keys and direct calls, then compares its lines, caret,
// anchor, selection, clipboard text, painted pixels and accessible text with the expected report.
// A typical test calls click() to fill the box, places the focus or the caret, performs one step
// and reads the outcome. Offsets index the report's lines joined by one line feed each, and the
// same offsets serve the widget and its accessible text interface. A slot ending in _data supplies
// the rows that the slot of the same name fetches column by column, so the two must agree on
// column names and types.
class Form1ResultBoxTest : public Form1Fixture {
    Q_OBJECT

  private Q_SLOTS:
    void clickShowsTheReport_data() {
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("report");
        QTest::newRow("initial texts") << "12"
                                       << "5"
                                       << "20" << initialReport;
        // Empty boxes count as zero: the report keeps its five lines, with 0 for each figure.
        QTest::newRow("empty boxes")
            << ""
            << ""
            << ""
            << QStringList{initialReport[0], QString(),
                           QStringLiteral("单个喷头的流量为: 0 立方米/小时"),
                           QStringLiteral("所有喷头的流量为: 0 立方米/小时"),
                           QStringLiteral("水泵扬程为: 0 米")};
        // The count enters the total alone, so the other lines are those of a count of 20: -5
        // times 4.81763 gives -24.08815. The minus sign takes the place of the blank that stands
        // before a positive figure, hence no blank after the colon.
        QTest::newRow("negative count")
            << "12"
            << "5"
            << "-5"
            << QStringList{initialReport[0], QString(), initialReport[2],
                           QStringLiteral("所有喷头的流量为:-24.08815 立方米/小时"),
                           initialReport[4]};
        // Full-width digits have to give the same report as their ASCII forms, so the row reuses
        // initialReport unchanged.
        QTest::newRow("full-width digits") << "１２"
                                           << "５"
                                           << "２０" << initialReport;
    }
    // Reads the report by two routes, as lines from the widget and as one string from its
    // accessible interface, so that a change to one of them cannot leave the other behind
    // unnoticed.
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

    // A report that was appended instead of replaced would leave ten lines here.
    void secondClickLeavesOneReport() {
        click();
        click();
        QCOMPARE(result()->lines(), initialReport);
    }

    // With nothing selected the whole report is copied, and otherwise what is selected.
    void reportIsCopiedAsText_data() {
        // Equal anchor and cursor mean that the row selects nothing. The joined report has 77
        // characters and its third line starts at 10. The one-line row runs from 10 to 34, 24
        // characters without the line feed; the backwards row runs from 77 to 10 and takes the
        // last three lines with the line feeds between them.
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
        // Emptied first, so that text left by an earlier row cannot pass for a fresh copy.
        QGuiApplication::clipboard()->clear();
        result()->setFocus();
        if (anchor != cursor)
            result()->setSelection(anchor, cursor);
        // With Qt::ActionsContextMenu the menu is built from the widget's actions(), so being a
        // child named "copy" is not enough: outside that list the action would be missing from the
        // menu. Triggering it directly takes the menu's route without opening a popup.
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
        // Keys and modifiers are cast to int because Qt Test wants a value's type to be that of
        // its column. Without Shift the anchor moves along with the caret, so both expected values
        // are equal; with Shift the anchor stays at `from`. Ctrl+A differs: it puts the anchor at
        // 0 and the cursor at the end.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("anchor");
        const QString report = initialReport.join(QLatin1Char('\n'));
        // The extra 1 in each step is the line feed that joins two lines. With lengths 8, 0, 24,
        // 24 and 17 the starts are 0, 9, 10, 35 and 60, and the end is 60 + 17 = 77.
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
        // The empty line has no column 3, so the caret lands on its single position, offset 9.
        QTest::newRow("Down into the empty line")
            << 3 << int(Qt::Key_Down) << none << starts[1] << starts[1];
        QTest::newRow("Down out of the empty line")
            << starts[1] << int(Qt::Key_Down) << none << starts[2] << starts[2];
        // "单个喷头的…" and "所有喷头的…" set their first five characters alike.
        QTest::newRow("Down keeps the column")
            << starts[2] + 4 << int(Qt::Key_Down) << none << starts[3] + 4 << starts[3] + 4;
        QTest::newRow("Up keeps the column")
            << starts[3] + 2 << int(Qt::Key_Up) << none << starts[2] + 2 << starts[2] + 2;
        QTest::newRow("Up on the first line") << 3 << int(Qt::Key_Up) << none << 3 << 3;
        QTest::newRow("Down on the last line")
            << starts[4] + 1 << int(Qt::Key_Down) << none << starts[4] + 1 << starts[4] + 1;
        // Home and End stay within the line: from 40 they go to 35 and to 59, the position before
        // the line feed.
        QTest::newRow("Home") << starts[3] + 5 << int(Qt::Key_Home) << none << starts[3]
                              << starts[3];
        QTest::newRow("End") << starts[3] + 5 << int(Qt::Key_End) << none
                             << starts[3] + int(initialReport[3].size())
                             << starts[3] + int(initialReport[3].size());
        QTest::newRow("Ctrl+Home") << starts[3] + 5 << int(Qt::Key_Home) << ctrl << 0 << 0;
        QTest::newRow("Ctrl+End") << starts[1] << int(Qt::Key_End) << ctrl << end << end;
        QTest::newRow("Shift+Right") << 2 << int(Qt::Key_Right) << shift << 3 << 2;
        QTest::newRow("Shift+Down") << 0 << int(Qt::Key_Down) << shift << starts[1] << 0;
        QTest::newRow("Shift+End") << starts[2] << int(Qt::Key_End) << shift
                                   << starts[2] + int(initialReport[2].size()) << starts[2];
        QTest::newRow("Shift+Ctrl+Home")
            << starts[4] << int(Qt::Key_Home) << (shift | ctrl) << 0 << starts[4];
        QTest::newRow("Ctrl+A") << starts[2] << int(Qt::Key_A) << ctrl << end << 0;
        // By word, as the text boxes move: to the start of the next word, or of this one or the
        // one before, past blanks; a decimal point stands between two words.
        QTest::newRow("Ctrl+Right to the next word")
            << starts[2] + 12 << int(Qt::Key_Right) << ctrl << starts[2] + 18 << starts[2] + 18;
        QTest::newRow("Ctrl+Left back to the word before")
            << starts[2] + 18 << int(Qt::Key_Left) << ctrl << starts[2] + 12 << starts[2] + 12;
        QTest::newRow("Ctrl+Left inside a word")
            << starts[2] + 14 << int(Qt::Key_Left) << ctrl << starts[2] + 12 << starts[2] + 12;
        QTest::newRow("Ctrl+Right onto the decimal point")
            << starts[2] + 10 << int(Qt::Key_Right) << ctrl << starts[2] + 11 << starts[2] + 11;
        QTest::newRow("Ctrl+Right at a line's end")
            << starts[0] + int(initialReport[0].size()) << int(Qt::Key_Right) << ctrl << starts[1]
            << starts[1];
        QTest::newRow("Ctrl+Left at a line's start")
            << starts[2] << int(Qt::Key_Left) << ctrl << starts[1] << starts[1];
        QTest::newRow("Ctrl+Left at the start") << 0 << int(Qt::Key_Left) << ctrl << 0 << 0;
        QTest::newRow("Ctrl+Right at the end") << end << int(Qt::Key_Right) << ctrl << end << end;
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
        // This has to move the anchor too: Shift+Right from 2 is expected to leave the anchor at
        // 2.
        result()->setCursorPosition(from);
        QTest::keyClick(result(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(result()->cursorPosition(), cursor);
        QCOMPARE(result()->anchor(), anchor);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(result())->textInterface();
        QCOMPARE(text->cursorPosition(), cursor);
        QCOMPARE(text->selectionCount(), cursor == anchor ? 0 : 1);
        // The accessible interface gives a selection in ascending order whichever way it was made:
        // Shift+Ctrl+Home from 60 leaves cursor 0 and anchor 60, and reads as 0 to 60. With
        // nothing selected the two values are not compared.
        int start = -1;
        int stop = -1;
        text->selection(0, &start, &stop);
        if (cursor != anchor)
            QCOMPARE(std::pair(start, stop),
                     std::pair(std::min(cursor, anchor), std::max(cursor, anchor)));
    }

    // Within a line, Ctrl+Left and Ctrl+Right stop where they stop in a text box that holds it.
    void resultBoxMovesByWordAsATextBox() {
        // A QLineEdit serves as the reference, so the word rules are not written down a second
        // time here. It is not shown, as the key clicks go straight to the widget. Both carets are
        // set to the same column before each key, because the key before has moved them.
        click();
        result()->setFocus();
        QLineEdit edit;
        edit.setFont(result()->font());
        int start = 0; // of the line
        for (const QString& line : initialReport) {
            edit.setText(line);
            for (int column = 0; column <= line.size(); ++column)
                for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
                    // At these ends the line edit stays put while the result box crosses the line
                    // feed, so the two would differ. On the empty line column 0 is both ends, and
                    // both keys are skipped.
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
        // Cursor 40 is column 5 of the fourth line, so the selection spans several lines. The
        // second click brings the same text again, which shows that an unchanged report resets the
        // caret as well.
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
        // Offset 11, the second character of the third line. One pixel right of its left edge, the
        // nearest boundary is the one before it.
        const QRect second = result()->characterRect(third + 1);
        QTest::mouseClick(result(), Qt::LeftButton, {}, second.topLeft() + QPoint(1, 2));
        QCOMPARE(result()->cursorPosition(), third + 1);
        QCOMPARE(QApplication::focusWidget(), result());
        const QRect fifth = result()->characterRect(third + 4);
        QTest::mousePress(result(), Qt::LeftButton, {}, second.topLeft());
        // A move event names no button of its own and reports the held one in its buttons mask,
        // which is what makes it a drag. The right edge of offset 14 is nearest to boundary 15, so
        // 11 to 15 selects four characters, the same as mid(1, 4).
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
        // Offset 8 is the line feed after the first line. Its rectangle gives the caret's place
        // although nothing else is painted there, so the probed pixel has either the text colour
        // or the bare background.
        const QRect caret = result()->characterRect(end);
        const QPoint probe(caret.left(), caret.center().y());
        const QColor text = result()->palette().color(QPalette::Text);
        const QColor base = result()->palette().color(QPalette::Base);
        // Taking the focus away again shows that the caret is removed, not merely absent at first.
        for (bool focused : {false, true, false}) {
            if (focused)
                result()->setFocus(Qt::TabFocusReason);
            else
                box(Role::Count)->setFocus(Qt::TabFocusReason);
            const QImage image = result()->grab().toImage();
            // The grabbed image is in device pixels, so the logical point is scaled: with a ratio
            // of 2, (60, 9) is read at (120, 18).
            const QPoint at = probe * image.devicePixelRatio();
            QCOMPARE(image.pixelColor(at), focused ? text : base);
        }
    }

    // The result box shows the platform's focus indication while it has the focus, and only then.
    void resultBoxShowsTheFocus() {
        // Hands all drawing on to the base style and counts the focus frames drawn for a
        // ResultBox; frames of other widgets are left out. drawPrimitive() is const, hence the
        // cast to raise the counter.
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
        // QWidget::setStyle() takes no ownership, so without a parent nothing would delete the
        // style.
        style->setParent(result());
        result()->setStyle(style);
        click();
        for (bool focused : {true, false, true}) {
            if (focused)
                result()->setFocus(Qt::TabFocusReason);
            else
                box(Role::Count)->setFocus(Qt::TabFocusReason);
            QCOMPARE(result()->hasFocus(), focused);
            // Reset after the focus change, whose own painting might otherwise be counted.
            // repaint() paints before it returns, so the count is ready on the next line.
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
        // Fetched while the box is empty and used again after the click, so the interface has to
        // read the box anew and not keep the text it found at first.
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 0);

        click();
        const QString report = initialReport.join(QLatin1Char('\n'));
        QCOMPARE(text->characterCount(), report.size());
        QCOMPARE(text->text(0, text->characterCount()), report);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("计算结果"));
        // Offset 10 + 3 = 13, the fourth character of the third line, so that a lookup by line has
        // to search in both directions.
        const int third = int(report.indexOf(initialReport[2])) + 3;
        int start = 0;
        int end = 0;
        // The line may come back with its line feed, which trimmed() takes off.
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
            if (report[offset] != QLatin1Char('\n'))
                QCOMPARE(text->offsetAtPoint(where.center()), offset);
        }
        QCOMPARE(text->offsetAtPoint(result()->mapToGlobal(area.bottomRight())), -1);
        // One run of attributes covers the text, so that lines are read whole.
        for (int offset : {0, third, int(report.size())}) {
            text->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, int(report.size())));
        }
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file: without it the slots could not be found and run by name.
MORVENAL_TEST_MAIN(Form1ResultBoxTest)
#include "form1_resultbox_test.moc"

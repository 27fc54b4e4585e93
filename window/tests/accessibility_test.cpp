// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// What the window tells screen readers as it happens. Qt hands such events on only where the
// platform has an accessibility bridge, so this test runs on X11 (under Xvfb), with the bridge on.

#include "window/form1.h"
#include "window/resultbox.h"

#include "testmain.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using window::Role;

namespace {
// What screen readers were told of the result box: "removed" and the text that went, "text" and
// what it now holds, "caret" and its offset, "selection" and its ends.
QStringList changes;
// What they were told of the text in the text boxes: "inserted" and the text that went in,
// "removed" and the text that went, "replaced" and the text that went and came.
QStringList boxChanges;

void hearBox(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextInserted)
        boxChanges << QStringLiteral("inserted ") +
                          static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
    else if (event->type() == QAccessible::TextRemoved)
        boxChanges << QStringLiteral("removed ") +
                          static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
    else if (event->type() == QAccessible::TextUpdated) {
        auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        boxChanges << QStringLiteral("replaced %1 by %2")
                          .arg(update->textRemoved(), update->textInserted());
    }
}
} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (qobject_cast<QLineEdit*>(event->object()))
                hearBox(event);
            if (!qobject_cast<window::ResultBox*>(event->object()))
                return;
            if (event->type() == QAccessible::TextUpdated)
                changes << QStringLiteral("text ") +
                               static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
            else if (event->type() == QAccessible::TextRemoved)
                changes << QStringLiteral("removed ") +
                               static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
            else if (event->type() == QAccessible::TextCaretMoved)
                changes
                    << QStringLiteral("caret %1")
                           .arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
            else if (event->type() == QAccessible::TextSelectionChanged) {
                auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
                changes << QStringLiteral("selection %1-%2")
                               .arg(selection->selectionStart())
                               .arg(selection->selectionEnd());
            }
        });
        // The bridge turns on once it has found the accessibility bus, which starts beside us.
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 30000),
                 "the accessibility bridge is off");
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // Every question about the text before, at or after an offset is answered, by every kind of
    // boundary, at every offset: each answer is the text between its bounds, the piece at an
    // offset holds it, and the pieces before and after are its neighbours, so that a screen
    // reader reading on always advances. (AT-SPI asks for characters, words, sentences and
    // lines only; Windows' screen readers ask for paragraphs and the whole text too.)
    void everyPieceIsAnswered_data() {
        // A text box holding `text`, the result box empty, or the result box holding the report.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");
        const QString box = QStringLiteral("text box");
        QTest::newRow("empty") << box << QString();
        QTest::newRow("ASCII") << box << QStringLiteral("abc");
        QTest::newRow("Chinese") << box << QStringLiteral("喷头数");
        QTest::newRow("emoji") << box << QStringLiteral("1\U0001F600");
        QTest::newRow("empty result box") << QStringLiteral("result box") << QString();
        QTest::newRow("report") << QStringLiteral("report") << QString();
    }
    void everyPieceIsAnswered() {
        QFETCH(QString, source);
        QFETCH(QString, text);
        window::Form1 form;
        QWidget* widget = form.control(Role::Count);
        if (source == QStringLiteral("text box")) {
            form.control<QLineEdit>(Role::Count)->setText(text);
        } else {
            auto* box = form.control<window::ResultBox>(Role::Result);
            if (source == QStringLiteral("report"))
                form.calculate();
            widget = box;
            text = box->text();
        }
        QAccessibleTextInterface* face =
            QAccessible::queryAccessibleInterface(widget)->textInterface();
        QVERIFY(face);
        QCOMPARE(face->text(0, face->characterCount()), text);
        const int length = int(text.size());
        for (const auto type :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            for (int offset = 0; offset <= length; ++offset) {
                const QString where = QStringLiteral("boundary %1 at %2").arg(type).arg(offset);
                int bounds[3][2];
                const QString pieces[3] = {
                    face->textBeforeOffset(offset, type, &bounds[0][0], &bounds[0][1]),
                    face->textAtOffset(offset, type, &bounds[1][0], &bounds[1][1]),
                    face->textAfterOffset(offset, type, &bounds[2][0], &bounds[2][1])};
                for (int i = 0; i < 3; ++i) {
                    const auto [start, end] = bounds[i];
                    QVERIFY2(0 <= start && start <= end && end <= length, qPrintable(where));
                    QVERIFY2(pieces[i] == text.mid(start, end - start), qPrintable(where));
                }
                const auto [start, end] = bounds[1];
                QVERIFY2(start <= offset && offset <= end, qPrintable(where));
                QVERIFY2(start < end || offset == length, qPrintable(where));
                QVERIFY2(bounds[0][1] == start && bounds[2][0] == end, qPrintable(where));
            }
        }
    }

    // What screen readers make of the pieces: a character is never half of a pair, a word of
    // Chinese is one character, a line is as the box draws it, with its line feed.
    void piecesAreWhatTheyRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("start");
        const auto add = [](const char* tag, const QString& text,
                            QAccessible::TextBoundaryType type, int offset, const QString& piece,
                            int start) {
            QTest::newRow(tag) << text << int(type) << offset << piece << start;
        };
        const QString emoji = QStringLiteral("1\U0001F600");
        add("emoji whole", emoji, QAccessible::CharBoundary, 1, QStringLiteral("\U0001F600"), 1);
        add("emoji's second half", emoji, QAccessible::CharBoundary, 2,
            QStringLiteral("\U0001F600"), 1);
        add("Chinese word", QStringLiteral("喷头数"), QAccessible::WordBoundary, 0,
            QStringLiteral("喷"), 0);
        add("word at the end", QStringLiteral("20"), QAccessible::WordBoundary, 2,
            QStringLiteral("20"), 0);
        add("number with a point", QStringLiteral("4.8"), QAccessible::WordBoundary, 1,
            QStringLiteral("4.8"), 0);
        add("sentence at the end", QStringLiteral("abc"), QAccessible::SentenceBoundary, 3,
            QStringLiteral("abc"), 0);
        add("nothing else", QStringLiteral("a b"), QAccessible::NoBoundary, 1,
            QStringLiteral("a b"), 0);
    }
    void piecesAreWhatTheyRead() {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(int, offset);
        QFETCH(QString, piece);
        QFETCH(int, start);
        window::Form1 form;
        auto* box = form.control<QLineEdit>(Role::Count);
        box->setText(text);
        QAccessibleTextInterface* face =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        int from = -1, to = -1;
        QCOMPARE(face->textAtOffset(offset, QAccessible::TextBoundaryType(type), &from, &to),
                 piece);
        QCOMPARE(from, start);
        QCOMPARE(to, start + int(piece.size()));
    }

    // The report's lines and paragraphs are the lines the box draws, each with its line feed;
    // at the end of the report, its last line.
    void reportLinesAreTheBoxs() {
        window::Form1 form;
        form.calculate();
        auto* box = form.control<window::ResultBox>(Role::Result);
        QAccessibleTextInterface* face =
            QAccessible::queryAccessibleInterface(box)->textInterface();
        const QStringList lines = box->lines();
        QCOMPARE(lines.size(), 5);
        int start = 0;
        for (qsizetype line = 0; line < lines.size(); ++line) {
            const QString expected =
                lines[line] + (line + 1 < lines.size() ? QStringLiteral("\n") : QString());
            for (const auto type : {QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
                for (const int offset : {start, start + int(expected.size()) - 1}) {
                    int from = -1, to = -1;
                    QCOMPARE(face->textAtOffset(offset, type, &from, &to), expected);
                    QCOMPARE(from, start);
                }
            }
            start += int(expected.size());
        }
        int from = -1, to = -1;
        QCOMPARE(face->textAtOffset(start, QAccessible::LineBoundary, &from, &to), lines.back());
    }

    // Screen readers hear of what went into a text box, however it came, and of nothing else:
    // not of a refused character as typed, nor of a paste before the box took out what it does
    // not take. The caret stays after what went in.
    void textBoxesTellWhatWentIn_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selected"); // the text before, or the caret at its end
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("told");
        const auto row = [](const char* tag, const char* before, bool selected, const char* how,
                            const QString& input, const char* after,
                            std::initializer_list<const char*> told) {
            QStringList heard;
            for (const char* change : told)
                heard << QString::fromUtf8(change);
            QTest::newRow(tag) << QString::fromUtf8(before) << selected << QString::fromUtf8(how)
                               << input << QString::fromUtf8(after) << heard;
        };
        const QString pasted = QStringLiteral("\u200B\u200B7x");
        row("a fourth typed", "812", false, "typed", QStringLiteral("3"), "812", {});
        row("a third typed", "81", false, "typed", QStringLiteral("2"), "812", {"inserted 2"});
        row("full-width typed", "", false, "typed", QStringLiteral("９"), "9", {"inserted 9"});
        row("zero-width space typed", "5", false, "typed", QStringLiteral("\u200B"), "5", {});
        row("committed past the limit", "12", false, "committed", QStringLiteral("34"), "123",
            {"inserted 3"});
        // A paste replaces the whole text, so that they read what the box then holds.
        row("pasted over the text", "812", true, "pasted", pasted, "7x",
            {"removed 812", "inserted 7x"});
        row("pasted past the limit", "1", false, "pasted", QStringLiteral("234"), "123",
            {"removed 1", "inserted 123"});
        row("pasted into a full box", "123", false, "pasted", QStringLiteral("4"), "123",
            {"removed 123", "inserted 123"});
        row("pasted from the menu", "5", false, "menu", pasted, "57x",
            {"removed 5", "inserted 57x"});
        row("pasted by the middle button", "", false, "middle", pasted, "7x", {"inserted 7x"});
    }
    void textBoxesTellWhatWentIn() {
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(QString, how);
        QFETCH(QString, input);
        QFETCH(QString, after);
        QFETCH(QStringList, told);
        window::Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* box = form.control<QLineEdit>(Role::Height);
        box->setFocus();
        box->setText(before);
        if (selected)
            box->selectAll();
        boxChanges.clear();
        if (how == QStringLiteral("typed")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, input);
            QCoreApplication::sendEvent(box, &press);
        } else if (how == QStringLiteral("committed")) {
            QInputMethodEvent commit;
            commit.setCommitString(input);
            QCoreApplication::sendEvent(box, &commit);
        } else if (how == QStringLiteral("middle")) {
            QGuiApplication::clipboard()->setText(input, QClipboard::Selection);
            QTest::mouseClick(box, Qt::MiddleButton);
        } else {
            QGuiApplication::clipboard()->setText(input);
            if (how == QStringLiteral("pasted")) {
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                            box->mapToGlobal(QPoint(2, 2)));
                QCoreApplication::sendEvent(box, &menuEvent);
                auto* menu = box->findChild<QMenu*>();
                QVERIFY(menu);
                const QString item = QCoreApplication::translate("QLineEdit", "&Paste");
                for (QAction* action : menu->actions())
                    if (action->text().section(u'\t', 0, 0) == item)
                        action->trigger();
                menu->close();
            }
        }
        QCOMPARE(box->text(), after);
        QCOMPARE(boxChanges, told);
        QCOMPARE(box->cursorPosition(), int(after.size()));
    }

    // A calculation tells screen readers at once that the old report went, and once it is over
    // that the new one came, the same report too; a failed calculation leaves the box empty.
    // With a screen reader on, the focus goes to the new report, which is selected with the
    // caret at its start, so that the screen reader reads it out; a failed calculation leaves the
    // focus in the height.
    void reportChangesAreAnnounced() {
        window::Form1 form;
        form.setMessageBox([](QWidget*, const QString&, const QString&) {});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        changes.clear();
        auto* button = form.control<QPushButton>(Role::Calculate);
        auto* box = form.control<window::ResultBox>(Role::Result);
        QTest::mouseClick(button, Qt::LeftButton);
        const QString report = box->text();
        QVERIFY(report.contains(QStringLiteral("4.81763")));
        const QString all = QStringLiteral("selection 0-%1").arg(report.size());
        MORVENAL_TRY_COMPARE(changes, (QStringList{QStringLiteral("text ") + report, all}));
        QCOMPARE(form.focusWidget(), box);
        QCOMPARE(box->selectedText(), report);
        QCOMPARE(box->cursorPosition(), 0);

        // The same calculation again: told again, the report removed at once and inserted once
        // it is written, selected as it was.
        changes.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(changes, QStringList{QStringLiteral("removed ") + report});
        MORVENAL_TRY_COMPARE(changes, (QStringList{QStringLiteral("removed ") + report,
                                                   QStringLiteral("text ") + report}));

        // Down, to the empty second line: the caret moves and the selection goes.
        changes.clear();
        QTest::keyClick(box, Qt::Key_Down);
        const int second = int(report.indexOf(QLatin1Char('\n'))) + 1;
        MORVENAL_TRY_COMPARE(changes, (QStringList{QStringLiteral("caret %1").arg(second),
                                                   QStringLiteral("selection %1-%1").arg(second)}));
        // Shift+Down selects the line feed.
        changes.clear();
        QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
        MORVENAL_TRY_COMPARE(
            changes, (QStringList{QStringLiteral("caret %1").arg(second + 1),
                                  QStringLiteral("selection %1-%2").arg(second).arg(second + 1)}));
        // The caret that cannot move says nothing.
        changes.clear();
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Left);
        MORVENAL_TRY_COMPARE(
            changes, (QStringList{QStringLiteral("caret 0"), QStringLiteral("selection 0-0")}));

        changes.clear();
        auto* height = form.control<QLineEdit>(Role::Height);
        height->setText(QStringLiteral("-1"));
        QTest::mouseClick(button, Qt::LeftButton);
        MORVENAL_TRY_COMPARE(changes, QStringList{QStringLiteral("removed ") + report});
        QCOMPARE(form.focusWidget(), height);
        QTest::qWait(50);
        QCOMPARE(changes.size(), 1);
    }
};

MORVENAL_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

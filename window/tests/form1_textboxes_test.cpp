// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// What the three text boxes take, as typed, pasted or committed by an input method, what they
// show, and what screen readers hear of them.

#include "form1fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <string>
#include <utility>

class Form1TextBoxesTest : public Form1Fixture {
    Q_OBJECT

  private Q_SLOTS:
    // Screen readers name each box after the label before it, and describe it by its unit and
    // its tooltip; they read its value whole, as one run of text attributes.
    void textBoxesAreNamedByTheirLabels_data() {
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

        QLineEdit* edit = this->box(box);
        edit->setText(QStringLiteral("-20"));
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
        for (int offset : {0, 2, 3}) {
            text->attributes(offset, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, 3));
        }
        // A screen reader can move the caret and select, and find each character where the
        // box draws it.
        text->setSelection(0, 0, 2);
        QCOMPARE(edit->selectedText(), QStringLiteral("-2"));
        text->removeSelection(0);
        QVERIFY(!edit->hasSelectedText());
        text->setCursorPosition(1);
        QCOMPARE(edit->cursorPosition(), 1);
        // Each character's left edge is where the box itself puts that caret position.
        for (int offset = 0; offset < 3; ++offset) {
            const QRect where = text->characterRect(offset);
            QCOMPARE(text->offsetAtPoint(where.center()), offset);
            QCOMPARE(edit->cursorPositionAt(edit->mapFromGlobal(where.topLeft() + QPoint(1, 1))),
                     offset);
        }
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

    // The limit counts characters, not UTF-16 units: three emoji fit, and of text that would make
    // more than three, as much goes in as fits, never half of a pair, whether it is pasted,
    // typed or committed by an input method.
    void textBoxesCountCharacters_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursorAfter");
        // "S" stands for an emoji, a surrogate pair: two UTF-16 units, one character.
        const auto t = [](const char* text) {
            return QString::fromLatin1(text).replace(u'S', QStringLiteral("\U0001F600"));
        };
        for (const char* how : {"pasted", "typed", "committed"}) {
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
            QCOMPARE(edit->text(), before);
            edit->setCursorPosition(cursor);
            if (how == QStringLiteral("pasted")) {
                QGuiApplication::clipboard()->setText(input);
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else if (how == QStringLiteral("typed")) {
                // A key whose text is a pair, as X11 and Windows deliver an emoji's.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, input);
                QCoreApplication::sendEvent(edit, &press);
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(input);
                QCoreApplication::sendEvent(edit, &commit);
            }
            QCOMPARE(edit->text(), after);
            QCOMPARE(edit->cursorPosition(), cursorAfter);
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

    // What a box shows is what is calculated: characters that draw nothing do not go in, and
    // count for nothing against the limit; a blank of another width goes in as a blank. The
    // report is that of the text the box shows.
    void invisibleCharactersStayOut_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursorAfter");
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
        row("no-break space", "", 0, u"\u00A05", " 5", 2);
        row("thin space", "", 0, u"5\u20091", "5 1", 3);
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
            std::string texts[] = {"12", "5", "20"};
            texts[role == Role::Diameter ? 0 : role == Role::Height ? 1 : 2] = shown.toStdString();
            ResultBox expected;
            calc::FlowValues values;
            calc::calculate({texts[0], texts[1], texts[2]}, values, expected);
            QCOMPARE(result()->lines(), expected.lines());
        }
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
};

MORVENAL_TEST_MAIN(Form1TextBoxesTest)
#include "form1_textboxes_test.moc"

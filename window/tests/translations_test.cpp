// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Qt's own texts in the window follow the user's language: Chinese under zh_CN, Qt's English in
// the C locale (en_US on Windows). Run once in each (see CMakeLists.txt).

#include "window/form1.h"

#include "testmain.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <memory>

// Checks wording that Qt supplies itself, on a message box button and in a line edit's context
// menu, against fixed texts. The system locale picks the expected set: zh_CN selects Chinese, any
// other name English, so initTestCase pins the locale before the other tests run.
class TranslationsTest : public QObject {
    Q_OBJECT

    bool chinese() const { return QLocale::system().name() == QStringLiteral("zh_CN"); }

  private Q_SLOTS:
    void initTestCase() {
        // With the variable unset this is an empty string, which matches no locale name, so the
        // run fails instead of testing in an unintended language.
        const QString expected = qEnvironmentVariable("MORVENAL_EXPECT_LOCALE");
        QCOMPARE(QLocale::system().name(), expected);
    }

    void messageBoxButton() {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Morvenal"), QStringLiteral("-"),
                        QMessageBox::Ok);
        QCOMPARE(box.button(QMessageBox::Ok)->text(),
                 chinese() ? QStringLiteral("确定") : QStringLiteral("OK"));
    }

    void textBoxMenu() {
        window::Form1 form;
        // The caller owns this menu. Declared after the form, it is destroyed first, while the
        // line edit it acts on still exists.
        const std::unique_ptr<QMenu> menu(
            form.control<QLineEdit>(window::Role::Height)->createStandardContextMenu());
        QStringList texts;
        // Keeps what precedes the first tab: "&Undo\tCtrl+Z" becomes "&Undo", and a text without a
        // tab stays whole.
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0); // less the shortcut
        const QStringList english = {QStringLiteral("&Undo"),     QStringLiteral("&Redo"),
                                     QStringLiteral("Cu&t"),      QStringLiteral("&Copy"),
                                     QStringLiteral("&Paste"),    QStringLiteral("Delete"),
                                     QStringLiteral("Select All")};
        const QStringList chineseTexts = {QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"),
                                          QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"),
                                          QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                                          QStringLiteral("全选")};
        // Order, count and the & mnemonics must all match, so an added menu entry fails too.
        QCOMPARE(texts, chinese() ? chineseTexts : english);
    }
};

MORVENAL_TEST_MAIN(TranslationsTest)
#include "translations_test.moc"

// What the window tells screen readers as it happens. Qt hands such events on only where the
// platform has an accessibility bridge, so this test runs on X11 (under Xvfb), with the bridge on.

#include "window/form1.h"
#include "window/resultbox.h"

#include "testmain.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using window::Role;

namespace {
// What screen readers were told of the result box: "text" and what it now holds, "caret" and
// its offset, "selection" and its ends.
QStringList changes;
} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (!qobject_cast<window::ResultBox*>(event->object()))
                return;
            if (event->type() == QAccessible::TextUpdated)
                changes << QStringLiteral("text ") +
                               static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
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

    // After each calculation, once it is over, screen readers are told the text changed: once
    // for the new report, and once for a box a failed calculation cleared. With a screen reader
    // on, the focus goes to the new report, which is selected with the caret at its start, so
    // that the screen reader reads it out; a failed calculation leaves the focus in the height.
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
        MORVENAL_TRY_COMPARE(changes, QStringList{QStringLiteral("text ")});
        QCOMPARE(form.focusWidget(), height);
        QTest::qWait(50);
        QCOMPARE(changes.size(), 1);
    }
};

MORVENAL_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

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
QList<QString> changes; // what each text event said the result box now holds
}

class AccessibilityTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::TextUpdated &&
                qobject_cast<window::ResultBox*>(event->object()))
                changes << static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
        });
        // The bridge turns on once it has found the accessibility bus, which starts beside us.
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "the accessibility bridge is off",
                                  30000);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    // After each calculation, once it is over, screen readers are told the text changed: once
    // for the new report, and once for a box a failed calculation cleared.
    void reportChangesAreAnnounced() {
        window::Form1 form;
        form.setMessageBox([](QWidget*, const QString&, const QString&) {});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        changes.clear();
        auto* button = form.control<QPushButton>(Role::Calculate);
        QTest::mouseClick(button, Qt::LeftButton);
        const QString report = form.control<window::ResultBox>(Role::Result)->text();
        QVERIFY(report.contains(QStringLiteral("4.81763")));
        QTRY_COMPARE(changes, QList<QString>{report});

        form.control<QLineEdit>(Role::Height)->setText(QStringLiteral("-1"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(changes.size(), 2);
        QCOMPARE(changes[1], QString());
        QTest::qWait(50);
        QCOMPARE(changes.size(), 2);
    }
};

MORVENAL_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"

// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The errors: a calculation error shown in the message box, the window going on; anything else
// ending the program after its message.

#include "form1fixture.h"

#include "window/application.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

class Form1ErrorsTest : public Form1Fixture {
    Q_OBJECT

  private Q_SLOTS:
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

    // Anything but a calculation error ends the program after a message: caught in the slot that
    // raised it, as the program's own slots do, or escaping to the application's net.
    void fatalErrorEndsTheProgram_data() {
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
        auto* app = static_cast<window::Application*>(QCoreApplication::instance());
        QString fatal;
        const auto previous = app->showFatalError;
        app->showFatalError = [&](const QString& shown) { fatal = shown; };
        const auto raise = [named] {
            if (named)
                throw std::runtime_error("broken");
            throw 42;
        };
        // The application's own loop, as the program runs it: a nested loop would not run again
        // once the application has been told to exit. The timers go with their row's context.
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            if (escapes)
                raise();
            try {
                raise();
            } catch (...) {
                window::Application::endOnError();
            }
        });
        QTimer::singleShot(5000, &context, [] { QCoreApplication::exit(0); });
        const int status = QCoreApplication::exec();
        app->showFatalError = previous;
        QCOMPARE(fatal, message);
        QCOMPARE(status, EXIT_FAILURE);
    }
};

MORVENAL_TEST_MAIN(Form1ErrorsTest)
#include "form1_errors_test.moc"

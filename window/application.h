// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

#include <functional>

namespace window {

// The program's application object: its name, version and fonts, and the fatal error path. An
// exception that escapes an event (a calculation error never does: the window shows it and goes
// on) is reported in a message box, and the program then ends with a non-zero status.
class Application : public QApplication {
    Q_OBJECT
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    // The fatal error path for the exception being handled, called in a catch block: a slot of
    // the program's that calls what may throw catches everything itself and ends here. On 32-bit
    // Arm no exception passes through Qt's frames to notify(): Debian's Qt carries no unwind
    // tables there, and the program would abort without a word.
    static void endOnError();

    // How the fatal error is shown; tests put a stand-in here.
    std::function<void(const QString& message)> showFatalError;
    // The text the fatal error's message box shows for an error.
    static QString fatalErrorText(const QString& message);
    // What an error that names nothing of itself is called.
    static QString unknownError();
};

} // namespace window

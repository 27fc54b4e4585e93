// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// One QLabel, filling the page's screen.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Morvenal"));
    label.setAlignment(Qt::AlignCenter);
    label.showFullScreen();
    return QApplication::exec();
}

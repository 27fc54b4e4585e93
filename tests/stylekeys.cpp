// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Prints the names of the Qt styles this machine has, one a line.

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    for (const QString& key : QStyleFactory::keys())
        std::printf("%s\n", qPrintable(key));
}

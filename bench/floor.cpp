// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The floors Morvenal is measured against: the smallest Qt Widgets main window of the same size
// and kind, with a label, a line edit, a button and a status bar.
//   floor_latin   Latin text only, in the platform's default face: what any Qt window costs
//   floor_cjk     the label shows one of our Chinese captions in the system's Song-style CJK face

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow main;
    auto* central = new QWidget;
#ifdef FLOOR_CJK
    auto* label = new QLabel(QStringLiteral("喷头出口直径"), central);
    QFont face(QStringLiteral("Noto Serif CJK SC"));
    face.setPixelSize(16);
    label->setFont(face);
#else
    auto* label = new QLabel(QStringLiteral("Diameter"), central);
#endif
    label->setGeometry(8, 14, 97, 17);
    (new QLineEdit(QStringLiteral("12"), central))->setGeometry(112, 12, 25, 21);
    (new QPushButton(QStringLiteral("OK"), central))->setGeometry(208, 8, 57, 25);
    main.setCentralWidget(central);
    main.statusBar()->showMessage(QStringLiteral("Kestrune(tovik)"));
    main.setWindowTitle(QStringLiteral("floor"));
    main.setFixedSize(289, 183);
    main.show();
    return app.exec();
}

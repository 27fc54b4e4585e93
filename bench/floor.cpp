// The floor Morvenal is measured against: a Qt Widgets main window of the same size with a label
// showing one of our Chinese captions in the same face, a line edit, a button and a status bar.

#include "window/fonts.h"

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
    auto* label = new QLabel(QStringLiteral("喷头出口直径"), central);
    label->setFont(window::labelFont());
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

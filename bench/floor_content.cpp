// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The same-content floor: the window's twelve controls, with their texts, faces and sizes, as
// Qt's plain widgets, and nothing else: no calculation, no accessibility, no window icon, no
// validators or tooltips, and a status bar that shows the time once, in its largest size, with
// no clock to keep. What Morvenal costs beyond it is what the window does beyond drawing itself.

#include "window/fonts.h"
#include "window/formdescription.h"
#include "window/statusbar.h"

#include "resources/clock16.xpm"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>

using namespace window;

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QStatusBar* statusBar(int height, QWidget* parent) {
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    int leftTwips = 0;
    for (const PanelDescription& panel : panels) {
        const int rightTwips = leftTwips + himetricToTwips(panel.widthHimetric);
        auto* label = new QLabel(text(panel.text), bar);
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setGeometry(pixels(leftTwips), 0, pixels(rightTwips) - pixels(leftTwips), height);
        label->setIndent(1);
        label->setFont(statusFont(statusFontTwips));
        if (panel.kind == PanelKind::Time) {
            label->setText(locale.toString(now.time(), StatusBar::timeFormat()));
            auto* clock = new QLabel(label);
            clock->setPixmap(QPixmap(clock16_xpm));
            clock->setGeometry(3, (height - 16) / 2, 16, 16);
            label->setIndent(16 + 3);
        } else if (panel.kind == PanelKind::Date) {
            label->setText(locale.toString(now.date(), QLocale::ShortFormat));
        }
        leftTwips = rightTwips;
    }
    return bar;
}

QWidget* makeControl(const ControlDescription& control, QWidget* parent) {
    switch (control.kind) {
    case Kind::Label: {
        auto* label = new QLabel(text(control.text), parent);
        label->setAutoFillBackground(true);
        return label;
    }
    case Kind::TextBox: {
        auto* box = new QLineEdit(text(control.text), parent);
        box->setFont(textBoxFont());
        return box;
    }
    case Kind::Button:
        return new QPushButton(text(control.text), parent);
    case Kind::ResultBox: {
        auto* box = new QFrame(parent);
        box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        box->setBackgroundRole(QPalette::Base);
        box->setAutoFillBackground(true);
        return box;
    }
    case Kind::StatusBar:
        return statusBar(pixels(control.rect.height), parent);
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    useWindowFace();
    QWidget form;
    form.setWindowTitle(text(windowTitle));
    form.setFixedSize(pixels(clientWidth), pixels(clientHeight));
    QWidget* first = nullptr; // the focus starts where the Tab cycle does
    int firstTab = 0;
    for (const ControlDescription& control : controls) {
        QWidget* widget = makeControl(control, &form);
        widget->setGeometry(pixels(control.rect.left), pixels(control.rect.top),
                            pixels(control.rect.width), pixels(control.rect.height));
        if (control.labelFont)
            widget->setFont(labelFont());
        if (control.kind == Kind::TextBox && (!first || control.tabIndex < firstTab)) {
            first = widget;
            firstTab = control.tabIndex;
        }
    }
    first->setFocus();
    form.show();
    return app.exec();
}

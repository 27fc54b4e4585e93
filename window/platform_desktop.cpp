// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The desktops' (Linux's and Windows'): the warning in a box of the event loop's own, and Qt's
// own input method support.

#include "window/platform.h"
#include "window/platform_parts.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>

namespace window {

void takeTextFromBrowserInputMethods(QApplication&) {}

void mirrorForScreenReaders(QApplication&) {}

void showWarning(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox* box = platform::warningBox(parent, title, message);
    // Given another size by the window manager, as the window is: whole and centred. (On the
    // page the box lays itself out within the canvas, which a centred layout would cut.)
    box->layout()->setAlignment(Qt::AlignCenter);
    box->exec();
}

} // namespace window

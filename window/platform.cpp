// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// What every platform shares: the base of a window of fixed size, and the warning's box.

#include "window/platform.h"
#include "window/platform_parts.h"

#include <QMessageBox>
#include <QWidget>

namespace window {

bool platform::isFixed(const QWidget* window) {
    return window->minimumSize() == window->maximumSize();
}

void baseOnFixedSize(QWidget& window) {
    if (platform::isFixed(&window))
        window.setBaseSize(window.minimumSize());
}

namespace {
// A message box fixes its size in its own show event, before it is shown on the screen.
class WarningBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        baseOnFixedSize(*this);
    }
};
} // namespace

QMessageBox* platform::warningBox(QWidget* parent, const QString& title, const QString& message) {
    auto* box = new WarningBox(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 says of a Qt 6.8 box only its title and its button; the text, as the box's
    // description, it reads between them. (Orca 43 reads Qt 6.4's text itself, and would say it
    // twice.)
    box->setAccessibleDescription(message);
#endif
    return box;
}

} // namespace window

#include "window/platform.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace window {
namespace {

// On a window of fixed size that is watched: an empty size, or while a maximise lets the window
// grow, its fixed size.
constexpr const char* fixedSizeProperty = "morvenalFixedSize";

bool isFixed(const QWidget* window) {
    return window->minimumSize() == window->maximumSize();
}

class FixedSizeGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        if (event->type() == QEvent::Show && widget->windowHandle() && isFixed(widget) &&
            !widget->property(fixedSizeProperty).isValid())
            watch(widget);
        else if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)
            settle(widget);
        return false;
    }

  private:
    static void watch(QWidget* widget) {
        widget->setProperty(fixedSizeProperty, QSize());
        // Emitted as the request leaves, before the compositor answers it: the size limit the
        // answer meets is lifted in time.
        connect(widget->windowHandle(), &QWindow::windowStateChanged, widget,
                [widget](Qt::WindowState state) {
                    if (state == Qt::WindowMaximized && isFixed(widget)) {
                        widget->setProperty(fixedSizeProperty, widget->size());
                        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                    }
                });
    }

    // Maximised: asks to be normal again. Normal and at its own size again, which the window is
    // only once the compositor has answered that: fixed again.
    static void settle(QWidget* widget) {
        const QSize fixed = widget->property(fixedSizeProperty).toSize();
        if (!fixed.isValid())
            return;
        if (widget->isMaximized()) {
            QTimer::singleShot(0, widget, &QWidget::showNormal);
        } else if (widget->size() == fixed) {
            widget->setFixedSize(fixed);
            widget->setProperty(fixedSizeProperty, QSize());
        }
    }
};

} // namespace

void preferX11() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Wayland still, where X cannot be opened after all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

void keepFixedSizeOnWayland(QApplication& app) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        app.installEventFilter(new FixedSizeGuard(&app));
}

void showWarning(QWidget* parent, const QString& title, const QString& message) {
#ifdef Q_OS_WASM
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The page's windows are not activated by being shown or by the closing of another, as a
    // desktop's are: the box takes the keys while it is open, and its window again after it.
    if (parent)
        QObject::connect(box, &QDialog::finished, parent, [parent] { parent->activateWindow(); });
    box->open();
    box->activateWindow();
#else
    QMessageBox::warning(parent, title, message);
#endif
}

} // namespace window

#include "window/platform.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#ifdef MORVENAL_WAYLAND
#include <QtGui/qpa/qplatformnativeinterface.h>

#include "xdg-shell-client-protocol.h"
#endif

namespace window {
namespace {

// Set on a window once it is watched.
constexpr const char* watchedProperty = "morvenalFixedSizeWatched";

bool isFixed(const QWidget* window) {
    return window->minimumSize() == window->maximumSize();
}

constexpr Qt::WindowStates grown = Qt::WindowMaximized | Qt::WindowFullScreen;

// Takes back a maximised or fullscreen state asked of the compositor. Qt sends a window's state
// only where it differs from the compositor's last answer: a request just sent, not yet answered,
// it would not take back, so the toplevel is told here, right behind the request itself. The
// compositor then sees both before it answers, and a window that never grew is no protocol error.
void takeBack([[maybe_unused]] QWindow* window, [[maybe_unused]] Qt::WindowStates states) {
#ifdef MORVENAL_WAYLAND
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* toplevel = static_cast<xdg_toplevel*>(
        native ? native->nativeResourceForWindow("xdg_toplevel", window) : nullptr);
    if (!toplevel)
        return;
    if (states & Qt::WindowMaximized)
        xdg_toplevel_unset_maximized(toplevel);
    if (states & Qt::WindowFullScreen)
        xdg_toplevel_unset_fullscreen(toplevel);
#endif
}

// Watches every window from its first show, before it is drawn: a message box takes its fixed
// size only in its own show event, after the application's filter has seen it.
class FixedSizeGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() &&
            widget->windowHandle() && !widget->property(watchedProperty).isValid())
            watch(widget);
        return false;
    }

  private:
    // Emitted as the title bar's request leaves, and again as the compositor's answer, or a
    // state of its own, arrives: either is taken back at once, and the window drawn again at
    // once in whatever state it now has (a compositor that drops the title bar for fullscreen
    // and gives it back would otherwise show the change only at the next repaint).
    static void watch(QWidget* widget) {
        widget->setProperty(watchedProperty, true);
        QWindow* window = widget->windowHandle();
        connect(window, &QWindow::windowStateChanged, widget,
                [widget, window](Qt::WindowState state) {
                    if ((state & grown) && isFixed(widget)) {
                        takeBack(window, state);
                        window->setWindowStates(window->windowStates() & ~grown);
                    }
                    widget->update();
                });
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
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
#ifdef Q_OS_WASM
    // The page's windows are not activated by being shown or by the closing of another, as a
    // desktop's are: the box takes the keys while it is open, and its window again after it.
    if (parent)
        QObject::connect(box, &QDialog::finished, parent, [parent] { parent->activateWindow(); });
    box->open();
    box->activateWindow();
#else
    // Given another size by the window manager, as the window is: whole and centred. (On the
    // page the box lays itself out within the canvas, which a centred layout would cut.)
    box->layout()->setAlignment(Qt::AlignCenter);
    box->exec();
#endif
}

} // namespace window

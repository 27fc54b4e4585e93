// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// Wayland's: a window of fixed size kept at its size, against the maximise button of Qt's own
// title bar and a compositor's states, and drawn whole as that title bar comes and goes.

#include "window/platform.h"
#include "window/platform_parts.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <QtGui/qpa/qplatformnativeinterface.h>

#include <cstdint>
#include <functional>
#include <utility>

#include <dlfcn.h>

#include "xdg-shell-client-protocol.h"

namespace window {
namespace {

// Set on a window once it is watched.
constexpr const char* watchedProperty = "morvenalFixedSizeWatched";

using platform::isFixed;

constexpr Qt::WindowStates grown = Qt::WindowMaximized | Qt::WindowFullScreen;

// Sends a request without arguments to a Wayland object, through libwayland-client as Qt's Wayland
// plugin has loaded it. The program does not link it: loading it (and libffi) cost every start
// about 0.9 M instructions, on X11 too, for what it needs only on Wayland. Where it is not
// loaded, there is no Wayland object either.
void send(void* object, std::uint32_t opcode) {
    using Marshal = wl_proxy* (*)(wl_proxy*, std::uint32_t, const wl_interface*, std::uint32_t,
                                  std::uint32_t, ...);
    using Version = std::uint32_t (*)(wl_proxy*);
    static void* const library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
    static const auto marshal =
        library ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal_flags")) : nullptr;
    static const auto version =
        library ? reinterpret_cast<Version>(dlsym(library, "wl_proxy_get_version")) : nullptr;
    if (!marshal || !version)
        return;
    auto* proxy = static_cast<wl_proxy*>(object);
    marshal(proxy, opcode, nullptr, version(proxy), 0);
}

// Takes back a maximised or fullscreen state asked of the compositor. Qt sends a window's state
// only where it differs from the compositor's last answer: a request just sent, not yet answered,
// it would not take back, so the toplevel is told here, right behind the request itself. The
// compositor then sees both before it answers, and a window that never grew is no protocol error.
void takeBack(QWindow* window, Qt::WindowStates states) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* toplevel = native ? native->nativeResourceForWindow("xdg_toplevel", window) : nullptr;
    if (!toplevel)
        return;
    if (states & Qt::WindowMaximized)
        send(toplevel, XDG_TOPLEVEL_UNSET_MAXIMIZED);
    if (states & Qt::WindowFullScreen)
        send(toplevel, XDG_TOPLEVEL_UNSET_FULLSCREEN);
}

// Draws a window whole again when Qt's own title bar comes or goes (a desktop that switches
// between drawing the title bar and leaving it to the program, as sway's `border` does): Qt's
// Wayland window then makes a new buffer, with or without the title bar, and asks for a frame,
// but only what has changed since is drawn into it; the rest (the labels) stayed empty, and the
// desktop showed through. The title bar's coming and going is seen in the frame margins: none
// without it.
class TitleBarWatch : public QObject {
  public:
    explicit TitleBarWatch(QWidget* widget)
        : QObject(widget), m_widget(widget),
          m_titled(!widget->windowHandle()->frameMargins().isNull()) {
        widget->windowHandle()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) {
            // Only its coming and going: a maximise changes the title bar's margins too.
            const bool titled = !m_widget->windowHandle()->frameMargins().isNull();
            if (titled != m_titled) {
                m_titled = titled;
                keepFormWhole();
                // Each control too: a window drawn again leaves out the controls that fill
                // themselves, as if the buffer still held them.
                m_widget->update();
                for (QWidget* child : m_widget->findChildren<QWidget*>())
                    child->update();
            }
        }
        return false;
    }

  private:
    // Qt 6.8 takes the size that comes with the title bar's coming, the compositor's size of the
    // window without it (sway's `border csd`), for the size with it: its title bar is drawn
    // inside that, and the bottom of the form, the status bar, cut off. A window of fixed size is
    // given back a size that holds the form (Qt 6.4 kept it so).
    void keepFormWhole() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QSize size = m_widget->size();
        const QSize whole = size.expandedTo(m_widget->minimumSize());
        if (isFixed(m_widget) && size != whole)
            m_widget->resize(whole);
#endif
    }

    QWidget* m_widget;
    bool m_titled;
};

// Runs `then` once, after the window's next frame: behind the update request that draws and
// commits it (widgets have theirs, not their QWindow).
class AfterNextFrame : public QObject {
  public:
    AfterNextFrame(QWidget* window, std::function<void()> then)
        : QObject(window), m_then(std::move(then)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest) {
            parent()->removeEventFilter(this);
            QTimer::singleShot(0, parent(), m_then);
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> m_then;
};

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
    // state of its own, arrives: either is taken back, and the window drawn again at once in
    // whatever state it now has (a compositor that drops the title bar for fullscreen and gives
    // it back would otherwise show the change only at the next repaint). A maximise is taken
    // back at once. Fullscreen, which only the compositor gives, is taken back once the window
    // has answered it, its frame committed: KWin places the window at the output's corner as
    // that frame comes, and puts it back where it was as fullscreen ends only once it stands
    // there; taken back before, the window stayed in the corner.
    static void watch(QWidget* widget) {
        widget->setProperty(watchedProperty, true);
        new TitleBarWatch(widget);
        QWindow* window = widget->windowHandle();
        connect(window, &QWindow::windowStateChanged, widget,
                [widget, window](Qt::WindowState state) {
                    if ((state & grown) && isFixed(widget)) {
                        if (state & Qt::WindowFullScreen)
                            new AfterNextFrame(widget, [window] { takeBackGrown(window); });
                        else
                            takeBackGrown(window);
                    }
                    widget->update();
                });
    }
    static void takeBackGrown(QWindow* window) {
        const Qt::WindowStates states = window->windowStates();
        if (!(states & grown))
            return;
        takeBack(window, states);
        window->setWindowStates(states & ~grown);
    }
};

} // namespace

void keepFixedSize(QApplication& app) {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("xcb"))
        app.installEventFilter(new FixedSizeGuard(&app));
}

} // namespace window

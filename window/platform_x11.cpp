// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// X11's: the platform chosen before the application is made, no session bus started for the
// program, and its end when another client destroys its window.

#include "window/platform.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace window {
namespace {

// The X protocol's DestroyNotify event: its code, and where it holds the window destroyed.
constexpr unsigned char destroyNotify = 17;
constexpr std::size_t destroyedWindowAt = 8;

class DestroyedWindowWatch : public QAbstractNativeEventFilter {
  public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const unsigned char*>(message);
        if ((event[0] & 0x7f) != destroyNotify) // (the top bit: sent by a client, not the server)
            return false;
        std::uint32_t destroyed = 0;
        std::memcpy(&destroyed, event + destroyedWindowAt, sizeof destroyed);
        // A window that Qt destroys is no longer shown by then; one destroyed from outside is.
        for (const QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->internalWinId() == destroyed) {
                QCoreApplication::exit(EXIT_SUCCESS);
                return true;
            }
        return false;
    }
};

} // namespace

void preferX11() {
    // Wayland still, where X cannot be opened after all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void startNoSessionBus() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus"))))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); // no such transport: no bus at all
}

void endWhenWindowDestroyedOnX11(QApplication& app) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        static DestroyedWindowWatch watch;
        app.installNativeEventFilter(&watch);
    }
}

} // namespace window

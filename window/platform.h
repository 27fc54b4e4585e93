// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

class QApplication;
class QString;
class QWidget;

// What differs between the platforms, with one interface on all of them. Each platform's part is
// a file of its own, which CMake chooses: platform_x11.cpp and platform_wayland.cpp (Linux),
// platform_desktop.cpp (Linux and Windows), platform_none.cpp (where there is neither X11 nor
// Wayland) and the page's web/platform_web.cpp; platform.cpp holds what they share.
namespace window {

// Where the window opens, and what keeps it whole there.
//
// X11 first: where an X display is at hand (DISPLAY is set, which in a Wayland session means
// XWayland), the window opens on X, where it is centred on the screen and its frame, drawn by the
// desktop, offers no maximise button to a window of fixed size. Wayland lets no program place
// its window, and Qt draws the title bar there itself. A QT_QPA_PLATFORM of the user's own is
// always kept. Called before the application object is made.
void preferX11();

// On Wayland, Qt 6.4's title bar offers a maximise button even on a window of fixed size (its
// decoration draws and acts on it whatever the window's hints), and a compositor may set a
// maximised or fullscreen state of its own. Every window (the main window, the message boxes) is
// watched from its first show: on a window of fixed size such a state is taken back as soon as it
// is asked for or given, behind the request in the same message, so that the compositor answers
// both at once and no frame at another size is drawn; the size limit is never lifted, so an
// answer that never comes leaves nothing to undo. Any state change is drawn at once, and where
// Qt's title bar comes or goes (sway's `border`) the whole window again, at a size that holds its
// form. On X too, where KWin 6 makes a window of fixed size fullscreen when asked (KWin 5
// refuses). Installed once, by the application.
void keepFixedSize(QApplication& app);

// On X11, another client may destroy the program's window (`xdotool windowclose`, a desktop's
// "force close"): Qt takes no notice, and the program would go on with no window. It ends then,
// as when its window is closed. Installed once, by the application.
void endWhenWindowDestroyedOnX11(QApplication& app);

// On X11 at a scale factor that is not whole (QT_SCALE_FACTOR=1.5), Qt 6.4 gives every window a
// size increment of 2 pixels from a base of -2 or 0 (one pixel scaled and rounded), and a window
// manager that honours it (mutter) makes a window of an odd height, 275, one pixel higher, 276,
// beyond the fixed size its hints ask for. A window of fixed size takes that size for its base
// too, so that its own size is one the increment reaches; elsewhere the base goes unused. Called
// in the window's show event, once it has its fixed size: the base reaches the window system
// only once the window is made.
void baseOnFixedSize(QWidget& window);

// Where no session bus is named (DBUS_SESSION_BUS_ADDRESS unset) and none stands where D-Bus
// looks next ($XDG_RUNTIME_DIR/bus), D-Bus would start one for the program on X11 (Qt asks for
// the session bus: dbus-launch --autolaunch and a dbus-daemon of its own), which outlives it,
// dbus-launch even the X server. The program asks for none there; a desktop session, where a
// screen reader would look for it, names its bus. Called before the application object is made.
void startNoSessionBus();

// In the browser, the text of its input methods (and any text inserted without a key) reaches
// the boxes as an input method's does on the desktop. Installed once, by the application; nothing
// on the desktop, where Qt's own input method support serves, nor in the browser from Qt 6.8 on,
// whose own does there.
void takeTextFromBrowserInputMethods(QApplication& app);

// In the browser, a screen reader finds the window's controls as on the desktop: the page mirrors
// what Qt's accessibility tells of each into HTML elements of its own, and says the report and
// the error box's message as they come (web/screenreaders.cpp). Installed once, by the
// application; nothing on the desktop, where Qt's own bridge serves, nor in the browser before
// Qt 6.8.
void mirrorForScreenReaders(QApplication& app);

// A warning in a message box over `parent`, with its one button, "OK" in the user's language. On
// the desktop it returns when the box is closed; in the browser, whose event loop is the page's
// and cannot be entered again from inside an event, it returns at once, the box open and modal.
void showWarning(QWidget* parent, const QString& title, const QString& message);

} // namespace window

#pragma once

class QApplication;
class QString;
class QWidget;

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
// form. Installed once, by the application.
void keepFixedSizeOnWayland(QApplication& app);

// In the browser, the text of its input methods (and any text inserted without a key) reaches
// the boxes as an input method's does on the desktop. Installed once, by the application; nothing
// on the desktop, where Qt's own input method support serves.
void takeTextFromBrowserInputMethods(QApplication& app);

// A warning in a message box over `parent`, with its one button, "OK" in the user's language. On
// the desktop it returns when the box is closed; in the browser, whose event loop is the page's
// and cannot be entered again from inside an event, it returns at once, the box open and modal.
void showWarning(QWidget* parent, const QString& title, const QString& message);

} // namespace window

#include "window/platform.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WASM
#include <QAbstractButton>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QShortcut>
#include <QTextCharFormat>

#include <string>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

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

#ifdef Q_OS_WASM
// Text from the browser's input methods. Qt's page takes its keys from the keyboard events of its
// canvas, on which no input method works: a canvas cannot be edited, so the browser composes
// nothing there, and an input method's text or a text inserted without a key (an emoji picker,
// dictation) never reaches the boxes. While a box has the focus, the keyboard's focus is on a
// text field of the page instead, transparent, at the box's caret (where an input method shows
// its candidates): its keys are handed on to the canvas, so Qt has them as before, and what is
// composed in it reaches the box as on the desktop, underlined while it is composed, then
// committed. A key that Qt takes does nothing in the field.
using emscripten::val;

val canvas() {
    return val::module_property("qtContainerElements")[0];
}

// clang-format off
EM_JS(void, makeTextField, (), {
    const field = document.createElement("input");
    Object.assign(field, { type: "text", autocomplete: "off", spellcheck: false, tabIndex: -1 });
    Object.assign(field.style, { position: "fixed", width: "1px", height: "1em", padding: "0",
                                 border: "0", margin: "0", opacity: "0", pointerEvents: "none" });
    field.setAttribute("aria-hidden", "true");
    const forward = event => {
        if (event.isComposing || event.keyCode === 229)
            return; // the input method's own
        const copy = new KeyboardEvent(event.type, event);
        Object.defineProperties(copy, { keyCode: { value: event.keyCode },
                                        which: { value: event.which },
                                        charCode: { value: event.charCode } });
        if (!Module.qtContainerElements[0].dispatchEvent(copy))
            event.preventDefault();
    };
    field.addEventListener("keydown", forward);
    field.addEventListener("keyup", forward);
    for (const type of ["compositionupdate", "compositionend", "input"])
        field.addEventListener(type, Module.morvenalTextEvent);
    document.body.appendChild(field);
    Module.morvenalTextField = field;
});
// clang-format on

val textField() {
    if (val::module_property("morvenalTextField").isUndefined())
        makeTextField();
    return val::module_property("morvenalTextField");
}

// The keyboard's focus on the text field while the focus is on a box, on the canvas otherwise.
void followFocus() {
    QObject* focus = QGuiApplication::focusObject();
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
    if (focus)
        QCoreApplication::sendEvent(focus, &query);
    val target = canvas();
    if (auto* widget = qobject_cast<QWidget*>(focus);
        widget && query.value(Qt::ImEnabled).toBool()) {
        const QRect caret = query.value(Qt::ImCursorRectangle).toRect();
        const QPoint at = widget->mapTo(widget->window(), caret.topLeft());
        val bounds = canvas().call<val>("getBoundingClientRect");
        target = textField();
        target["style"].set("left", std::to_string(bounds["left"].as<double>() + at.x()) + "px");
        target["style"].set("top", std::to_string(bounds["top"].as<double>() + at.y()) + "px");
    }
    if (!val::global("document")["activeElement"].strictlyEquals(target))
        target.call<void>("focus");
}

// The canvas's focus event, as the page hands it on.
void followFocusOn(val) {
    followFocus();
}

void send(const QString& composing, const QString& committed) {
    QObject* focus = QGuiApplication::focusObject();
    if (!focus)
        return;
    QList<QInputMethodEvent::Attribute> attributes;
    if (!composing.isEmpty()) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        attributes = {{QInputMethodEvent::TextFormat, 0, int(composing.size()), underlined},
                      {QInputMethodEvent::Cursor, int(composing.size()), 1, {}}};
    }
    QInputMethodEvent event(composing, attributes);
    event.setCommitString(committed);
    QCoreApplication::sendEvent(focus, &event);
}

void textEvent(val event) {
    const auto type = event["type"].as<std::string>();
    const QString data = event["data"].isString()
                             ? QString::fromStdString(event["data"].as<std::string>())
                             : QString();
    if (type == "compositionupdate") {
        send(data, {});
        return;
    }
    // A composition's end commits its text; so does a text inserted without one. (The field's
    // other changes come from keys that Qt did not take, or from a paste, which Qt's clipboard
    // has had.)
    if (type == "compositionend" ||
        (event["inputType"].as<std::string>() == "insertText" && !event["isComposing"].as<bool>()))
        send({}, data);
    if (type != "input" || !event["isComposing"].as<bool>())
        event["target"].set("value", std::string());
}

EMSCRIPTEN_BINDINGS(morvenal_text_input) {
    emscripten::function("morvenalTextEvent", &textEvent);
    emscripten::function("morvenalFollowFocus", &followFocusOn);
}
#endif

} // namespace

void preferX11() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Wayland still, where X cannot be opened after all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

void startNoSessionBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (runtime.isEmpty() || !QFileInfo::exists(runtime + QStringLiteral("/bus"))))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); // no such transport: no bus at all
#endif
}

void baseOnFixedSize(QWidget& window) {
    if (isFixed(&window))
        window.setBaseSize(window.minimumSize());
}

void endWhenWindowDestroyedOnX11(QApplication& app) {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        static DestroyedWindowWatch watch;
        app.installNativeEventFilter(&watch);
    }
}

void keepFixedSize(QApplication& app) {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("xcb"))
        app.installEventFilter(new FixedSizeGuard(&app));
}

void takeTextFromBrowserInputMethods([[maybe_unused]] QApplication& app) {
#ifdef Q_OS_WASM
    QObject::connect(&app, &QGuiApplication::focusObjectChanged, &app, followFocus);
    // A click on the canvas gives it the keyboard's focus, as the browser's own doing.
    canvas().call<void>("addEventListener", std::string("focus"),
                        val::module_property("morvenalFollowFocus"));
#endif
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

void showWarning(QWidget* parent, const QString& title, const QString& message) {
    auto* box = new WarningBox(QMessageBox::Warning, title, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 says of a Qt 6.8 box only its title and its button; the text, as the box's
    // description, it reads between them. (Orca 43 reads Qt 6.4's text itself, and would say it
    // twice.)
    box->setAccessibleDescription(message);
#endif
#ifdef Q_OS_WASM
    // The page's windows are not activated by being shown or by the closing of another, as a
    // desktop's are: the box takes the keys while it is open, and its window again after it.
    if (parent)
        QObject::connect(box, &QDialog::finished, parent, [parent] { parent->activateWindow(); });
    // Qt wraps a box's text to half the screen's width, and the page's screen is the window: the
    // text would stand five characters to a line. It is wrapped instead to as few lines as the
    // canvas holds beside the box's icon, margins and frame, of even lengths.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics metrics = label->fontMetrics();
        const int oneLine = metrics.horizontalAdvance(message);
        constexpr int besideText = 100; // pixels: the icon, the margins and the frame
        const int room = box->screen()->availableGeometry().width() - besideText;
        const int lines = (oneLine + room - 1) / room;
        label->setMinimumWidth(std::min(oneLine, oneLine / lines + metrics.height()));
    }
    // Ctrl+C copies the box as a Windows message box does (and Qt's there): title, text and
    // buttons between rules.
    QObject::connect(new QShortcut(QKeySequence::Copy, box), &QShortcut::activated, box, [box] {
        const QString rule = QStringLiteral("---------------------------\n");
        QString buttons;
        for (const QAbstractButton* button : box->buttons())
            buttons += button->text() + QStringLiteral("   ");
        QGuiApplication::clipboard()->setText(rule + box->windowTitle() + u'\n' + rule +
                                              box->text() + u'\n' + rule + buttons + u'\n' + rule);
    });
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

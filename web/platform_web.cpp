// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The page's: the text of the browser's input methods into the boxes (before Qt 6.8, whose
// own does it), and the warning in a box that the page's own event loop serves (no asyncify, so
// no nested loop under any Qt).

#include "window/platform.h"
#include "window/platform_parts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTextCharFormat>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <string>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#endif

namespace window {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// Text from the browser's input methods. Qt 6.4's page takes its keys from the keyboard events of
// its canvas, on which no input method works: a canvas cannot be edited, so the browser composes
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

} // namespace

void takeTextFromBrowserInputMethods(QApplication& app) {
    QObject::connect(&app, &QGuiApplication::focusObjectChanged, &app, followFocus);
    // A click on the canvas gives it the keyboard's focus, as the browser's own doing.
    canvas().call<void>("addEventListener", std::string("focus"),
                        val::module_property("morvenalFollowFocus"));
}
#else
// Qt 6.8's platform plugin composes the browser's input methods into the boxes itself, through a
// text field of its own.
void takeTextFromBrowserInputMethods(QApplication&) {}
#endif

void showWarning(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox* box = platform::warningBox(parent, title, message);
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
}

} // namespace window

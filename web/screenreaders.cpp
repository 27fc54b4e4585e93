// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
// The page's part for screen readers. The browser's screen reader reads the page's HTML, and Qt
// draws the window into a canvas that it hides from it; Qt's own bridge for the page waits for a
// click on a hidden button of its own and then gives the boxes neither name nor value and never
// updates the report. Instead the page mirrors what each control tells Qt's accessibility, the
// same interfaces AT-SPI reads on Linux (role, name, description, value, state, place), into
// HTML elements over the canvas, drawn by nothing and out of the Tab order (the canvas takes the
// keys), kept up to date as Qt tells of changes:
//   - a label is its text, a box an input named by its label, described by its unit and tooltip,
//     holding its value; the button a button; the result box read-only text of lines, a live
//     region, so that a report is read out as it comes (one the same as the one before changes
//     nothing a screen reader hears of); the status bar its texts; a message box an alert
//     dialog with its text and button;
//   - what Qt announces is said through a live region of its own;
//   - the element of the control with Qt's focus is the active descendant of the element that
//     has the browser's focus (Qt's text field for input methods), so that a screen reader
//     follows Tab through the window;
//   - a screen reader's own use of an element (typing into a box, pressing the button) goes to
//     the control through the same interfaces, as an AT-SPI call does on the desktop.

#include "window/platform.h"

#include <QApplication>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#endif

namespace window {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
namespace {

using namespace Qt::StringLiterals;

// Reconciles the page's mirror with `json`, the controls of the shown windows, each parent
// before its children, in order: {id, parent, tag, role, name, description, value, readOnly,
// multiLine, hidden, rect: [left, top, width, height] within the parent}. An element changes only
// where its control did, so that a screen reader hears only what changed.
// clang-format off
EM_JS(void, mirror, (const char* json), {
    let root = Module.morvenalMirror;
    if (!root) {
        root = document.createElement("div");
        root.id = "morvenal-accessible";
        // In the screen's place over it, its size; the canvas shows the window.
        Object.assign(root.style, { gridArea: "1 / 1", position: "relative", opacity: "0",
                                    pointerEvents: "none", overflow: "hidden",
                                    whiteSpace: "pre", font: "12px sans-serif" });
        // What Qt announces, said at once.
        const news = document.createElement("div");
        news.setAttribute("aria-live", "assertive");
        news.setAttribute("aria-atomic", "true");
        root.appendChild(news);
        root.news = news;
        document.body.appendChild(root);
        Module.morvenalMirror = root;
    }
    const set = (element, name, value) => {
        if (value === "" || value === false) element.removeAttribute(name);
        else if (element.getAttribute(name) !== String(value)) element.setAttribute(name, value);
    };
    const seen = new Set([root.news]);
    const last = new Map(); // the last child placed in each parent
    for (const node of JSON.parse(UTF8ToString(json))) {
        const id = "morvenal-a11y-" + node.id;
        let element = document.getElementById(id);
        if (!element || element.localName !== node.tag) {
            const made = document.createElement(node.tag);
            made.id = id;
            made.dataset.id = node.id;
            made.tabIndex = -1;
            // A screen reader's typing into a box or press of a button (only these: a screen
            // reader calls every element with a listener clickable).
            const act = event => Module.morvenalAccessibleAction(
                Number(made.dataset.id), event.type, node.tag === "input" ? made.value : "");
            if (node.tag === "input") made.addEventListener("input", act);
            if (node.tag === "button") made.addEventListener("click", act);
            // Its own text first, its children after it.
            if (node.tag !== "input") made.append(document.createTextNode(""));
            if (element) element.replaceWith(made);
            element = made;
        }
        seen.add(element);
        const parent = node.parent ? document.getElementById("morvenal-a11y-" + node.parent) : root;
        const before = last.has(parent) ? last.get(parent)
                     : parent === root ? root.news : parent.firstChild;
        if (element.parentNode !== parent || element.previousSibling !== before)
            parent.insertBefore(element, before ? before.nextSibling : parent.firstChild);
        last.set(parent, element);
        set(element, "role", node.role);
        set(element, "aria-label", node.tag === "input" || node.role ? node.name : "");
        set(element, "aria-description", node.description);
        set(element, "aria-readonly", node.readOnly && node.role === "textbox" ? "true" : "");
        set(element, "aria-multiline", node.multiLine ? "true" : "");
        set(element, "aria-live", node.role === "textbox" ? "polite" : "");
        if (element.hidden !== node.hidden) element.hidden = node.hidden;
        const [left, top, width, height] = node.rect;
        const style = { position: "absolute", left: left + "px", top: top + "px",
                        width: width + "px", height: height + "px", margin: "0", padding: "0" };
        for (const [key, value] of Object.entries(style))
            if (element.style[key] !== value) element.style[key] = value;
        if (node.tag === "input") {
            if (element.value !== node.value) element.value = node.value;
        } else {
            // A label's text (the time's panel holds the clock's picture too), a button's, the
            // result box's; a group and a dialog are named by their label.
            const text = node.role === "textbox" ? node.value : node.role ? "" : node.name;
            if (element.firstChild.nodeValue !== text) element.firstChild.nodeValue = text;
        }
    }
    for (const element of root.querySelectorAll("[data-id]"))
        if (!seen.has(element)) element.remove();
    // Qt's own bridge stays off: its button that turns it on is taken out of a screen reader's
    // reach (the canvas's windows each have one).
    const host = document.getElementById("qt-shadow-container");
    const shadow = host && host.shadowRoot;
    for (const button of shadow ? shadow.querySelectorAll(".qt-window-a11y-container > button") : [])
        if (!button.hidden) { button.hidden = true; button.tabIndex = -1; }
});

EM_JS(void, say, (const char* text), {
    Module.morvenalMirror.news.textContent = UTF8ToString(text);
});

// The element of the control with Qt's focus (id 0: none) is the active descendant of the
// element with the browser's focus, Qt's text field for input methods. Where the browser's focus
// is on Qt's canvas instead (as the window is shown, or after a click beside the controls), which
// is hidden from screen readers, it goes to that field, which takes the keys as the canvas does.
EM_JS(void, follow, (unsigned id), {
    Module.morvenalFocus = id >>> 0;
    if (!Module.morvenalFollow) {
        Module.morvenalFollow = () => {
            const field = [...document.body.children].find(e => e["data-qinputcontext"] !== undefined);
            if (!field) return;
            const focus = Module.morvenalFocus;
            if (focus && document.activeElement === document.getElementById("qt-shadow-container"))
                field.focus();
            const active = focus ? "morvenal-a11y-" + focus : "";
            if ((field.getAttribute("aria-activedescendant") || "") !== active) {
                if (active) field.setAttribute("aria-activedescendant", active);
                else field.removeAttribute("aria-activedescendant");
            }
        };
        document.addEventListener("focusin", Module.morvenalFollow);
    }
    Module.morvenalFollow();
});
// clang-format on

// The HTML element and ARIA role that stand for a control's accessible role.
struct Shape {
    QAccessible::Role role;
    const char* tag;
    const char* ariaRole;
};
constexpr Shape shapes[] = {
    {QAccessible::Window, "div", "group"},
    {QAccessible::Dialog, "div", "dialog"},
    {QAccessible::AlertMessage, "div", "alertdialog"},
    {QAccessible::StaticText, "div", ""},
    {QAccessible::Button, "button", ""},
    {QAccessible::EditableText, "input", ""},
};

QString idOf(QAccessibleInterface* iface) {
    return QString::number(QAccessible::uniqueId(iface));
}

class Mirror : public QObject {
  public:
    explicit Mirror(QApplication& app) : QObject(&app) {
        s_mirror = this;
        m_refresh.setSingleShot(true);
        m_refresh.setInterval(0);
        connect(&m_refresh, &QTimer::timeout, this, &Mirror::refresh);
        QAccessible::installUpdateHandler(&Mirror::updated);
        connect(&app, &QGuiApplication::focusObjectChanged, &m_refresh,
                qOverload<>(&QTimer::start));
    }

    static void act(QAccessible::Id id, const std::string& type, const std::string& value) {
        QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
        if (!iface || !iface->isValid())
            return;
        if (type == "click" && iface->role() == QAccessible::Button && iface->actionInterface())
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        else if (type == "input" && iface->role() == QAccessible::EditableText)
            iface->setText(QAccessible::Value, QString::fromStdString(value));
        s_mirror->m_refresh.start();
    }

  private:
    // Every change Qt tells of brings the mirror up to date once the events of the moment are
    // told; what Qt announces is said at once.
    static void updated(QAccessibleEvent* event) {
        if (!s_mirror)
            return;
        s_mirror->m_refresh.start();
        // (A message box says itself: it takes the focus, and a screen reader reads the alert
        // dialog that the focus comes into, its name and description, as on the desktop.)
        if (event->type() == QAccessible::Announcement)
            say(static_cast<QAccessibleAnnouncementEvent*>(event)->message().toUtf8().constData());
    }

    void refresh() {
        QJsonArray nodes;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowType() != Qt::ToolTip)
                add(nodes, QAccessible::queryAccessibleInterface(window), nullptr);
        mirror(QJsonDocument(nodes).toJson(QJsonDocument::Compact).constData());
        QAccessibleInterface* focus = nullptr;
        if (QWidget* widget = QApplication::focusWidget())
            focus = QAccessible::queryAccessibleInterface(widget);
        follow(focus ? QAccessible::uniqueId(focus) : 0);
    }

    void add(QJsonArray& nodes, QAccessibleInterface* iface, QAccessibleInterface* parent) {
        if (!iface || !iface->isValid())
            return;
        const QAccessible::State state = iface->state();
        const QAccessible::Role role = iface->role();
        Shape shape{role, "div", ""};
        for (const Shape& known : shapes)
            if (known.role == role)
                shape = known;
        if (role == QAccessible::EditableText && state.readOnly)
            shape = {role, "div", "textbox"};
        // Within the parent's place (a window's within the screen's).
        QRect rect = iface->rect();
        if (parent)
            rect.translate(-parent->rect().topLeft());
        else if (const QWindow* window = iface->window(); window && window->screen())
            rect.translate(-window->screen()->geometry().topLeft());
        nodes.append(QJsonObject{
            {u"id"_s, idOf(iface)},
            {u"parent"_s, parent ? idOf(parent) : QString()},
            {u"tag"_s, QLatin1String(shape.tag)},
            {u"role"_s, QLatin1String(shape.ariaRole)},
            {u"name"_s, iface->text(QAccessible::Name)},
            {u"description"_s, iface->text(QAccessible::Description)},
            {u"value"_s, iface->text(QAccessible::Value)},
            {u"readOnly"_s, bool(state.readOnly)},
            {u"multiLine"_s, bool(state.multiLine)},
            {u"hidden"_s, bool(state.invisible)},
            {u"rect"_s, QJsonArray{rect.left(), rect.top(), rect.width(), rect.height()}},
        });
        for (int i = 0; i < iface->childCount(); ++i)
            add(nodes, iface->child(i), iface);
    }

    static inline Mirror* s_mirror = nullptr; // Qt's update handler is a plain function
    QTimer m_refresh;
};

void act(unsigned id, std::string type, std::string value) {
    Mirror::act(id, type, value);
}

EMSCRIPTEN_BINDINGS(morvenal_screen_readers) {
    emscripten::function("morvenalAccessibleAction", &act);
}

} // namespace

void mirrorForScreenReaders(QApplication& app) {
    new Mirror(app);
}
#else
// Before Qt 6.8 the page is left as Qt makes it: with Debian 12's emscripten (3.1.6), which
// builds that page, its JavaScript optimizer fails on the mirror's code, for a reason not yet
// found.
void mirrorForScreenReaders(QApplication&) {}
#endif

} // namespace window

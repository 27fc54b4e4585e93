#include "window/accessible.h"

#include "window/form1.h"
#include "window/resultbox.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace window {
namespace {

// What the result box and the text boxes share: text a screen reader reads through Qt's text
// interface, without attributes of its own.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TextAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::EditableText) {}

    // All the text the widget holds.
    virtual QString wholeText() const = 0;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    using QAccessibleWidget::text; // both texts: the widget's and the text interface's
    QString text(int startOffset, int endOffset) const override {
        return wholeText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(wholeText().size()); }
    // No attributes, so one run covers all of the text. (Screen readers take a run's end for the
    // end of what they read: an empty run cuts the last character.)
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }
    void scrollToSubstring(int, int) override {}
};

// The result box: read-only text of several lines, with its caret and selection.
class ResultBoxAccessible : public TextAccessible {
  public:
    explicit ResultBoxAccessible(ResultBox* box) : TextAccessible(box) {}

    ResultBox* box() const { return static_cast<ResultBox*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    using TextAccessible::text;
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return box()->accessibleName();
        case QAccessible::Value:
            return box()->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The text: the report's lines joined by line feeds; one selection at most.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const bool any = selectionIndex == 0 && selectionCount() == 1;
        *startOffset = any ? box()->selectionStart() : 0;
        *endOffset = any ? box()->selectionEnd() : 0;
    }
    int selectionCount() const override {
        return box()->selectionStart() != box()->selectionEnd() ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override {
        box()->setSelection(startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            box()->setCursorPosition(box()->cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString wholeText() const override { return box()->text(); }

    // Where the box draws each character, on the screen.
    QRect characterRect(int offset) const override {
        const QRect rect = box()->characterRect(offset);
        return rect.isNull() ? rect : rect.translated(box()->mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->offsetAt(box()->mapFromGlobal(point));
    }
};

// A text box: Qt's own, but with attribute runs that cover its text.
class LineEditAccessible : public TextAccessible {
  public:
    explicit LineEditAccessible(QLineEdit* edit) : TextAccessible(edit) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    using TextAccessible::text;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value)
            edit()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const bool any = selectionIndex == 0 && edit()->hasSelectedText();
        *startOffset = any ? edit()->selectionStart() : 0;
        *endOffset = any ? edit()->selectionEnd() : 0;
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString wholeText() const override { return edit()->text(); }

    // Measured from the caret, in the middle of the rectangle the box gives input methods.
    QRect characterRect(int offset) const override {
        const QString text = edit()->text();
        if (offset < 0 || offset >= text.size())
            return QRect();
        const QFontMetrics metrics(edit()->font());
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int origin = caret.left() + caret.width() / 2 -
                           metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
        const int left = origin + metrics.horizontalAdvance(text.left(offset));
        const int right = origin + metrics.horizontalAdvance(text.left(offset + 1));
        const QRect rect(left, caret.top(), right - left, caret.height());
        return rect.translated(edit()->mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String(ResultBox::staticMetaObject.className()))
        return new ResultBoxAccessible(static_cast<ResultBox*>(object));
    if (className == QLatin1String(QLineEdit::staticMetaObject.className()))
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(factory);
}

} // namespace window

// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/accessible.h"

#include "window/form1.h"
#include "window/resultbox.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace window {
namespace {

// The offsets at which the text falls into pieces of `type`, from 0 to its length (one offset, 0,
// for an empty text), each further than the one before.
QList<int> bounds(const QString& text, QAccessible::TextBoundaryType type,
                  const QList<int>& lineStarts) {
    const int length = int(text.size());
    QList<int> found{0};
    const auto add = [&](int offset) {
        if (offset > found.back() && offset <= length)
            found << offset;
    };
    QTextBoundaryFinder::BoundaryType finderType = QTextBoundaryFinder::Grapheme;
    switch (type) {
    case QAccessible::CharBoundary:
        break;
    case QAccessible::WordBoundary:
        finderType = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        finderType = QTextBoundaryFinder::Sentence;
        break;
    case QAccessible::ParagraphBoundary: // the lines are the paragraphs: no line wraps
    case QAccessible::LineBoundary:
        for (const int start : lineStarts)
            add(start);
        add(length);
        return found;
    case QAccessible::NoBoundary:
        add(length);
        return found;
    }
    // Every boundary the finder reports, each further on, until it has none left (-1).
    QTextBoundaryFinder finder(finderType, text);
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary())
        add(int(at));
    add(length);
    return found;
}

// What the result box and the text boxes share: text a screen reader reads through Qt's text
// interface, without attributes of its own. Asked for the piece (character, word, sentence, line)
// before, at or after an offset, it answers at once from the pieces the whole text falls into:
// Qt's own answer loops for good at either end of some texts.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    // Both kinds of box get the editable text role, so whether the user can type is told by the
    // state, not the role.
    explicit TextAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::EditableText) {}

    // All the text the widget holds.
    virtual QString wholeText() const = 0;
    // Where each line of the text starts, as the widget lays it out.
    virtual QList<int> lineStarts() const { return {0}; }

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

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        return piece(offset, type, -1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return piece(offset, type, 0, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        return piece(offset, type, 1, startOffset, endOffset);
    }

  private:
    // The piece that holds `offset` (`step` 0), or the one before (-1) or after (1) it. The
    // pieces are those between the bounds, and an empty one at the end of the text: a character
    // or a line after a last line feed holds the end there; otherwise the last piece holds it.
    // Before the first piece and after the last stands an empty one at the start or the end.
    QString piece(int offset, QAccessible::TextBoundaryType type, int step, int* startOffset,
                  int* endOffset) const {
        const QString text = wholeText();
        const int length = int(text.size());
        const QList<int> starts = lineStarts();
        const QList<int> at = bounds(text, type, starts);
        const auto last = at.size() - 1; // the empty piece at the end
        offset = std::clamp(offset, 0, length);
        auto i = qsizetype(std::upper_bound(at.begin(), at.end(), offset) - at.begin()) - 1;
        const bool lines =
            type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
        const bool endHoldsEmpty =
            type == QAccessible::CharBoundary || (lines && starts.back() == length);
        if (i == last && i > 0 && !endHoldsEmpty)
            --i;
        if (step < 0)
            i = i == 0 ? -1 : i - 1;
        else if (step > 0)
            i = std::min(i + 1, last);
        *startOffset = i < 0 ? 0 : at[i];
        *endOffset = i < 0 ? 0 : at[std::min(i + 1, last)];
        return text.mid(*startOffset, *endOffset - *startOffset);
    }
};

// The result box: read-only text of several lines, with its caret and selection.
class ResultBoxAccessible : public TextAccessible {
  public:
    explicit ResultBoxAccessible(ResultBox* box) : TextAccessible(box) {}
    using TextAccessible::text; // the text's ranges, beside its name and value below

    ResultBox* box() const { return static_cast<ResultBox*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            // Returned as set, so a missing name stays empty and does not reach the base class's
            // fallbacks.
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
    // The report's lines, as the box draws them: one a line, never wrapped.
    QList<int> lineStarts() const override {
        QList<int> starts{0};
        const QStringList lines = box()->lines();
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            starts << starts.back() + int(lines[i].size()) + 1;
        return starts;
    }

    // Where the box draws each character, on the screen.
    QRect characterRect(int offset) const override {
        // The box answers in its own coordinates and screen readers expect the screen's. A null
        // rectangle is returned unmoved, so it still equals QRect().
        const QRect rect = box()->characterRect(offset);
        return rect.isNull() ? rect : rect.translated(box()->mapToGlobal(QPoint()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        return box()->offsetAt(box()->mapFromGlobal(point));
    }
};

// A text box: Qt's own, but with attribute runs that cover its text. Text that a screen reader
// or an on-screen keyboard puts in goes in as typed text does, through the box's length limit.
class LineEditAccessible : public TextAccessible, public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(QLineEdit* edit) : TextAccessible(edit) {}
    using TextAccessible::text; // the text's ranges, beside its name and value below

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return TextAccessible::interface_cast(type);
    }
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        edit()->setSelection(startOffset, endOffset - startOffset);
        if (edit()->hasSelectedText())
            edit()->del();
        edit()->insert(text);
    }

    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Read at each call, so a later change of the box's read-only setting is followed.
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }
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
        // Without a selection QLineEdit gives -1 as the start, which must not reach a screen
        // reader as an offset.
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
        // QLineEdit wants a length: offsets 2 to 5 become start 2, length 3.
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
        // The origin is where the text would start, found by going back from the caret, so it
        // follows the box's scrolling and may be negative. With 7-pixel characters, the caret's
        // middle at 31 and position 2, it is 31 - 14 = 17, and the character at offset 3 spans 38
        // to 45. Whole prefixes are measured so that kerning counts.
        const int origin = caret.left() + caret.width() / 2 -
                           metrics.horizontalAdvance(text.left(edit()->cursorPosition()));
        const int left = origin + metrics.horizontalAdvance(text.left(offset));
        const int right = origin + metrics.horizontalAdvance(text.left(offset + 1));
        const QRect rect(left, caret.top(), right - left, caret.height());
        return rect.translated(edit()->mapToGlobal(QPoint()));
    }
    // Tries the characters in turn. The point stays in screen coordinates because characterRect
    // already answers in them; a point beside the text gives -1.
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
};

// Qt asks with the object's own class name first, then with those of its base classes, so a class
// derived from QLineEdit is served too. Null means no match here and lets Qt go on. Qt takes
// ownership of the returned object.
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

// Qt keeps an interface once it has made one for an object, so this has to run before the first is
// asked for.
void installAccessibility() {
    QAccessible::installFactory(factory);
}

} // namespace window

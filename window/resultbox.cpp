// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/resultbox.h"

#include "window/fonts.h"
#include "window/formdescription.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace window {
namespace {

enum class Motion {
    PreviousChar,
    NextChar,
    PreviousWord,
    NextWord,
    PreviousLine,
    NextLine,
    LineStart,
    LineEnd,
    Start,
    End
};

// The keys that move the caret, and with Shift select, as the platform binds them.
struct Move {
    QKeySequence::StandardKey move, select;
    Motion motion;
};
constexpr Move moves[] = {
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousChar},
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextChar},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, Motion::PreviousWord},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, Motion::NextWord},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousLine},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextLine},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::LineStart},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::LineEnd},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::Start},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::End},
};

} // namespace

ResultBox::ResultBox(QWidget* parent)
    : QFrame(parent), m_copy(new QAction(QStringLiteral("复制"), this)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFont(reportFont());
    m_copy->setObjectName(QStringLiteral("copy"));
    m_copy->setShortcut(QKeySequence::Copy);
    // The shortcut fires only while this box itself has the focus, so Ctrl+C in another control is
    // not taken from it.
    m_copy->setShortcutContext(Qt::WidgetShortcut);
    connect(m_copy, &QAction::triggered, this, &ResultBox::copy);
    addAction(m_copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setAccessibleName(QStringLiteral("计算结果"));
    m_copy->setEnabled(false);
}

int ResultBox::linePitch() const {
    return pixels(reportLineTwips);
}

// Measured at the first call and then kept, so the font has to be set before that; a bottom above
// the top marks ink not yet measured.
int ResultBox::baseline() const {
    // The ink of a glyph that fills the ideographic em box stands for every line's.
    if (m_ink.bottom < m_ink.top)
        m_ink = inkOf(font(), QStringLiteral("国"));
    return centredBaseline(m_ink, linePitch());
}

void ResultBox::clear() {
    m_lines.clear();
    m_cursor = m_anchor = 0;
    // Screen readers hear at once that the old report went, while the focus is still where the
    // calculation was asked for: one told so in the box takes a selected report removed for
    // "selection deleted". The new report, the same one too, is told as inserted once it is
    // written, so that every calculation is read out.
    if (!m_announcedText.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, 0, m_announcedText);
        m_announcedText.clear();
        QAccessible::updateAccessibility(&event);
    }
    changed();
}

// Lines are only appended, so the caret and anchor offsets already held stay valid.
void ResultBox::writeLine(std::string_view text) {
    m_lines << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    changed();
}

// Offsets run from 0 to the text's length inclusive, the last being the place after the final
// character. Clamping here lets callers overshoot: Left at offset 0 asks for -1 and stays at 0.
void ResultBox::setSelection(int anchor, int cursor) {
    const int size = int(text().size());
    m_anchor = std::clamp(anchor, 0, size);
    m_cursor = std::clamp(cursor, 0, size);
    changed();
}

QString ResultBox::selectedText() const {
    return text().mid(selectionStart(), selectionEnd() - selectionStart());
}

void ResultBox::changed() {
    m_copy->setEnabled(!m_lines.isEmpty());
    update();
    // A calculation clears the box and writes five lines; screen readers hear of it once, when
    // it is over.
    if (!m_announcing) {
        m_announcing = true;
        QTimer::singleShot(0, this, &ResultBox::announce);
    }
}

void ResultBox::announce() {
    // Lowered before any event is sent, so that a change made in response to one queues another
    // announcement.
    m_announcing = false;
    const QString now = text();
    // Compared with what was last told, not with each step between: a box cleared and refilled
    // with the same report counts as unchanged.
    if (now != m_announcedText) {
        QAccessibleTextUpdateEvent event(this, 0, m_announcedText, now);
        event.setCursorPosition(m_cursor);
        m_announcedText = now;
        QAccessible::updateAccessibility(&event);
    }
    if (m_cursor != m_announcedCursor) {
        QAccessibleTextCursorEvent event(this, m_cursor);
        QAccessible::updateAccessibility(&event);
    }
    const bool selected = m_anchor != m_cursor;
    const bool wasSelected = m_announcedAnchor != m_announcedCursor;
    // A selection that has just vanished is told too: going from 0-10 to a caret at 4 sends 4-4. A
    // caret moving with nothing selected before or after sends no selection event, nor does
    // swapping anchor and caret over the same ends.
    if ((selected || wasSelected) &&
        (selectionStart() != std::min(m_announcedAnchor, m_announcedCursor) ||
         selectionEnd() != std::max(m_announcedAnchor, m_announcedCursor))) {
        QAccessibleTextSelectionEvent event(this, selectionStart(), selectionEnd());
        event.setCursorPosition(m_cursor);
        QAccessible::updateAccessibility(&event);
    }
    m_announcedCursor = m_cursor;
    m_announcedAnchor = m_anchor;
}

void ResultBox::copy() const {
    if (m_lines.isEmpty())
        return;
    const QString selected = selectedText();
    QGuiApplication::clipboard()->setText(selected.isEmpty() ? text() : selected);
}

// Each line takes its length plus one for its line feed, and an offset equal to the length stays
// on that line, at its end. With the lines "ab", "" and "c", offset 2 gives {0, 2}, 3 gives {1, 0}
// and 4 gives {2, 0}. The last line takes whatever remains, so callers check the range.
ResultBox::Position ResultBox::positionOf(int offset) const {
    int line = 0;
    while (line + 1 < m_lines.size() && offset > m_lines[line].size()) {
        offset -= int(m_lines[line].size()) + 1;
        ++line;
    }
    return {line, offset};
}

int ResultBox::offsetOf(int line, int column) const {
    int offset = column;
    for (int i = 0; i < line; ++i)
        offset += int(m_lines[i].size()) + 1;
    return offset;
}

int ResultBox::wordStart(int line, int column, int step) const {
    // As a text box moves by word: Qt's text layout of the line, in the box's font.
    QTextLayout layout(m_lines.value(line), font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return step < 0 ? layout.previousCursorPosition(column, QTextLayout::SkipWords)
                    : layout.nextCursorPosition(column, QTextLayout::SkipWords);
}

QPoint ResultBox::lineOrigin(int line) const {
    return textArea().topLeft() + QPoint(0, line * linePitch());
}

QRect ResultBox::characterRect(int offset) const {
    if (offset < 0 || offset > text().size())
        return QRect();
    const auto [line, column] = positionOf(offset);
    // value() gives an empty string when there are no lines, so offset 0 of an empty box still has
    // a rectangle, and the caret a place to stand.
    const QString shown = m_lines.value(line);
    // From where the line's text up to the character ends to where it ends with the character.
    const QFontMetrics metrics(font());
    const int left = metrics.horizontalAdvance(shown.left(column));
    const int right =
        metrics.horizontalAdvance(shown.left(std::min(column + 1, int(shown.size()))));
    return QRect(lineOrigin(line) + QPoint(left, 0), QSize(right - left, linePitch()));
}

// Line feeds have rectangles of no width, which contain no point, so a point to the right of a
// line's text gives -1.
int ResultBox::offsetAt(QPoint point) const {
    for (int offset = 0; offset < text().size(); ++offset)
        if (characterRect(offset).contains(point))
            return offset;
    return -1;
}

int ResultBox::offsetNear(QPoint point) const {
    if (m_lines.isEmpty())
        return 0;
    const int line =
        std::clamp((point.y() - lineOrigin(0).y()) / linePitch(), 0, int(m_lines.size()) - 1);
    int best = offsetOf(line, 0);
    // The column past the last character is tried too, so a point beyond the text gives the line's
    // end. A tie keeps the earlier offset: between left edges at 10 and 20, x = 15 gives the first
    // and x = 16 the second.
    for (int column = 1; column <= m_lines[line].size(); ++column) {
        const int offset = offsetOf(line, column);
        if (std::abs(characterRect(offset).left() - point.x()) <
            std::abs(characterRect(best).left() - point.x()))
            best = offset;
    }
    return best;
}

void ResultBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        setSelection(0, int(text().size()));
        return;
    }
    for (const Move& move : moves) {
        const bool selecting = event->matches(move.select);
        if (!selecting && !event->matches(move.move))
            continue;
        const auto [line, column] = positionOf(m_cursor);
        const int lineEnd = int(m_lines.value(line).size());
        const QRect caret = characterRect(m_cursor);
        int target = m_cursor;
        switch (move.motion) {
        case Motion::PreviousChar:
            target = m_cursor - 1;
            break;
        case Motion::NextChar:
            target = m_cursor + 1;
            break;
        case Motion::PreviousWord: // from a line's start, to the end of the one before
            target = column > 0 ? offsetOf(line, wordStart(line, column, -1)) : m_cursor - 1;
            break;
        case Motion::NextWord: // from a line's end, to the start of the next one
            target = column < lineEnd ? offsetOf(line, wordStart(line, column, 1)) : m_cursor + 1;
            break;
        case Motion::PreviousLine:
            if (line > 0)
                target = offsetNear(caret.topLeft() - QPoint(0, linePitch()));
            break;
        case Motion::NextLine:
            if (line + 1 < m_lines.size())
                target = offsetNear(caret.topLeft() + QPoint(0, linePitch()));
            break;
        case Motion::LineStart:
            target = offsetOf(line, 0);
            break;
        case Motion::LineEnd:
            target = offsetOf(line, lineEnd);
            break;
        case Motion::Start:
            target = 0;
            break;
        case Motion::End:
            target = int(text().size());
            break;
        }
        setSelection(selecting ? m_anchor : target, target);
        return;
    }
    QFrame::keyPressEvent(event);
}

void ResultBox::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    // Other buttons leave the selection alone, so the context menu can still copy it.
    if (event->button() != Qt::LeftButton)
        return;
    const int offset = offsetNear(event->position().toPoint());
    setSelection(event->modifiers() & Qt::ShiftModifier ? m_anchor : offset, offset);
}

void ResultBox::mouseMoveEvent(QMouseEvent* event) {
    QFrame::mouseMoveEvent(event);
    // A move event names no button of its own; buttons() tells which are held during the drag.
    if (event->buttons() & Qt::LeftButton)
        setSelection(m_anchor, offsetNear(event->position().toPoint()));
}

void ResultBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = textArea();
    painter.setClipRect(area); // lines do not wrap; what runs past the edges is cut off
    for (int line = 0; line < m_lines.size(); ++line)
        painter.drawText(lineOrigin(line) + QPoint(0, baseline()), m_lines[line]);
    if (hasFocus()) {
        // The selection: the highlight behind each line's selected part, and the line drawn
        // again over it in the highlight's colour, clipped to it, so that every glyph stands
        // where it stood.
        const int start = selectionStart();
        const int end = selectionEnd();
        painter.setPen(palette().color(QPalette::HighlightedText));
        for (int line = 0; start < end && line < m_lines.size(); ++line) {
            const int first = std::max(start, offsetOf(line, 0));
            const int last = std::min(end, offsetOf(line, int(m_lines[line].size())));
            if (first >= last)
                continue;
            // A QRect made from two corners includes both, so the right one steps back a pixel to
            // keep off the character after the selection.
            const QRect highlight(characterRect(first).topLeft(),
                                  characterRect(last).bottomLeft() - QPoint(1, 0));
            painter.setClipRect(highlight & area);
            painter.fillRect(highlight, palette().color(QPalette::Highlight));
            painter.drawText(lineOrigin(line) + QPoint(0, baseline()), m_lines[line]);
        }
        // The caret, a line pitch high, where the next character would be drawn.
        painter.setClipRect(area);
        const QRect caret = characterRect(m_cursor);
        // The width is fixed at one pixel because the rectangle at a line's end has none.
        painter.fillRect(QRect(caret.topLeft(), QSize(1, caret.height())),
                         palette().color(QPalette::Text));
        // The platform's focus indication, just inside the frame, so that a keyboard user sees
        // where Ctrl+C and the menu key act.
        painter.setClipping(false);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Set after initFrom(), which fills in the whole widget's rectangle.
        option.rect = innerArea();
        option.backgroundColor = palette().color(backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace window

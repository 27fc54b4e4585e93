// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/report.h"
#include "window/fonts.h"

#include <QAction>
#include <QFrame>
#include <QStringList>

#include <algorithm>

namespace window {

// The result box: draws the report line by line and keeps the lines, so the report survives being
// covered, minimised and restored. While it has the focus it shows a caret that the arrows, Home
// and End move by character and line, Ctrl+Left and Ctrl+Right by word as in a text box, Ctrl+Home
// and Ctrl+End to either end of the report, and with Shift select; Ctrl+C or the context menu's
// "复制" copies the selection, or the whole report when nothing is selected. Screen readers read it
// as text (window/accessible.h) and hear when the text, the caret or the selection change.
class ResultBox : public QFrame, public calc::ReportSurface {
    Q_OBJECT
  public:
    explicit ResultBox(QWidget* parent = nullptr);

    void clear() override;
    void writeLine(std::string_view text) override;

    QStringList lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    int linePitch() const;
    // Where the baseline of each line stands below the top of its band of the pitch.
    int baseline() const;
    // The box inside a border of one pixel, whatever width the style gives its frame (some give
    // four, which would cut the fifth line): where the focus shows. The lines are drawn from one
    // pixel further in on the left.
    QRect innerArea() const { return rect().adjusted(1, 1, -1, -1); }
    QRect textArea() const { return innerArea().adjusted(1, 0, 0, 0); }
    void copy() const;

    // The caret and the selection, as offsets into text(): the selection runs from the anchor to
    // the caret, and is empty when the two meet.
    int cursorPosition() const { return m_cursor; }
    int anchor() const { return m_anchor; }
    int selectionStart() const { return std::min(m_anchor, m_cursor); }
    int selectionEnd() const { return std::max(m_anchor, m_cursor); }
    void setSelection(int anchor, int cursor);
    void setCursorPosition(int offset) { setSelection(offset, offset); }
    QString selectedText() const;

    // Where the character at `offset` is drawn, in the box's coordinates: as wide as its advance
    // and a line pitch high; the offset past the end of a line gives an empty rectangle there.
    // A null rectangle for an offset outside the text.
    QRect characterRect(int offset) const;
    // The offset of the character drawn at `point` (the box's coordinates), or -1 where none is.
    int offsetAt(QPoint point) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    struct Position {
        int line, column;
    };
    Position positionOf(int offset) const;
    int offsetOf(int line, int column) const;
    // The character boundary nearest to `point` on the line whose band holds it, or on the first
    // or last line above or below them.
    int offsetNear(QPoint point) const;
    // Where the word after (`step` 1) or before (-1) `column` of `line` starts.
    int wordStart(int line, int column, int step) const;
    // The left edge of a line's text and the top of its band, in the box's coordinates.
    QPoint lineOrigin(int line) const;
    void changed();
    void announce();

    QStringList m_lines;
    int m_cursor = 0;
    int m_anchor = 0;
    // What screen readers were last told of: the text, the caret, the selection.
    QString m_announcedText;
    int m_announcedCursor = 0;
    int m_announcedAnchor = 0;
    mutable Ink m_ink{0, -1};
    bool m_announcing = false;
    QAction* m_copy; // "复制": Ctrl+C while the box has the focus, and the context menu
};

} // namespace window

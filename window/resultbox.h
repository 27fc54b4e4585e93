#pragma once

#include "calc/report.h"
#include "window/fonts.h"

#include <QAction>
#include <QFrame>
#include <QStringList>

namespace window {

// The result box: draws the report line by line and keeps the lines, so the report survives being
// covered, minimised and restored. Ctrl+C or the context menu's "复制" copies it as text. It shows
// the focus, and screen readers read it as text (window/accessible.h) and hear when it changes.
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

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void changed();
    void announce();

    QStringList m_lines;
    QString m_announced; // the text screen readers were last told of
    mutable Ink m_ink{0, -1};
    bool m_announcing = false;
    QAction* m_copy; // "复制": Ctrl+C while the box has the focus, and the context menu
};

} // namespace window

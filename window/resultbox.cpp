#include "window/resultbox.h"

#include "window/fonts.h"
#include "window/formdescription.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace window {

ResultBox::ResultBox(QWidget* parent)
    : QFrame(parent), m_copy(new QAction(QStringLiteral("复制"), this)) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFont(reportFont());
    m_copy->setObjectName(QStringLiteral("copy"));
    m_copy->setShortcut(QKeySequence::Copy);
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

int ResultBox::baseline() const {
    // The ink of a glyph that fills the ideographic em box stands for every line's.
    if (m_ink.bottom < m_ink.top)
        m_ink = inkOf(font(), QStringLiteral("国"));
    return centredBaseline(m_ink, linePitch());
}

void ResultBox::clear() {
    m_lines.clear();
    changed();
}

void ResultBox::writeLine(std::string_view text) {
    m_lines << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    changed();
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
    m_announcing = false;
    const QString now = text();
    if (now == m_announced)
        return;
    QAccessibleTextUpdateEvent event(this, 0, m_announced, now);
    m_announced = now;
    QAccessible::updateAccessibility(&event);
}

void ResultBox::copy() const {
    if (!m_lines.isEmpty())
        QGuiApplication::clipboard()->setText(text());
}

void ResultBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = textArea();
    painter.setClipRect(area); // lines do not wrap; what runs past the edges is cut off
    QPoint position(area.left(), area.top() + baseline());
    for (const QString& text : m_lines) {
        painter.drawText(position, text);
        position.ry() += linePitch();
    }
    if (hasFocus()) {
        // The platform's focus indication, just inside the frame, so that a keyboard user sees
        // where Ctrl+C and the menu key act.
        painter.setClipping(false);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = innerArea();
        option.backgroundColor = palette().color(backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace window

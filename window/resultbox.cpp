#include "window/resultbox.h"

#include "window/fonts.h"
#include "window/formdescription.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace window {
namespace {
const QString emptyName = QStringLiteral("计算结果");
}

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
    changed();
}

int ResultBox::linePitch() const {
    return pixels(reportLineTwips);
}

int ResultBox::baseline() const {
    return centredBaseline(fontMetrics(), linePitch());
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
    setAccessibleName(m_lines.isEmpty() ? emptyName : text());
    m_copy->setEnabled(!m_lines.isEmpty());
    update();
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
}

} // namespace window

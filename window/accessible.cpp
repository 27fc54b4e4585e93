#include "window/accessible.h"

#include "window/form1.h"
#include "window/resultbox.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

namespace window {
namespace {

class ResultBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit ResultBoxAccessible(ResultBox* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    ResultBox* box() const { return static_cast<ResultBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }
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

    // The text: the report's lines joined by line feeds. Nothing can be selected or edited.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return QString();
    }
    void scrollToSubstring(int, int) override {}

    // Where each character is drawn, on the screen.
    QRect characterRect(int offset) const override {
        const QStringList lines = box()->lines();
        int line = 0;
        while (line < lines.size() && offset > lines[line].size()) {
            offset -= int(lines[line].size()) + 1;
            ++line;
        }
        if (line >= lines.size() || offset < 0)
            return QRect();
        const QFontMetrics metrics(box()->font());
        const QString& text = lines[line];
        const QRect area = box()->textArea();
        const QPoint topLeft(area.left() + metrics.horizontalAdvance(text.left(offset)),
                             area.top() + line * box()->linePitch());
        const int width = offset < text.size() ? metrics.horizontalAdvance(text[offset]) : 0;
        return QRect(box()->mapToGlobal(topLeft), QSize(width, box()->linePitch()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QStringList lines = box()->lines();
        const QRect area = box()->textArea();
        const QPoint local = box()->mapFromGlobal(point) - area.topLeft();
        if (local.y() < 0 || local.x() < 0)
            return -1;
        const int line = local.y() / box()->linePitch();
        if (line >= lines.size())
            return -1;
        const QFontMetrics metrics(box()->font());
        int offset = 0;
        for (int i = 0; i < line; ++i)
            offset += int(lines[i].size()) + 1;
        for (qsizetype c = 0; c < lines[line].size(); ++c)
            if (metrics.horizontalAdvance(lines[line].left(c + 1)) > local.x())
                return offset + int(c);
        return -1;
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    if (className == QLatin1String(ResultBox::staticMetaObject.className()))
        return new ResultBoxAccessible(static_cast<ResultBox*>(object));
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility() {
    QAccessible::installFactory(factory);
}

} // namespace window

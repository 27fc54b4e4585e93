#include "window/form1.h"

#include "calc/leadingnumber.h"

#include "window/fonts.h"
#include "window/formdescription.h"
#include "window/label.h"
#include "window/platform.h"
#include "window/resultbox.h"
#include "window/statusbar.h"

#include "resources/morvenal16.xpm"
#include "resources/morvenal32.xpm"

#include <QAccessible>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace window {
namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Shows full-width forms, as Chinese input methods type them, in their ASCII forms as they are
// typed or pasted, so that three of them fit a box. The conversion reads both alike; nothing is
// refused, and the length, and so the cursor, stays as it was.
class NarrowForms : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (QChar& c : input)
            c = QChar(static_cast<char16_t>(calc::narrowForm(c.unicode())));
        return Acceptable;
    }
};

// A text box whose text stands at most one pixel inside its edges, as Fusion places it, whatever
// frame the style draws: the boxes are just wide enough for three characters, and a style with a
// wider frame (the Windows style's two pixels, Adwaita's three) would scroll the first one out of
// sight. The style still draws its frame.
class TextBox : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        fitTextArea();
        QLineEdit::resizeEvent(event);
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::StyleChange)
            fitTextArea();
        QLineEdit::changeEvent(event);
    }

  private:
    void fitTextArea() {
        static constexpr int widestInset = 1;
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        const int left = std::min(0, widestInset - contents.left());
        const int right = std::min(0, widestInset - (width() - 1 - contents.right()));
        if (textMargins().left() != left || textMargins().right() != right)
            setTextMargins(left, 0, right, 0);
    }
};

QWidget* makeControl(const ControlDescription& control, QWidget* parent) {
    switch (control.kind) {
    case Kind::Label: {
        auto* label = new Label(text(control.text), parent);
        label->setAutoFillBackground(true);
        return label;
    }
    case Kind::TextBox: {
        auto* box = new TextBox(text(control.text), parent);
        box->setMaxLength(control.maxLength);
        box->setValidator(new NarrowForms(box));
        box->setFont(textBoxFont());
        return box;
    }
    case Kind::Button: {
        auto* button = new QPushButton(text(control.text), parent);
        button->setAutoDefault(false);
        return button;
    }
    case Kind::ResultBox:
        return new ResultBox(parent);
    case Kind::StatusBar:
        return new StatusBar(pixels(control.rect.height), parent);
    }
    return nullptr;
}

// The pixel art at its own sizes, and at whole multiples of them, enlarged without smoothing, for
// larger and high-DPI title bars and task bars: 16, 32, 48 (16 × 3), 64 and 96 (32 × 2, × 3).
QIcon programIcon() {
    const QPixmap small(morvenal16_xpm);
    const QPixmap large(morvenal32_xpm);
    QIcon icon;
    for (const auto& [art, times] :
         {std::pair{small, 1}, {large, 1}, {small, 3}, {large, 2}, {large, 3}})
        icon.addPixmap(
            art.scaled(art.size() * times, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return icon;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_messageBox(showWarning) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(text(window::windowTitle));
    setWindowIcon(programIcon());
    setFixedSize(pixels(clientWidth), pixels(clientHeight));

    std::map<int, QWidget*> tabOrder;
    for (const ControlDescription& control : controls) {
        QWidget* widget = makeControl(control, this);
        m_controls[std::size_t(control.role)] = widget;
        widget->setObjectName(text(control.name));
        widget->setGeometry(pixels(control.rect.left), pixels(control.rect.top),
                            pixels(control.rect.width), pixels(control.rect.height));
        if (*control.toolTip)
            widget->setToolTip(text(control.toolTip));
        if (control.labelFont)
            widget->setFont(labelFont());
        if (widget->focusPolicy() != Qt::NoFocus)
            tabOrder[control.tabIndex] = widget;
    }
    // The labels' texts set on one baseline, that of their ink together centred in a label:
    // one drawing measures them all.
    QString labelTexts;
    for (const ControlDescription& row : controls)
        if (row.kind == Kind::Label)
            labelTexts += text(row.text);
    const Ink labelInk = inkOf(labelFont(), labelTexts);
    for (const ControlDescription& row : controls)
        if (row.kind == Kind::Label)
            control<Label>(row.role)->setBaseline(
                centredBaseline(labelInk, pixels(row.rect.height)));

    QWidget* previous = nullptr;
    for (const auto& [index, widget] : tabOrder) {
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    if (!tabOrder.empty())
        tabOrder.begin()->second->setFocus();

    // Screen readers say a box's label, its value, then its unit and what its tooltip asks for.
    for (const Naming& naming : namings) {
        QWidget* box = control(naming.box);
        control<QLabel>(naming.label)->setBuddy(box);
        box->setAccessibleDescription(control<QLabel>(naming.unit)->text() + QLatin1Char(' ') +
                                      box->toolTip());
    }

    m_diameter = control<QLineEdit>(Role::Diameter);
    m_height = control<QLineEdit>(Role::Height);
    m_count = control<QLineEdit>(Role::Count);
    m_button = control<QPushButton>(Role::Calculate);
    m_result = control<ResultBox>(Role::Result);
    connect(m_button, &QPushButton::clicked, this, &Form1::calculate);
    m_button->installEventFilter(this);

    // Centred on the screen it starts on.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect client(QPoint(), size());
        client.moveCenter(screen->availableGeometry().center());
        setGeometry(client);
    }
}

void Form1::calculate() {
    const std::string diameter = m_diameter->text().toStdString();
    const std::string height = m_height->text().toStdString();
    const std::string count = m_count->text().toStdString();
    try {
        calc::calculate({diameter, height, count}, m_values, *m_result);
        if (QAccessible::isActive()) {
            // A screen reader reads the report as it comes: it is written into the focused box,
            // selected, as text that arrives selected is read out (the caret stays at its start).
            m_result->setFocus(Qt::OtherFocusReason);
            m_result->setSelection(int(m_result->text().size()), 0);
        }
    } catch (const calc::FlowError& error) {
        m_messageBox(this, windowTitle(), QString::fromUtf8(error.what()));
        m_height->setFocus(Qt::OtherFocusReason);
        m_height->selectAll();
    }
}

// Enter presses the button while it has the focus, as Space does; nowhere else does it calculate.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_button && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace window

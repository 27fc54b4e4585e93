// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/form1.h"

#include "calc/leadingnumber.h"

#include "window/application.h"
#include "window/fonts.h"
#include "window/formdescription.h"
#include "window/label.h"
#include "window/platform.h"
#include "window/resultbox.h"
#include "window/statusbar.h"

#include "resources/morvenal16.xpm"
#include "resources/morvenal32.xpm"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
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

// How many characters `text` holds: a surrogate pair is one.
qsizetype characters(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return count;
}

// Characters that draw nothing in a box, though the conversion sees them: "\u200B5" shows "5"
// and reads 0. The control and format characters, the line and paragraph separators, and the
// rest of Unicode's default-ignorable code points (the grapheme joiner, Hangul fillers,
// variation selectors and those kept for more of them).
constexpr std::pair<char32_t, char32_t> ignorable[] = {
    {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2060, 0x206F},
    {0x3164, 0x3164}, {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0xE0000, 0xE0FFF},
};

bool drawsNothing(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return std::any_of(std::begin(ignorable), std::end(ignorable),
                           [c](auto range) { return c >= range.first && c <= range.second; });
    }
}

// What a box shows is what the conversion reads. Full-width forms, as Chinese input methods type
// them, show in their ASCII forms, so that three of them fit a box (the conversion reads both
// alike), and every other blank (a no-break space) is a blank; the length stays as it was.
QString shown(QString text) {
    for (QChar& c : text) {
        c = QChar(static_cast<char16_t>(calc::narrowForm(c.unicode())));
        if (c.category() == QChar::Separator_Space)
            c = u' ';
    }
    return text;
}

// What of `inserted` goes into a box with room for `room` more characters: none that draws
// nothing, and of more than fit, as much as fits, as QLineEdit's own limit does, but counted in
// characters, never half of a pair (QLineEdit counts UTF-16 units). Where `keptUpTo` is given, it
// is set to how many units of what goes in come from the first `upTo` units of `inserted`.
QString taken(QStringView inserted, qsizetype room, qsizetype upTo = 0,
              qsizetype* keptUpTo = nullptr) {
    QString kept;
    for (qsizetype i = 0; i < inserted.size();) {
        const bool pair = inserted[i].isHighSurrogate() && i + 1 < inserted.size() &&
                          inserted[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        const char32_t c =
            pair ? QChar::surrogateToUcs4(inserted[i], inserted[i + 1]) : inserted[i].unicode();
        if (room > 0 && !QChar::isSurrogate(c) && !drawsNothing(c)) {
            kept += inserted.mid(i, units);
            --room;
        }
        i += units;
        if (keptUpTo && i <= upTo)
            *keptUpTo = kept.size();
    }
    return kept;
}

// The text a box holds, however it changes (typed, pasted, committed by an input method, set by
// the program or a screen reader): shown() and at most `limit` characters, what went in taken().
// A change is found as what the text holds between the start and the end it shares with the text
// before; the cursor stays after what of it went in.
class BoxInput : public QValidator {
  public:
    BoxInput(QLineEdit* box, int limit) : QValidator(box), m_limit(limit), m_before(box->text()) {}

    State validate(QString& input, int& pos) const override {
        input = shown(input);
        const qsizetype most = std::min(input.size(), m_before.size());
        qsizetype head = 0;
        while (head < most && input[head] == m_before[head])
            ++head;
        if (head > 0 && input[head - 1].isHighSurrogate())
            --head;
        qsizetype tail = 0;
        while (tail < most - head &&
               input[input.size() - 1 - tail] == m_before[m_before.size() - 1 - tail])
            ++tail;
        if (tail > 0 && input[input.size() - tail].isLowSurrogate())
            --tail;
        const QStringView inserted = QStringView(input).mid(head, input.size() - head - tail);
        qsizetype keptBeforePos = 0; // of what went in, the units before the cursor
        const QString kept = taken(inserted, m_limit - characters(input) + characters(inserted),
                                   pos - head, &keptBeforePos);
        if (pos >= head + inserted.size())
            pos -= int(inserted.size() - kept.size());
        else if (pos > head)
            pos = int(head + keptBeforePos);
        input = input.left(head) + kept + input.right(tail);
        m_before = input;
        return Acceptable;
    }

  private:
    int m_limit;
    mutable QString m_before; // the text as it was last taken
};

// Has a screen reader say `text` of `source`, once the events posted so far have been told
// (Qt 6.8 on: before it, Qt has no announcement).
void announce([[maybe_unused]] QObject* source, [[maybe_unused]] const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QTimer::singleShot(0, source, [source, text] {
        QAccessibleAnnouncementEvent event(source, text);
        QAccessible::updateAccessibility(&event);
    });
#endif
}

// A text box. Text goes in fitted to what the box takes (shown() and taken()) before Qt inserts it,
// whether it is typed, committed by an input method or pasted (by key, from the context menu,
// or the X selection by the middle button), so that screen readers hear of what went in, as
// typed or pasted, and of nothing else: had Qt inserted it whole, they would hear a refused
// fourth character as typed, or the whole of what was pasted, before the box set it right.
// (Text that comes another way, set by the program, dropped, or put in by a screen reader, the
// box sets right as it comes.)
//
// Its text stands at most one pixel inside its edges, as Fusion places it, whatever frame the
// style draws: the boxes are just wide enough for three characters, and a style with a wider
// frame (the Windows style's two pixels, Adwaita's three) would scroll the first one out of
// sight. The style still draws its frame.
class TextBox : public QLineEdit {
  public:
    TextBox(const QString& text, int limit, QWidget* parent)
        : QLineEdit(text, parent), m_limit(limit) {
        setValidator(new BoxInput(this, limit));
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            pasteFitting(QClipboard::Clipboard);
            return;
        }
        // Text that Qt would type: not a control character, not with Ctrl.
        const QString text = event->text();
        if (!text.isEmpty() && text[0].category() != QChar::Other_Control &&
            !(event->modifiers() & Qt::ControlModifier)) {
            const QString fitted = fitting(text);
            if (fitted != text) {
                QKeyEvent typed(event->type(), event->key(), event->modifiers(),
                                event->nativeScanCode(), event->nativeVirtualKey(),
                                event->nativeModifiers(), fitted, event->isAutoRepeat(),
                                static_cast<quint16>(event->count()));
                QLineEdit::keyPressEvent(&typed);
                event->setAccepted(typed.isAccepted());
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString fitted = fitting(event->commitString());
        if (fitted == event->commitString()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent committed(event->preeditString(), event->attributes());
        committed.setCommitString(fitted, event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&committed);
        event->setAccepted(committed.isAccepted());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            pasteFitting(QClipboard::Selection);
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Qt's paste item, named as Qt names it, with or without its key beside it.
        const QString pasteItem = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions())
            if (action->text().section(u'\t', 0, 0) == pasteItem) {
                disconnect(action, &QAction::triggered, this, nullptr);
                connect(action, &QAction::triggered, this,
                        [this] { pasteFitting(QClipboard::Clipboard); });
            }
        menu->popup(event->globalPos());
    }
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
    // What of `text` goes in at the cursor, in place of the selection.
    QString fitting(const QString& text) const {
        return taken(shown(text), m_limit - characters(this->text()) + characters(selectedText()));
    }
    // As QLineEdit pastes, but what fits, and as the whole text: screen readers read out what
    // the box then holds (Orca 43 from Qt 6.4's change of the text; Orca 48 reads Qt 6.8's as
    // nothing, and hears it announced).
    void pasteFitting(QClipboard::Mode mode) {
        const QString pasted = QGuiApplication::clipboard()->text(mode);
        if (isReadOnly() || (pasted.isEmpty() && !hasSelectedText()))
            return;
        const QString fitted = fitting(pasted);
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const QString now = text().replace(start, selectedText().size(), fitted);
        selectAll();
        insert(now);
        setCursorPosition(start + int(fitted.size()));
        announce(this, now);
    }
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

    int m_limit;
};

QWidget* makeControl(const ControlDescription& control, QWidget* parent) {
    switch (control.kind) {
    case Kind::Label: {
        auto* label = new Label(text(control.text), parent);
        label->setAutoFillBackground(true);
        return label;
    }
    case Kind::TextBox: {
        // Qt's line edit lays its text out as it is made, in the application's font and then in
        // the form's (QWidgetLineControl's constructor, QLineEditPrivate::init), before it is
        // given its own: made while both are the box's, it builds no font engine for a face and
        // size that nothing draws with. QGuiApplication's font alone is swapped, so that the
        // fonts set for classes (the tooltips') stay as they are.
        const QFont applicationFont = QGuiApplication::font();
        QGuiApplication::setFont(textBoxFont());
        auto* box = new TextBox(text(control.text), control.maxLength, parent);
        QGuiApplication::setFont(applicationFont);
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
    // The form draws no text, and every control that does is given its own font; but the text
    // boxes and the status bar measure text in the font they inherit as they are made. The
    // boxes' face, which they load first, is the form's, so that no font engine is built at
    // start-up for a face and size that nothing draws with (each costs about 2 M instructions).
    // Windows (the message box, menus, tooltips) take the application's font, not the form's.
    setFont(textBoxFont());

    std::map<int, QWidget*> tabOrder;
    for (const ControlDescription& control : controls) {
        QWidget* widget = makeControl(control, this);
        m_controls[std::size_t(control.role)] = widget;
        widget->setObjectName(text(control.name));
        if (*control.toolTip)
            widget->setToolTip(text(control.toolTip));
        if (control.labelFont)
            widget->setFont(labelFont());
        if (widget->focusPolicy() != Qt::NoFocus)
            tabOrder[control.tabIndex] = widget;
    }
    placeControls();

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
    if (!tabOrder.empty()) {
        m_firstFocus = tabOrder.begin()->second;
        m_firstFocus->setFocus();
    }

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

    // Centred on the screen it starts on. Where it is larger than the screen's available area,
    // its frame starts at that area's edge instead, so that the title bar and the controls from
    // the top left on stay in reach.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        QRect client(QPoint(), size());
        client.moveCenter(available.center());
        const bool fitsAcross = client.left() >= available.left();
        const bool fitsDown = client.top() >= available.top();
        if (fitsAcross && fitsDown)
            setGeometry(client);
        else
            move(fitsAcross ? client.left() : available.left(),
                 fitsDown ? client.top() : available.top());
    }
}

// The controls where the description puts them, in a form of its own size centred in the window:
// a window manager that gives the window another size anyway (a tiling one, fullscreen) shows the
// whole form in the window's background, never stretched. Where the window is narrower or lower
// than the form, the form starts at that edge.
void Form1::placeControls() {
    const QSize form = minimumSize(); // its fixed size
    const QPoint offset(std::max(0, (width() - form.width()) / 2),
                        std::max(0, (height() - form.height()) / 2));
    for (const ControlDescription& row : controls)
        control(row.role)->setGeometry(QRect(pixels(row.rect.left), pixels(row.rect.top),
                                             pixels(row.rect.width), pixels(row.rect.height))
                                           .translated(offset));
}

void Form1::showEvent(QShowEvent* event) {
    baseOnFixedSize(*this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8's page activates the window as it is made, before its controls are shown, and gives
    // the focus to the first control made: the first focus is given again once they are shown.
    // (Elsewhere the window is not active yet here, and this changes nothing.)
    if (m_firstFocus)
        std::exchange(m_firstFocus, nullptr)->setFocus();
#endif
    QWidget::showEvent(event);
}

void Form1::resizeEvent(QResizeEvent* event) {
    placeControls();
    QWidget::resizeEvent(event);
}

void Form1::calculate() {
    try {
        const std::string diameter = m_diameter->text().toStdString();
        const std::string height = m_height->text().toStdString();
        const std::string count = m_count->text().toStdString();
        calc::calculate({diameter, height, count}, m_values, *m_result);
        if (QAccessible::isActive()) {
            // A screen reader reads the report as it comes: it is written into the focused box,
            // selected, as text that arrives selected is read out (the caret stays at its start).
            m_result->setFocus(Qt::OtherFocusReason);
            m_result->setSelection(int(m_result->text().size()), 0);
            // Orca 48 reads of text that arrives selected in a Qt 6.8 box only its first line,
            // up to the first line feed, where Orca 43 reads Qt 6.4's whole: the report is
            // announced whole too, once the box has told of its selection.
            announce(m_result, m_result->text());
        }
    } catch (const calc::FlowError& error) {
        m_messageBox(this, windowTitle(), QString::fromUtf8(error.what()));
        m_height->setFocus(Qt::OtherFocusReason);
        m_height->selectAll();
    } catch (...) { // anything else ends the program, as an error the calculation cannot hold
        Application::endOnError();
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

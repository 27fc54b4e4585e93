#include "window/statusbar.h"

#include "window/fonts.h"
#include "window/formdescription.h"
#include "window/minutetimer.h"

#include "resources/clock.xpm"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QRegularExpression>

#include <algorithm>

namespace window {

StatusBar::StatusBar(int height, QWidget* parent)
    : QStatusBar(parent), m_now(&QDateTime::currentDateTime), m_timer(new MinuteTimer(this)) {
    setSizeGripEnabled(false);
    connect(m_timer, &MinuteTimer::fired, this, &StatusBar::refresh);

    // Panels stand at their own widths, left to right, edge to edge; the edges are rounded to
    // pixels from the running total so that the rounding does not add up.
    int leftTwips = 0;
    int number = 1;
    for (const PanelDescription& panel : panels) {
        const int rightTwips = leftTwips + himetricToTwips(panel.widthHimetric);
        auto* label = new QLabel(QString::fromUtf8(panel.text), this);
        label->setObjectName(QStringLiteral("Panel%1").arg(number++));
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setGeometry(pixels(leftTwips), 0, pixels(rightTwips) - pixels(leftTwips), height);
        label->setIndent(2);
        m_panels << label;
        if (panel.kind == PanelKind::Time) {
            m_time = label;
            const int side = 16; // half the 32-pixel picture: a clean 2:1 reduction
            auto* clock = new QLabel(label);
            clock->setObjectName(QStringLiteral("clockPicture"));
            clock->setPixmap(QIcon(QPixmap(clock_xpm)).pixmap(side, side));
            clock->setGeometry(3, (label->height() - side) / 2, side, side);
            label->setIndent(side + 3);
        } else if (panel.kind == PanelKind::Date) {
            m_date = label;
        }
        leftTwips = rightTwips;
    }
    refresh();
}

void StatusBar::setClock(std::function<QDateTime()> now) {
    m_now = std::move(now);
    refresh();
}

void StatusBar::fitFont() {
    for (int twips = statusFontTwips;; twips -= twipsPerPixel) {
        const QFont font = statusFont(twips);
        const QFontMetrics metrics(font);
        const bool fits = std::all_of(m_panels.begin(), m_panels.end(), [&](const QLabel* panel) {
            return metrics.horizontalAdvance(panel->text()) <=
                   panel->contentsRect().width() - panel->indent();
        });
        if (fits || twips <= statusMinimumFontTwips) {
            for (QLabel* panel : m_panels)
                panel->setFont(font);
            return;
        }
    }
}

QString StatusBar::timeFormat() {
    QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[^Hhmap]?s+(\\.z+)?"));
    return format.remove(seconds);
}

void StatusBar::refresh() {
    const QDateTime now = m_now();
    const QLocale locale = QLocale::system();
    m_time->setText(locale.toString(now.time(), timeFormat()));
    m_date->setText(locale.toString(now.date(), QLocale::ShortFormat));
    fitFont();

    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    m_timer->start(std::chrono::milliseconds(now.msecsTo(minute.addSecs(60))));
}

} // namespace window

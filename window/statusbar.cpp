// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/statusbar.h"

#include "window/fonts.h"
#include "window/formdescription.h"
#include "window/minutetimer.h"

#include "resources/clock16.xpm"
#include "resources/clock32.xpm"

#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace window {
namespace {

constexpr int clockSide = 16; // pixels at 1x
constexpr qint64 msecsPerMinute = 60'000;

// Each wake-up, with the time shown and the time to the next, for QT_LOGGING_RULES
// "morvenal.clock.debug=true".
Q_LOGGING_CATEGORY(clockLog, "morvenal.clock", QtInfoMsg)

// The clock picture, drawn at the pixel art's own pixels for the screen it is on.
class ClockPicture : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        if (m_picture.isNull() || !qFuzzyCompare(m_picture.devicePixelRatio(), devicePixelRatioF()))
            m_picture = StatusBar::clockPicture(devicePixelRatioF());
        QPainter(this).drawPixmap(0, 0, m_picture);
    }

  private:
    QPixmap m_picture;
};

} // namespace

QPixmap StatusBar::clockPicture(qreal ratio) {
    // The 16- or 32-pixel art at a whole multiple where one fits the screen's pixels; elsewhere
    // the nearest art below the size, enlarged without smoothing. Either way every pixel shown is
    // one of the art's own colours.
    const int side = std::max(clockSide, qRound(clockSide * ratio));
    const bool large = side % 32 == 0 || (side % 16 != 0 && side > 32);
    const QPixmap art(large ? clock32_xpm : clock16_xpm);
    QPixmap picture = art.width() == side
                          ? art
                          : art.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

StatusBar::StatusBar(int height, QWidget* parent)
    : QStatusBar(parent), m_now([] { return QDateTime::currentDateTime(); }),
      m_timer(new MinuteTimer(this)) {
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
        label->setIndent(1);
        m_panels << label;
        if (panel.kind == PanelKind::Time) {
            m_time = label;
            auto* clock = new ClockPicture(label);
            clock->setObjectName(QStringLiteral("clockPicture"));
            clock->setGeometry(3, (label->height() - clockSide) / 2, clockSide, clockSide);
            label->setIndent(clockSide + 3);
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
    // The credit panels fit at full size (the tests hold them to it); only the time and the date
    // follow the system's formats. Their widths grow with the size: measure them in the text
    // boxes' face, which is loaded already, go straight to the size that fits, then make sure of
    // it. Every further size measured is a font engine built and glyphs loaded, which costs
    // milliseconds at start-up.
    const auto room = [](const QLabel* panel) {
        return double(panel->contentsRect().width() - panel->indent());
    };
    const QFontMetricsF reference(textBoxFont());
    double twipsThatFit = statusFontTwips;
    for (const QLabel* panel : {m_time, m_date})
        twipsThatFit =
            std::min(twipsThatFit, textBoxFontTwips * room(panel) /
                                       std::max(1.0, reference.horizontalAdvance(panel->text())));
    int twips = std::max(statusMinimumFontTwips, int(twipsThatFit) / twipsPerPixel * twipsPerPixel);
    for (; twips > statusMinimumFontTwips; twips -= twipsPerPixel) {
        const QFontMetricsF metrics(statusFont(twips));
        if (metrics.horizontalAdvance(m_time->text()) <= room(m_time) &&
            metrics.horizontalAdvance(m_date->text()) <= room(m_date))
            break;
    }
    const QFont font = statusFont(twips);
    for (QLabel* panel : m_panels)
        panel->setFont(font);
}

namespace {

// The letters of a time or date format that QLocale::toString knows; any other ASCII letter it
// prints as it stands.
constexpr QStringView formatLetters = u"dMyhHmszaApPt";

// `format` without the letters Qt does not know (outside quotes), each with the blank after it.
// Where one was a day period, as in zh_TW's "Bh:mm", the 12-hour clock gives way to the 24-hour
// one, which needs none.
QString withKnownLetters(const QString& format) {
    QString kept;
    bool quoted = false;
    bool dayPeriod = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c.unicode() < 128 && c.isLetter() && !formatLetters.contains(c)) {
            dayPeriod = dayPeriod || c == u'B' || c == u'b';
            if (i + 1 < format.size() && format[i + 1] == u' ')
                ++i;
            continue;
        }
        kept += c;
    }
    if (dayPeriod) {
        quoted = false;
        for (QChar& c : kept) {
            if (c == u'\'')
                quoted = !quoted;
            else if (!quoted && c == u'h')
                c = u'H';
        }
    }
    return kept;
}

} // namespace

QString StatusBar::timeFormat(const QLocale& locale) {
    // Drops each run of "s" with the separator before it, and any milliseconds after it:
    // "HH:mm:ss" becomes "HH:mm", "h:mm:ss AP" becomes "h:mm AP".
    const QString format = withKnownLetters(locale.timeFormat(QLocale::ShortFormat));
    QString kept;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] != QLatin1Char('s')) {
            kept += format[i++];
            continue;
        }
        if (!kept.isEmpty() && !kept.back().isLetter())
            kept.chop(1);
        while (i < format.size() &&
               (format[i] == QLatin1Char('s') || format[i] == QLatin1Char('z') ||
                format[i] == QLatin1Char('.')))
            ++i;
    }
    return kept;
}

QString StatusBar::dateFormat(const QLocale& locale) {
    return withKnownLetters(locale.dateFormat(QLocale::ShortFormat));
}

void StatusBar::refresh() {
    const QDateTime now = m_now();
    const QLocale locale = QLocale::system();
    m_time->setText(locale.toString(now.time(), timeFormat(locale)));
    m_date->setText(locale.toString(now.date(), dateFormat(locale)));
    fitFont();

    // The next whole minute since the epoch: a local date and time rebuilt would be ambiguous in
    // the hour that is repeated when summer time ends.
    const qint64 sinceEpoch = now.toMSecsSinceEpoch();
    const qint64 intoMinute = (sinceEpoch % msecsPerMinute + msecsPerMinute) % msecsPerMinute;
    const qint64 delay = msecsPerMinute - intoMinute;
    qCDebug(clockLog, "shows %s at %s, next in %lld ms", qPrintable(m_time->text()),
            qPrintable(now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs)),
            delay);
    m_timer->start(std::chrono::milliseconds(delay));
}

} // namespace window

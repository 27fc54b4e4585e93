// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPixmap>
#include <QStatusBar>

#include <functional>

class QLabel;

namespace window {

class MinuteTimer;

// The credit line and the current time and date. It keeps itself current: it wakes at each
// minute boundary of the wall clock and whenever the clock is set, and at no other time.
class StatusBar : public QStatusBar {
    Q_OBJECT
  public:
    // `height`: the bar's height in pixels, which its panels fill.
    explicit StatusBar(int height, QWidget* parent = nullptr);

    // Replaces the clock, for tests; the next wake-up is still a real one.
    void setClock(std::function<QDateTime()> now);
    MinuteTimer* timer() const { return m_timer; }

    // Shows the time now and sleeps until the next minute begins.
    void refresh();

    // The locale's short time format without seconds, which would stand still between minutes,
    // and its short date format; both without letters Qt does not know, which it would show as
    // they stand.
    static QString timeFormat(const QLocale& locale = QLocale::system());
    static QString dateFormat(const QLocale& locale = QLocale::system());
    // The clock picture for a screen of `ratio` device pixels to a pixel.
    static QPixmap clockPicture(qreal ratio);

  private:
    void fitFont();

    std::function<QDateTime()> m_now;
    MinuteTimer* m_timer;
    QLabel* m_time = nullptr;
    QLabel* m_date = nullptr;
    QList<QLabel*> m_panels;
};

} // namespace window

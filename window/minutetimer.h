// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>

class QAbstractNativeEventFilter;
class QSocketNotifier;

namespace window {

// A single-shot wake-up on the wall clock, which also fires at once when the clock is set or the
// machine resumes from sleep. On Linux it is a timerfd on CLOCK_REALTIME, cancelled when the clock
// is set and, being absolute, due at once after a resume past its deadline. Elsewhere it is a
// precise QTimer, and on Windows the system's WM_TIMECHANGE and resume broadcasts fire it too.
class MinuteTimer : public QObject {
    Q_OBJECT
  public:
    explicit MinuteTimer(QObject* parent = nullptr);
    ~MinuteTimer() override;

    // Fires once, `delay` from now on the wall clock, or earlier if the clock is set.
    void start(std::chrono::milliseconds delay);
    // Time left until it fires; negative when it is not armed.
    std::chrono::milliseconds remaining() const;

  Q_SIGNALS:
    void fired();

  private:
    void onReadable();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_fallback;
    std::unique_ptr<QAbstractNativeEventFilter> m_systemMessages; // Windows' broadcasts
};

} // namespace window

#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QSocketNotifier;

namespace window {

// A single-shot wake-up on the wall clock. On Linux it is a timerfd on CLOCK_REALTIME, which also
// fires at once when the clock is set and, being absolute, when the machine resumes past its
// deadline; elsewhere a precise QTimer.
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
};

} // namespace window

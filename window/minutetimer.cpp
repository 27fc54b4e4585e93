// SPDX-FileCopyrightText: 2026 The Morvenal developers
// SPDX-License-Identifier: MIT
#include "window/minutetimer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#endif

namespace window {

using std::chrono::milliseconds;

#ifdef Q_OS_WIN
namespace {

// The system tells every top-level window when the clock was set (WM_TIMECHANGE) and when the
// machine woke up (WM_POWERBROADCAST); a precise QTimer notices neither.
class SystemMessages : public QAbstractNativeEventFilter {
  public:
    explicit SystemMessages(MinuteTimer* timer) : m_timer(timer) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG")
            return false;
        const auto* msg = static_cast<const MSG*>(message);
        const bool resumed =
            msg->message == WM_POWERBROADCAST &&
            (msg->wParam == PBT_APMRESUMEAUTOMATIC || msg->wParam == PBT_APMRESUMESUSPEND);
        if (msg->message == WM_TIMECHANGE || resumed)
            // Once the message is handled: each top-level window receives the broadcast.
            QMetaObject::invokeMethod(m_timer, &MinuteTimer::fired, Qt::QueuedConnection);
        return false;
    }

  private:
    MinuteTimer* m_timer;
};

} // namespace
#endif

MinuteTimer::MinuteTimer(QObject* parent) : QObject(parent) {
    m_fallback.setSingleShot(true);
    m_fallback.setTimerType(Qt::PreciseTimer);
    connect(&m_fallback, &QTimer::timeout, this, &MinuteTimer::fired);
#ifdef Q_OS_WIN
    m_systemMessages = std::make_unique<SystemMessages>(this);
    QCoreApplication::instance()->installNativeEventFilter(m_systemMessages.get());
#endif
#ifdef Q_OS_LINUX
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &MinuteTimer::onReadable);
    }
#endif
}

MinuteTimer::~MinuteTimer() {
    if (m_systemMessages && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_systemMessages.get());
#ifdef Q_OS_LINUX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

void MinuteTimer::start(milliseconds delay) {
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        // Absolute, so that the deadline stays on the wall clock across a suspend, and cancelled
        // (read fails with ECANCELED) when the clock is set.
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const auto ns = static_cast<std::int64_t>(now.tv_nsec) +
                        std::chrono::duration_cast<std::chrono::nanoseconds>(delay).count();
        itimerspec deadline{};
        deadline.it_value.tv_sec = now.tv_sec + static_cast<time_t>(ns / 1'000'000'000);
        deadline.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        if (deadline.it_value.tv_sec == 0 && deadline.it_value.tv_nsec == 0)
            deadline.it_value.tv_nsec = 1; // zero would disarm it
        if (timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &deadline,
                            nullptr) == 0)
            return;
    }
#endif
    m_fallback.start(delay);
}

milliseconds MinuteTimer::remaining() const {
#ifdef Q_OS_LINUX
    if (m_fd >= 0 && !m_fallback.isActive()) {
        itimerspec deadline{};
        if (timerfd_gettime(m_fd, &deadline) != 0 ||
            (deadline.it_value.tv_sec == 0 && deadline.it_value.tv_nsec == 0))
            return milliseconds(-1);
        return std::chrono::duration_cast<milliseconds>(
            std::chrono::seconds(deadline.it_value.tv_sec) +
            std::chrono::nanoseconds(deadline.it_value.tv_nsec));
    }
#endif
    return milliseconds(m_fallback.remainingTime());
}

void MinuteTimer::onReadable() {
#ifdef Q_OS_LINUX
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    if (n < 0 && errno == EAGAIN)
        return;
    // Either the deadline passed or (ECANCELED) the wall clock was set: both mean look again.
    Q_EMIT fired();
#endif
}

} // namespace window

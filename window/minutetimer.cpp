#include "window/minutetimer.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#endif

namespace window {

using std::chrono::milliseconds;

MinuteTimer::MinuteTimer(QObject* parent) : QObject(parent) {
    m_fallback.setSingleShot(true);
    m_fallback.setTimerType(Qt::PreciseTimer);
    connect(&m_fallback, &QTimer::timeout, this, &MinuteTimer::fired);
#ifdef Q_OS_LINUX
    m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd >= 0) {
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &MinuteTimer::onReadable);
    }
#endif
}

MinuteTimer::~MinuteTimer() {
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

#pragma once
// Runs the Qt event loop until a condition holds or a time limit passes.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <functional>

/// True when `done` became true within `timeout_ms`.
inline bool run_until(const std::function<bool()>& done, int timeout_ms = 5000) {
    QDeadlineTimer deadline(timeout_ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

/// Processes events for `ms` milliseconds.
inline void run_for(int ms) {
    run_until([] { return false; }, ms);
}

#pragma once
// Waits for what another process or a timer brings about, processing events meanwhile.

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <functional>

/// Processes events until the condition holds or a generous time has passed; the
/// condition's last answer. Generous, so that a loaded machine does not fail a test.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return condition();
}

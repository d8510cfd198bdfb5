#pragma once
// Waits for what another process or a timer brings about, processing events meanwhile.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <functional>

/// How long a test waits for what it expects before it fails: a time a loaded machine
/// of two cores does not reach. A wait that succeeds ends as soon as its condition holds.
inline constexpr int kGenerousWaitMs = 20000;

/// Processes events until the condition holds or a generous time has passed; the
/// condition's last answer. The loop sleeps until an event comes: a tick wakes it to
/// look at conditions that no event announces (a file another process writes), and no
/// core is kept busy.
inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = kGenerousWaitMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(10);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return condition();
}

/// The same where no event loop turns (a watcher thread, a look at what another
/// process does): looks at the condition every 20 ms until it holds or the time has
/// passed; the condition's last answer.
inline bool pollFor(const std::function<bool()> &condition, int timeoutMs = kGenerousWaitMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition() && !deadline.hasExpired())
        QThread::msleep(20);
    return condition();
}

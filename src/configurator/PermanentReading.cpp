/*
 * Repeats the read of the selected object on a QTimer. setOn switches the state and the timer
 * together. pause and resume surround each read, and tick reads only while the reading is on and
 * nothing else runs.
 */
#include "configurator/PermanentReading.h"

PermanentReading::PermanentReading(std::function<void()> readSelected, std::function<bool()> busy, QObject *parent)
    : QObject(parent), m_readSelected(std::move(readSelected)), m_busy(std::move(busy))
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PermanentReading::tick);
}

void PermanentReading::setOn(bool on)
{
    // Setting the current state again neither touches the timer nor emits onChanged.
    if (on == m_on)
        return;
    m_on = on;
    if (on)
        m_timer.start();
    else
        m_timer.stop();
    emit onChanged(on);
}

void PermanentReading::pause()
{
    // m_on is kept, so resume can start the timer again after a success.
    m_timer.stop();
}

void PermanentReading::resume(bool readSucceeded)
{
    // A failed read goes through setOn(false), so the check box is unchecked through onChanged.
    if (!readSucceeded)
        setOn(false);
    else if (m_on)
        m_timer.start();
}

void PermanentReading::tick()
{
    if (!m_on) {
        m_timer.stop();
        return;
    }
    // busy may be empty. A skipped tick just waits for the next interval, since the timer keeps
    // running.
    if (m_busy && m_busy())
        return;
    m_readSelected();
}

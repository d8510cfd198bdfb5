#pragma once
// The debug tool bar's permanent reading ("Читать постоянно ( 0.7 с )"): while it is on,
// the selected object is read again 777 ms after each read. A read pauses the timer
// while it runs and turns the reading off when it fails, so it stops at the first error.
// A tick never starts a read while another device operation runs: the serial link's
// wait processes timer events, and a second operation there would interleave requests.

#include <QObject>
#include <QTimer>

#include <functional>

class PermanentReading : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 777;

    /// readSelected runs the read of the selected object (the tool button's action);
    /// busy tells whether a device operation is running.
    PermanentReading(std::function<void()> readSelected, std::function<bool()> busy, QObject *parent = nullptr);

    bool isOn() const { return m_on; }
    /// The check box: on starts the timer, off stops it.
    void setOn(bool on);

    /// Around a read of the selected object: the timer stops while it runs, starts
    /// again after a success, and the reading is turned off after a failure.
    void pause();
    void resume(bool readSucceeded);

signals:
    /// The check box follows the state (a failed read unchecks it).
    void onChanged(bool on);

private:
    void tick();

    std::function<void()> m_readSelected;
    std::function<bool()> m_busy;
    QTimer m_timer;
    bool m_on = false;
};

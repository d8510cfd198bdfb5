/*
 * The fake port's flags decide whether open, close and write succeed; a refused call sets the
 * error string and leaves the open state and counters as they were.
 */
#include "support/FakeSerialPort.h"

#include <QTimer>

bool FakeSerialPort::open()
{
    if (refuseOpen) {
        m_errorString = QStringLiteral("open refused");
        return false;
    }
    ++openCount;
    m_open = true;
    return true;
}

bool FakeSerialPort::close()
{
    if (refuseClose) {
        m_errorString = QStringLiteral("close refused");
        return false;
    }
    ++closeCount;
    m_open = false;
    return true;
}

bool FakeSerialPort::purge()
{
    ++purgeCount;
    // Counted even on a closed port, where it reports failure.
    return m_open;
}

bool FakeSerialPort::write(const QByteArray &bytes)
{
    // A closed port refuses writes just as refuseWrite does, and then nothing is recorded or
    // answered.
    if (!m_open || refuseWrite) {
        m_errorString = QStringLiteral("write refused");
        return false;
    }
    written.append(bytes);
    if (onWrite)
        onWrite(bytes);
    return true;
}

void FakeSerialPort::receive(const QByteArray &bytes)
{
    emit bytesReceived(bytes);
}

void FakeSerialPort::receiveLater(const QByteArray &bytes, int delayMs)
{
    // The port is the timer's context, so the bytes are not delivered once the port is destroyed.
    QTimer::singleShot(delayMs, this, [this, bytes] { receive(bytes); });
}

void FakeSerialPort::fail(const QString &text)
{
    m_errorString = text;
    emit errorOccurred(text);
}

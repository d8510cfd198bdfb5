/*
 * Passes each chunk the port delivers through the frame receiver and emits one frameReceived per
 * completed frame, in the order completed.
 */
#include "platform/serial/SerialCapture.h"

SerialCapture::SerialCapture(SerialPort *comm, QObject *parent) : QObject(parent), m_comm(comm)
{
    Q_ASSERT_X(comm, "SerialCapture", "a capture needs a port");
    connect(m_comm, &SerialPort::bytesReceived, this, &SerialCapture::receive);
}

void SerialCapture::receive(const QByteArray &bytes)
{
    for (const QByteArray &frame : m_receiver.feed(bytes))
        emit frameReceived(frame);
}

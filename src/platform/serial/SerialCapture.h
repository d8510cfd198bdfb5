#pragma once
// Joins a port and a frame receiver: every chunk the port delivers goes through
// the receiver, and each completed frame is announced on the GUI thread. A window
// owns its port and its capture; the serial link uses both and owns neither.

#include "platform/serial/FrameReceiver.h"
#include "platform/serial/SerialPort.h"

#include <QObject>

class SerialCapture : public QObject
{
    Q_OBJECT

public:
    explicit SerialCapture(SerialPort *comm, QObject *parent = nullptr);

    SerialPort *comm() const { return m_comm; }

    void setDataStart(char start) { m_receiver.setDataStart(start); }
    void setDataFinish(char finish) { m_receiver.setDataFinish(finish); }
    void setActive(bool active) { m_receiver.setActive(active); }
    bool isActive() const { return m_receiver.isActive(); }
    void reset() { m_receiver.reset(); }

signals:
    /// One frame between the start and the end byte, as FrameReceiver::feed gives it.
    void frameReceived(const QByteArray &data);

private:
    void receive(const QByteArray &bytes);

    SerialPort *m_comm;
    FrameReceiver m_receiver;
};

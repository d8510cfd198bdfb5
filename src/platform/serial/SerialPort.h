#pragma once
// The narrow port interface the serial link talks to: open, close, purge, write,
// and a signal for every chunk of bytes that arrives. SystemSerialPort puts a real
// port (or a pseudo-terminal) behind it; FakeSerialPort serves unit tests.

#include <QByteArray>
#include <QObject>
#include <QString>

class SerialPort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SerialPort() override = default;

    /// The name the user chose: a system port name ("ttyUSB0") or a path ("/dev/pts/3").
    virtual QString portName() const = 0;
    virtual void setPortName(const QString &name) = 0;
    virtual int baudRate() const = 0;
    /// Takes effect at the next open.
    virtual void setBaudRate(int rate) = 0;

    /// Opens the port at the chosen rate; false with errorString() when that fails.
    virtual bool open() = 0;
    virtual bool close() = 0;
    virtual bool isOpen() const = 0;
    /// Drops whatever waits in the receive and transmit buffers.
    virtual bool purge() = 0;
    /// Queues the bytes and pushes them out; false when the port refuses them.
    virtual bool write(const QByteArray &bytes) = 0;
    virtual QString errorString() const = 0;

signals:
    void bytesReceived(const QByteArray &bytes);
    /// The port failed while open (device unplugged, line closed, write error).
    void errorOccurred(const QString &text);
};

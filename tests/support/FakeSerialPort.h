#pragma once
// An in-memory port for unit tests: it records every write, can be told to refuse
// opening, closing or writing, and delivers scripted bytes through the event loop
// as a real port would.

#include "platform/serial/SerialPort.h"

#include <QList>

#include <functional>

class FakeSerialPort : public SerialPort
{
    Q_OBJECT

public:
    using SerialPort::SerialPort;

    QString portName() const override { return m_portName; }
    void setPortName(const QString &name) override { m_portName = name; }
    int baudRate() const override { return m_baudRate; }
    void setBaudRate(int rate) override { m_baudRate = rate; }

    bool open() override;
    bool close() override;
    bool isOpen() const override { return m_open; }
    bool purge() override;
    bool write(const QByteArray &bytes) override;
    QString errorString() const override { return m_errorString; }

    /// Delivers bytes as received now, or after delayMs through the event loop.
    void receive(const QByteArray &bytes);
    void receiveLater(const QByteArray &bytes, int delayMs = 0);
    /// Reports a failure of the open port, as an unplugged adapter would.
    void fail(const QString &text);

    bool refuseOpen = false;
    bool refuseClose = false;
    bool refuseWrite = false;
    int openCount = 0;
    int closeCount = 0;
    int purgeCount = 0;
    QList<QByteArray> written;
    /// Called after each accepted write with the bytes written; tests answer from here.
    std::function<void(const QByteArray &)> onWrite;

private:
    QString m_portName = QStringLiteral("ttyFAKE0");
    int m_baudRate = 115200;
    bool m_open = false;
    QString m_errorString;
};

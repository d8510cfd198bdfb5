#pragma once
// A serial port of the machine through QSerialPort: 8 data bits, no parity, one
// stop bit, no flow control, DTR and RTS cleared after opening. Pseudo-terminals
// refuse the modem lines; that refusal is ignored so they open like real ports.

#include "platform/serial/SerialPort.h"

#include <QSerialPort>

class SystemSerialPort : public SerialPort
{
    Q_OBJECT

public:
    explicit SystemSerialPort(QObject *parent = nullptr);
    ~SystemSerialPort() override;

    QString portName() const override { return m_portName; }
    void setPortName(const QString &name) override { m_portName = name; }
    int baudRate() const override { return m_baudRate; }
    void setBaudRate(int rate) override { m_baudRate = rate; }

    bool open() override;
    bool close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    bool purge() override;
    bool write(const QByteArray &bytes) override;
    QString errorString() const override { return m_errorString; }

private:
    void readAvailable();
    void handleError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_portName;
    int m_baudRate = 115200;
    QString m_errorString;
    bool m_opening = false;
};

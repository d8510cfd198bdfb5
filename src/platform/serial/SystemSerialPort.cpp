#include "platform/serial/SystemSerialPort.h"

SystemSerialPort::SystemSerialPort(QObject *parent) : SerialPort(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SystemSerialPort::readAvailable);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SystemSerialPort::handleError);
}

SystemSerialPort::~SystemSerialPort()
{
    if (m_port.isOpen())
        m_port.close();
}

bool SystemSerialPort::open()
{
    if (m_port.isOpen())
        return true;
    m_errorString.clear();
    if (m_portName.isEmpty() || m_baudRate <= 0) {
        m_errorString = QStringLiteral("no port name or baud rate %1").arg(m_baudRate);
        return false;
    }
    // QSerialPort takes both a bare name ("ttyUSB0") and a full path ("/dev/pts/3").
    m_port.setPortName(m_portName);
    m_opening = true;
    const bool configured = m_port.open(QIODevice::ReadWrite) && m_port.setBaudRate(m_baudRate)
                            && m_port.setDataBits(QSerialPort::Data8) && m_port.setParity(QSerialPort::NoParity)
                            && m_port.setStopBits(QSerialPort::OneStop)
                            && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        m_errorString = m_port.errorString();
        if (m_port.isOpen())
            m_port.close();
        m_port.clearError();
        m_opening = false;
        return false;
    }
    // Pseudo-terminals and some adapters have no modem lines; that is no reason to fail.
    m_port.setDataTerminalReady(false);
    m_port.setRequestToSend(false);
    m_port.clearError();
    m_opening = false;
    return true;
}

bool SystemSerialPort::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
    return true;
}

bool SystemSerialPort::purge()
{
    if (!m_port.isOpen())
        return false;
    // Bytes already handed to us but not yet read count as received buffer too.
    m_port.readAll();
    return m_port.clear(QSerialPort::AllDirections);
}

bool SystemSerialPort::write(const QByteArray &bytes)
{
    if (!m_port.isOpen()) {
        m_errorString = QStringLiteral("port %1 is not open").arg(m_portName);
        return false;
    }
    m_port.clearError();
    // flush() pushes the bytes out now, so a refusing line shows here and not later.
    if (m_port.write(bytes) != bytes.size() || (m_port.flush(), m_port.error() != QSerialPort::NoError)) {
        m_errorString = m_port.errorString();
        return false;
    }
    return true;
}

void SystemSerialPort::readAvailable()
{
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        emit bytesReceived(bytes);
}

void SystemSerialPort::handleError(QSerialPort::SerialPortError error)
{
    // Failures while opening (modem-line refusals included) are judged by open().
    if (error == QSerialPort::NoError || m_opening || !m_port.isOpen())
        return;
    m_errorString = m_port.errorString();
    emit errorOccurred(m_errorString);
}

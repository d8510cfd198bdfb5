#pragma once
// The simulated device on the master side of a pseudo-terminal: it collects
// request frames (0x01 ... 0x05), checks their checksums, answers from its
// scenario, and logs every frame with the time since start in milliseconds:
//    0.0 CLOCK 81234567890123            the system's monotonic clock (ns) at time 0, so
//                                        that other processes can line up their times
//   12.3 RX 01000A0B2001000138          a request as received (checksum included)
//   12.3 RX 01000A0B2001000139 BADSUM   a request with a wrong checksum: not answered
//   17.5 TX 01000A0B200100012A09        an answer as sent (text between 0x02 and 0x05)
//   20.0 JUNK 3F3F                      bytes outside any request frame
//   21.0 REFUSED 02010000210009...      a write a formula or argument table cannot hold
//   30.0 CLOSED                         the line was closed by a fault

#include "devsim/Scenario.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>

#include <memory>

class SimulatedDevice : public QObject
{
    Q_OBJECT

public:
    SimulatedDevice(Scenario scenario, const QString &logPath);
    ~SimulatedDevice() override;

    /// Opens the pseudo-terminal in raw mode; false with the reason in error.
    bool start(QString &error);
    QString slavePath() const { return m_slavePath; }

    /// The checksum rule of the requests: pairs of hex digits summed modulo 256.
    static QString checksum(const QString &text);

signals:
    void lineClosed();

private:
    void readMaster();
    void handleRequest(const QByteArray &frame);
    void answer(const QString &request);
    Fault *takeFault(const QString &request);
    QString readData(const QString &key, int askedLength) const;
    void send(const QByteArray &bytes, int delayMs, bool logIt = true, qint64 extraMicroseconds = 0);
    enum class SlotWrite { NoSlot, Stored, Refused };
    /// Stores a write into a formula or argument-table sub-index, if it addresses one.
    SlotWrite writeSlot(const QString &key, const QString &request);
    /// Returns at the clock time dueNs (at once when it has passed).
    void waitUntil(qint64 dueNs) const;
    /// How long that many bytes take on a line at the scenario's wire rate.
    qint64 wireMicroseconds(qsizetype bytes) const;
    void logFrames(const QByteArray &bytes);
    void closeLine();
    void log(const QString &line);

    Scenario m_scenario;
    QFile m_log;
    QElapsedTimer m_clock;
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_inFrame = false;
    QByteArray m_frame;
    QByteArray m_junk;
};

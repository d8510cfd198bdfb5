/*
 * Drives a devsim child process for a test. start writes the scenario into the temporary folder
 * and launches the program with that file and a frame-log path. It then reads the slave path from
 * the first output line, holds that line open and lists it in SERIAL_EXTRA_PORTS. The log readers
 * parse frames.log afresh on each call, so they can poll while devsim runs and read after it
 * stops. stop ends the process and drops the environment entry; the held lines close only in the
 * destructor.
 */
#include "support/DevsimProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#ifndef DEVSIM_PATH
#error "DEVSIM_PATH names the devsim program of this build"
#endif

namespace {

constexpr char kExtraPorts[] = "SERIAL_EXTRA_PORTS";
// Bounds both the process start and the wait for the slave path.
constexpr int kStartTimeoutMs = 10000;

} // namespace

DevsimProcess::DevsimProcess() = default;

DevsimProcess::~DevsimProcess()
{
    stop();
    // The lines are closed only here, after stop, so each stays taken for the object's whole life.
    for (const int line : m_linesKept)
        ::close(line);
}

QString DevsimProcess::programPath()
{
    return QStringLiteral(DEVSIM_PATH);
}

bool DevsimProcess::start(const QString &scenario)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    QFile file(m_folder.filePath(QStringLiteral("scenario.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(scenario.toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write %1").arg(file.fileName());
        return false;
    }
    file.close();
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // devsim gets the scenario file and the path of the log it writes.
    m_process.start(programPath(), {file.fileName(), m_folder.filePath(QStringLiteral("frames.log"))});
    if (!m_process.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("devsim did not start: %1").arg(m_process.errorString());
        return false;
    }
    QDeadlineTimer deadline(kStartTimeoutMs);
    // Waits for a complete line, giving each wait only the time left, and stops early if devsim
    // exits.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
        m_process.waitForReadyRead(int(deadline.remainingTime()));
    if (!m_process.canReadLine()) {
        m_error = QStringLiteral("devsim gave no slave path: %1").arg(QString::fromLocal8Bit(m_process.readAllStandardError()));
        stop();
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    // The line is held read-only and non-blocking so open does not wait on it. It does not become
    // the controlling terminal and is not passed to child processes.
    const int line = ::open(QFile::encodeName(m_slavePath).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (line < 0) {
        m_error = QStringLiteral("cannot keep the line %1").arg(m_slavePath);
        stop();
        return false;
    }
    // Descriptors pile up across repeated starts and are all kept until destruction.
    m_linesKept.push_back(line);
    m_extraPorts.emplace(kExtraPorts, m_slavePath.toLocal8Bit());
    return true;
}

bool DevsimProcess::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

void DevsimProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    m_extraPorts.reset();
}

QString DevsimProcess::logText() const
{
    QFile file(m_folder.filePath(QStringLiteral("frames.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

QList<DevsimFrame> DevsimProcess::receivedFrames() const
{
    QList<DevsimFrame> frames;
    for (const QString &line : logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char(' '));
        // Only RX lines with at least time, direction and text count, and a line with a fourth
        // field gets checksumOk false. For example, "12.5 RX ABC12" gives time 12.5, text ABC12
        // and checksumOk true.
        if (fields.size() < 3 || fields[1] != QLatin1String("RX"))
            continue;
        frames.append({fields[0].toDouble(), fields[2], fields.size() < 4});
    }
    return frames;
}

QStringList DevsimProcess::requestTexts() const
{
    QStringList texts;
    for (const DevsimFrame &frame : receivedFrames())
        texts << frame.text.chopped(2);
    return texts;
}

QList<DevsimFrame> DevsimProcess::waitForFrames(qsizetype count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    QList<DevsimFrame> frames = receivedFrames();
    // Rereads the whole log every 5 ms; on timeout the list may hold fewer than count frames.
    while (frames.size() < count && !deadline.hasExpired()) {
        QThread::msleep(5);
        frames = receivedFrames();
    }
    return frames;
}

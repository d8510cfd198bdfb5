/*
 * Plays a device on a pseudo-terminal: start opens a master and slave pair and sets the slave raw,
 * and a socket notifier calls readMaster whenever bytes arrive. readMaster cuts frames between
 * 0x01 and 0x05; handleRequest checks each frame's checksum, and answer serves reads (command 01)
 * and writes (02) from the Scenario's tables, taking at most one fault per request. Replies leave
 * through send on single-shot timers, waiting also for the line's transfer time when a rate is
 * set. Every step is logged with milliseconds since construction; after closeLine, timers still
 * pending send nothing.
 */
#include "devsim/SimulatedDevice.h"

#include <QFile>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr char kRequestStart = '\x01';
constexpr char kReplyStart = '\x02';
constexpr char kFrameEnd = '\x05';
// Request bytes beyond this many are dropped; the frame still ends at the next 0x05.
constexpr qsizetype kMaxRequest = 1024;
// Bounds how many locked lines start holds aside before taking one anyway.
constexpr std::size_t kMostLinesKeptAside = 64;

QByteArray replyFrame(const QString &text)
{
    // A reply frame is 0x02, the text as Latin-1, then 0x05.
    return kReplyStart + text.toLatin1() + kFrameEnd;
}

/// Whether a lock file of QSerialPort names the line ("/dev/pts/7": "LCK..pts_7" in one
/// of the folders it tries). A client closes the line before it removes its lock, and
/// the kernel hands the line's number out again at once: a test run beside others
/// could get a line whose lock still stands, and its port would not open.
bool lockedBySerialPort(const QString &slavePath)
{
    // section drops the "/dev/" folder and the remaining slashes become underscores: "/dev/pts/7"
    // gives "LCK..pts_7".
    const QString name = QStringLiteral("LCK..") + slavePath.section(u'/', 2).replace(u'/', u'_');
    for (const char *folder : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp", "/var/tmp",
                               "/var/lock/lockdev", "/run/lock"})
        if (QFile::exists(QLatin1String(folder) + u'/' + name))
            return true;
    return false;
}

} // namespace

SimulatedDevice::SimulatedDevice(Scenario scenario, const QString &logPath)
    : m_scenario(std::move(scenario)), m_log(logPath)
{
    // m_clock is the time base of log stamps and of send's deadlines.
    m_clock.start();
}

SimulatedDevice::~SimulatedDevice()
{
    // closeLine returns at once if the line is already closed.
    closeLine();
}

bool SimulatedDevice::start(QString &error)
{
    // An empty log path turns logging off: the file stays closed and log() writes nothing.
    if (!m_log.fileName().isEmpty() && !m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        error = QStringLiteral("cannot write the log %1").arg(m_log.fileName());
        return false;
    }
    // A line that is still locked is held open while the next one is taken, so that the
    // kernel does not hand out the same number again.
    std::vector<int> keptAside;
    for (;;) {
        // The master is non-blocking, so readMaster's loop ends when nothing is left to read
        // instead of waiting.
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
            error = QStringLiteral("no pseudo-terminal: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            for (const int line : keptAside)
                ::close(line);
            return false;
        }
        m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
        // Once 64 locked lines are held aside the last one is used even if locked, so the loop
        // always ends.
        if (!lockedBySerialPort(m_slavePath) || keptAside.size() >= kMostLinesKeptAside)
            break;
        keptAside.push_back(m_master);
    }
    // The lines held aside are closed only after the new one is chosen; the error path above
    // closes them too.
    for (const int line : keptAside)
        ::close(line);
    // Raw mode before any client opens the line: no echo, no line editing, no
    // translation of CR and LF. Holding a descriptor of our own keeps the line
    // up while the client closes and opens it again.
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    termios settings{};
    if (m_slave < 0 || tcgetattr(m_slave, &settings) != 0) {
        error = QStringLiteral("cannot open %1").arg(m_slavePath);
        return false;
    }
    cfmakeraw(&settings);
    if (tcsetattr(m_slave, TCSANOW, &settings) != 0) {
        error = QStringLiteral("cannot set raw mode on %1").arg(m_slavePath);
        return false;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The current monotonic time less m_clock's elapsed time is the monotonic time in ns of
    // m_clock's zero, so the log's times can be set against monotonic stamps taken elsewhere.
    log(QStringLiteral("CLOCK %1").arg(qint64(now.tv_sec) * 1000000000 + now.tv_nsec - m_clock.nsecsElapsed()));
    // The notifier comes last, so readMaster cannot run before the line is in raw mode.
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SimulatedDevice::readMaster);
    return true;
}

QString SimulatedDevice::checksum(const QString &text)
{
    // Adds the byte value of each pair of hex digits and keeps the sum modulo 256 as two
    // upper-case digits: "0102FF" gives 0x102 % 256 = "02"; any pair that is not hex gives "00".
    int sum = 0;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        bool ok = false;
        const int pair = text.mid(i, 2).toInt(&ok, 16);
        if (!ok)
            return QStringLiteral("00");
        sum += pair;
    }
    return QStringLiteral("%1").arg(sum % 256, 2, 16, QLatin1Char('0')).toUpper();
}

void SimulatedDevice::readMaster()
{
    char buffer[512];
    for (;;) {
        // Reads until read returns 0 or fails (EAGAIN once the non-blocking master is empty), so
        // one notification takes in everything pending.
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i) {
            const char byte = buffer[i];
            // Bytes outside a frame gather as junk and are logged in hex when the next frame
            // starts; inside a frame a further 0x01 is kept as data.
            if (!m_inFrame) {
                if (byte == kRequestStart) {
                    if (!m_junk.isEmpty())
                        log(QStringLiteral("JUNK ") + QString::fromLatin1(m_junk.toHex().toUpper()));
                    m_junk.clear();
                    m_inFrame = true;
                    m_frame.clear();
                } else {
                    m_junk.append(byte);
                }
            } else if (byte == kFrameEnd) {
                m_inFrame = false;
                // The request is answered at once, before the rest of the buffer is scanned.
                handleRequest(m_frame);
            } else if (m_frame.size() < kMaxRequest) {
                m_frame.append(byte);
            }
        }
    }
}

void SimulatedDevice::handleRequest(const QByteArray &frame)
{
    const QString text = QString::fromLatin1(frame);
    // The last two characters are the checksum of the rest; a frame failing the check is logged
    // and gets no answer.
    const QString body = text.left(text.size() - 2);
    if (text.size() < 2 || checksum(body) != text.right(2)) {
        log(QStringLiteral("RX ") + text + QStringLiteral(" BADSUM"));
        return;
    }
    log(QStringLiteral("RX ") + text);
    answer(body);
}

Fault *SimulatedDevice::takeFault(const QString &request)
{
    for (Fault &fault : m_scenario.faults) {
        // Faults are tried in scenario order; the first whose count is not used up and whose
        // prefix starts the request is taken, and a count of -1 is never lowered.
        if (fault.remaining == 0 || !request.startsWith(fault.prefix))
            continue;
        if (fault.remaining > 0)
            --fault.remaining;
        return &fault;
    }
    return nullptr;
}

QString SimulatedDevice::readData(const QString &key, int askedLength) const
{
    // A record object answers with the record keyed by the current data of its selector; without a
    // matching record it falls back to the plain object, then to zeros if enabled, then to no
    // data.
    const auto selector = m_scenario.selectorOf.constFind(key);
    if (selector != m_scenario.selectorOf.constEnd()) {
        const auto record = m_scenario.records.constFind(key + QLatin1Char('/') + m_scenario.objects.value(*selector));
        if (record != m_scenario.records.constEnd())
            return *record;
    }
    const auto object = m_scenario.objects.constFind(key);
    if (object != m_scenario.objects.constEnd())
        return *object;
    if (m_scenario.answerUnknownWithZeros)
        return QString(askedLength * 2, QLatin1Char('0'));
    return {};
}

void SimulatedDevice::answer(const QString &request)
{
    static const auto isHexText = [](const QString &text) {
        for (const QChar c : text)
            if (!(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
                return false;
        return true;
    };
    // A request needs command (2), address (6), index and sub-index (6) and length field (2), all
    // upper-case hex; lower-case text counts as malformed.
    if (request.size() < 16 || !isHexText(request)) {
        log(QStringLiteral("MALFORMED ") + request);
        return;
    }
    const QString command = request.left(2);
    const QString head = request.left(14);
    const QString key = Scenario::objectKey(request.mid(2, 6), request.mid(8, 6));
    QString text;
    if (command == QLatin1String("01")) {
        const auto object = m_scenario.objects.constFind(key);
        // A read counts as held if the object exists or it is a record object with a selector.
        const bool held = object != m_scenario.objects.constEnd() || m_scenario.selectorOf.contains(key);
        if (!held && !m_scenario.answerUnknownWithZeros) {
            // The fault is still taken, so a counted fault also counts requests that get no
            // answer.
            takeFault(request);
            return; // a device keeps quiet about objects it does not have
        }
        // The request's length field, read as the asked number of bytes, matters only when unknown
        // objects are answered with zeros.
        const QString data = readData(key, request.mid(14, 2).toInt(nullptr, 16));
        // Head, the data's byte count as two digits, then the data: data "2A" gives head + "01" +
        // "2A".
        text = head + QStringLiteral("%1").arg(data.size() / 2, 2, 16, QLatin1Char('0')).toUpper() + data;
    } else if (command == QLatin1String("02")) {
        // Writes to formula and argument-table objects go through writeSlot; a refused one gets no
        // answer, and other objects store everything after the length field as it is.
        const SlotWrite slot = writeSlot(key, request);
        if (slot == SlotWrite::Refused) {
            takeFault(request);
            return;
        }
        if (slot == SlotWrite::NoSlot) {
            // The length field is not checked against the data: the journal selector
            // announces its hex digits, not its bytes.
            m_scenario.objects.insert(key, request.mid(16));
        }
        text = head;
    } else {
        log(QStringLiteral("MALFORMED ") + request);
        return;
    }

    // The sum is taken before any fault changes the text; only cut-data and length-field compute
    // it again, so wrong-head answers with the sum of the unchanged text.
    QString sum = checksum(text);
    int delay = m_scenario.answerTimeMs;
    QByteArray before;
    Fault *fault = takeFault(request);
    const QString kind = fault ? fault->kind : QString();
    // No answer at all, though a write's data is already stored.
    if (kind == QLatin1String("silent"))
        return;
    if (kind == QLatin1String("close")) {
        // The line closes after the usual delay, with no reply sent.
        QTimer::singleShot(delay, Qt::PreciseTimer, this, &SimulatedDevice::closeLine);
        return;
    }
    if (kind == QLatin1String("unsolicited")) {
        // The fault's frame, with its own checksum, goes out instead of the reply.
        send(replyFrame(fault->argument + checksum(fault->argument)), delay);
        return;
    }
    if (kind == QLatin1String("late"))
        delay = fault->argument.toInt();
    else if (kind == QLatin1String("wrong-head"))
        text.replace(6, 2, QStringLiteral("%1").arg((text.mid(6, 2).toInt(nullptr, 16) + 1) % 256, 2, 16,
                                                    QLatin1Char('0')).toUpper());
    else if (kind == QLatin1String("lower-case"))
        text = text.toLower();
    else if (kind == QLatin1String("bad-checksum"))
        sum = QStringLiteral("%1").arg((sum.toInt(nullptr, 16) + 1) % 256, 2, 16, QLatin1Char('0')).toUpper();
    else if (kind == QLatin1String("garbage"))
        before = fault->argument.isEmpty() ? QByteArray("?*?") : QByteArray::fromHex(fault->argument.toLatin1());
    else if (kind == QLatin1String("stray-start"))
        before = kReplyStart + QByteArray("3F3F");
    else if (kind == QLatin1String("two-frames"))
        before = replyFrame(fault->argument + checksum(fault->argument));

    // A read's answer: head (14), length field (2), data.
    if (kind == QLatin1String("cut-data") && command == QLatin1String("01")) {
        // Keeps head and length field as they were plus the first n data digits, so the length
        // field no longer counts the data.
        text.truncate(16 + fault->argument.toInt());
        sum = checksum(text);
    } else if (kind == QLatin1String("length-field") && command == QLatin1String("01")) {
        text.replace(14, 2, fault->argument.toUpper());
        sum = checksum(text);
    }

    const QByteArray frame = before + replyFrame(text + sum);
    // Each byte goes out on its own timer, gap ms after the previous one, unlogged; the whole
    // frame is logged once when the first byte is due.
    if (kind == QLatin1String("split")) {
        const int gap = fault->argument.toInt();
        QTimer::singleShot(delay, Qt::PreciseTimer, this, [this, frame] { logFrames(frame); });
        for (qsizetype i = 0; i < frame.size(); ++i)
            send(frame.mid(i, 1), delay + int(i) * gap, false);
        return;
    }
    // The wire time counts the request with its start byte, two checksum digits and end byte
    // (hence + 4) and the whole reply: 40 bytes at 115200 baud add 40 * 10 * 1000000 / 115200 =
    // 3472 microseconds.
    send(frame, delay, true, wireMicroseconds(request.size() + 4 + frame.size()));
}

SimulatedDevice::SlotWrite SimulatedDevice::writeSlot(const QString &key, const QString &request)
{
    // The first 11 characters, "CCBBNN IIII", name the object without its sub-index.
    const auto object = m_scenario.slotObjects.constFind(key.left(11));
    if (object == m_scenario.slotObjects.constEnd())
        return SlotWrite::NoSlot;
    const int sub = request.mid(12, 2).toInt(nullptr, 16);
    const int length = request.mid(14, 2).toInt(nullptr, 16);
    const QString data = request.mid(16);
    // Refused when the sub-index lies outside 1 to the slot count, the length exceeds 4 bytes or
    // the data digits are not twice the length field.
    if (sub < 1 || sub > *object || length > Scenario::kSlotBytes || data.size() != 2 * length) {
        log(QStringLiteral("REFUSED ") + request);
        return SlotWrite::Refused;
    }
    QString &slot = m_scenario.objects[key];
    // The write replaces the slot's leading digits and keeps the rest: slot FFFFFFFF written with
    // 0A01 becomes 0A01FFFF.
    slot = data + slot.mid(data.size());
    return SlotWrite::Stored;
}

qint64 SimulatedDevice::wireMicroseconds(qsizetype bytes) const
{
    // 8N1: a start bit, 8 data bits and a stop bit per byte.
    return m_scenario.wireBaud > 0 ? qint64(bytes) * 10 * 1000000 / m_scenario.wireBaud : 0;
}

void SimulatedDevice::logFrames(const QByteArray &bytes)
{
    // Splits at each 0x05 and logs what follows the 0x02 in each piece, checksum included: garbage
    // before a frame is not logged, and two-frames logs both frames.
    for (const QByteArray &frame : bytes.split(kFrameEnd)) {
        const qsizetype start = frame.indexOf(kReplyStart);
        if (start >= 0)
            log(QStringLiteral("TX ") + QString::fromLatin1(frame.mid(start + 1)));
    }
}

void SimulatedDevice::send(const QByteArray &bytes, int delayMs, bool logIt, qint64 extraMicroseconds)
{
    // Timers count whole milliseconds and may fire a little late; the wire time needs
    // finer steps, so the timer wakes us early and the rest is slept.
    constexpr int kTimerSlackMs = 2;
    const qint64 dueNs = m_clock.nsecsElapsed() + qint64(delayMs) * 1000000 + extraMicroseconds * 1000;
    // With wire time the timer fires 2 ms early and waitUntil covers the rest: delay 5 ms and 3472
    // microseconds give a 6 ms timer and a deadline at 8.472 ms.
    const int timerMs =
        extraMicroseconds > 0 ? std::max(0, delayMs + int(extraMicroseconds / 1000) - kTimerSlackMs) : delayMs;
    QTimer::singleShot(timerMs, Qt::PreciseTimer, this, [this, bytes, logIt, dueNs] {
        // The line was closed while the timer ran, so nothing is sent.
        if (m_master < 0)
            return;
        waitUntil(dueNs);
        if (logIt)
            logFrames(bytes);
        qsizetype done = 0;
        // Retries on EAGAIN and EINTR until every byte is written; any other error drops the rest.
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return;
            if (n > 0)
                done += n;
        }
    });
}

void SimulatedDevice::waitUntil(qint64 dueNs) const
{
    // A sleep may overrun by a fraction of a millisecond on a busy machine, which
    // would count against the client; the last stretch is spent awake.
    constexpr qint64 kAwakeNs = 300000;
    // Sleeps until 0.3 ms before the deadline, rechecking after each sleep, then spins to the
    // exact moment.
    for (qint64 left = dueNs - m_clock.nsecsElapsed(); left > kAwakeNs; left = dueNs - m_clock.nsecsElapsed()) {
        const timespec pause{time_t((left - kAwakeNs) / 1000000000), long((left - kAwakeNs) % 1000000000)};
        nanosleep(&pause, nullptr);
    }
    while (m_clock.nsecsElapsed() < dueNs) {
    }
}

void SimulatedDevice::closeLine()
{
    if (m_master < 0)
        return;
    // The notifier goes before the descriptors it watches are closed.
    m_notifier.reset();
    ::close(m_slave);
    ::close(m_master);
    m_slave = -1;
    m_master = -1;
    log(QStringLiteral("CLOSED"));
    // Emitted once, since a second call returns early when m_master is already -1.
    emit lineClosed();
}

void SimulatedDevice::log(const QString &line)
{
    if (!m_log.isOpen())
        return;
    // Each line starts with the milliseconds since construction, three decimals, e.g. "12.345 RX
    // ...", and is flushed at once.
    m_log.write(QStringLiteral("%1 %2\n").arg(double(m_clock.nsecsElapsed()) / 1e6, 0, 'f', 3).arg(line).toLatin1());
    m_log.flush();
}

/*
 * Checks SystemSerialPort against a pseudo-terminal: the test holds the master side and the port
 * opens the slave path, so bytes written on one side are read on the other. The tests cover
 * opening, raw transfer of every byte value, purging input, and failures reported through the
 * return value and error text. They also cover a line that goes away and each rate of the user
 * menu.
 */
#include "platform/serial/BaudRates.h"
#include "platform/serial/SystemSerialPort.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QEventLoop>
#include <QSignalSpy>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A pseudo-terminal whose master side plays the device.
class PseudoTerminal
{
public:
    // posix_openpt, grantpt and unlockpt must all succeed before ptsname is called; if any of them
    // fails the slave path stays empty, which SetUp asserts against.
    PseudoTerminal()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~PseudoTerminal()
    {
        if (m_watch >= 0)
            ::close(m_watch);
        closeMaster();
    }

    QString slavePath() const { return m_slavePath; }
    // The write must be taken whole in one call; a short write fails the test.
    void write(const QByteArray &bytes) { ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), bytes.size()); }
    // Collects up to count bytes, waiting in poll for whatever remains of the deadline. It returns
    // early with what it has after a timeout, a poll error, or a read of zero or fewer bytes, so
    // callers compare the result instead of assuming the count.
    QByteArray read(qsizetype count, int timeoutMs = 2000)
    {
        QByteArray bytes;
        QDeadlineTimer deadline(timeoutMs);
        while (bytes.size() < count && !deadline.hasExpired()) {
            pollfd fd{m_master, POLLIN, 0};
            if (poll(&fd, 1, int(deadline.remainingTime())) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        return bytes;
    }
    // Closing the master hangs up the slave line, which is how the line-gone test makes the port
    // lose its device. The descriptor is set to -1 so the destructor does not close it again.
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }
    /// Watches the slave side's input queue through a descriptor of its own, opened
    /// before the port takes the line for itself; it never reads.
    void watchSlaveInput()
    {
        m_watch = ::open(QFile::encodeName(m_slavePath).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    }
    /// Waits until the kernel has moved at least count written bytes into the slave's
    /// input queue, where they wait for the port to read them.
    bool waitForSlaveInput(int count) const
    {
        // FIONREAD reports how many bytes wait unread. The loop checks every millisecond for up to
        // 20 seconds and returns false at once if the watching descriptor was never opened.
        QDeadlineTimer deadline(20000);
        int waiting = 0;
        while (m_watch >= 0 && ::ioctl(m_watch, FIONREAD, &waiting) == 0 && waiting < count && !deadline.hasExpired())
            usleep(1000);
        return waiting >= count;
    }

private:
    int m_master = -1;
    int m_watch = -1;
    QString m_slavePath;
};

QByteArray allBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// Takes the first argument of each bytesReceived emission in order, waiting only while the spy is
// empty. It may return more than count when a chunk overshoots, or fewer after three seconds.
QByteArray receiveAtLeast(QSignalSpy &spy, qsizetype count)
{
    QByteArray bytes;
    QDeadlineTimer deadline(3000);
    while (bytes.size() < count && !deadline.hasExpired()) {
        if (spy.isEmpty())
            spy.wait(int(deadline.remainingTime()));
        while (!spy.isEmpty())
            bytes += spy.takeFirst().at(0).toByteArray();
    }
    return bytes;
}

class SystemSerialPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(pty.slavePath().isEmpty());
        port.setPortName(pty.slavePath());
        port.setBaudRate(BaudRates::kDefaultRate);
    }

    // Members are destroyed in reverse order, so the port closes before the pseudo-terminal's
    // master does.
    PseudoTerminal pty;
    SystemSerialPort port;
};

} // namespace

TEST_F(SystemSerialPortTest, PseudoTerminal_OpensDespiteHavingNoModemLines)
{
    ASSERT_TRUE(port.open()) << port.errorString().toStdString();
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
}

TEST_F(SystemSerialPortTest, EveryByteValue_PassesBothWaysUnchanged)
{
    // 8 data bits, raw, no flow control: CR, LF, XON, XOFF and 0xFF pass untouched.
    ASSERT_TRUE(port.open());
    QSignalSpy spy(&port, &SerialPort::bytesReceived);
    ASSERT_TRUE(port.write(allBytes()));
    EXPECT_EQ(pty.read(256), allBytes());
    pty.write(allBytes());
    EXPECT_EQ(receiveAtLeast(spy, 256), allBytes());
}

TEST_F(SystemSerialPortTest, Purge_DropsBytesThatArrivedBefore)
{
    // The watcher has to be opened before the port opens the line.
    pty.watchSlaveInput();
    ASSERT_TRUE(port.open());
    QSignalSpy spy(&port, &SerialPort::bytesReceived);
    pty.write("stale");
    // Purging before the kernel has queued "stale" could let it arrive after the purge and be
    // reported along with "fresh".
    ASSERT_TRUE(pty.waitForSlaveInput(5));
    ASSERT_TRUE(port.purge());
    pty.write("fresh");
    EXPECT_EQ(receiveAtLeast(spy, 5), QByteArray("fresh"));
}

TEST_F(SystemSerialPortTest, OpenFailures_AreReportedNotThrown)
{
    struct Row
    {
        const char *name;
        QString portName;
        int baudRate;
    };
    const std::vector<Row> rows = {
        {"missing port", QStringLiteral("/dev/no-such-port-here"), 115200},
        {"empty name", QString(), 115200},
        {"rate refused", pty.slavePath(), 0},
        {"negative rate", pty.slavePath(), -9600},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SystemSerialPort failing;
        failing.setPortName(row.portName);
        failing.setBaudRate(row.baudRate);
        EXPECT_FALSE(failing.open());
        EXPECT_FALSE(failing.isOpen());
        EXPECT_FALSE(failing.errorString().isEmpty());
    }
}

TEST_F(SystemSerialPortTest, WriteOnClosedPort_Fails)
{
    EXPECT_FALSE(port.write("\x01" "0100\x05"));
    EXPECT_FALSE(port.errorString().isEmpty());
}

TEST_F(SystemSerialPortTest, LineGone_IsReportedAsPortError)
{
    ASSERT_TRUE(port.open());
    QSignalSpy errors(&port, &SerialPort::errorOccurred);
    // With the master closed, the slave side hangs up. The error may already be queued or may
    // still be coming, and either one satisfies the next check.
    pty.closeMaster();
    EXPECT_TRUE(!errors.isEmpty() || errors.wait(3000));
    EXPECT_FALSE(port.write("\x01" "0100\x05"));
}

TEST_F(SystemSerialPortTest, EveryMenuRate_OpensThePort)
{
    for (const int rate : BaudRates::kUserRates) {
        SCOPED_TRACE(rate);
        port.setBaudRate(rate);
        EXPECT_TRUE(port.open()) << port.errorString().toStdString();
        EXPECT_TRUE(port.close());
    }
}

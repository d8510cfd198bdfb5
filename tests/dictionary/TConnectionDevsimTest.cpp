// The link against the simulated device over a real pseudo-terminal.

#include "dictionary/TConnection.h"

#include "support/DevsimProcess.h"
#include "platform/serial/SerialCapture.h"
#include "platform/serial/SerialPortNames.h"
#include "platform/serial/SystemSerialPort.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// A devsim scenario with an answer time and two objects; 2001.00 holds 2A, which most tests below
// read with the request 01000A0B20010001.
const QString kDevice = QStringLiteral(
    "answer-time 2\n"
    "object 00.0A.0B 2001.00 2A\n"
    "object 01.00.00 2420.01-0F 000000000000000000000000000000000000\n");

// Owns the simulated device, the system port, a capture built on that port, and the link built on
// the capture; each member is declared after what it uses, so it is destroyed first.
class TConnectionDevsimTest : public ::testing::Test
{
protected:
    /// Starts devsim and opens a link on the port it offers through the port list.
    void startDevice(const QString &scenario, LinkVariant variant = LinkVariant::configurator())
    {
        ASSERT_TRUE(devsim.start(scenario)) << devsim.errorText().toStdString();
        // The slave path must show up in the system port list, so the port listing is checked
        // along with the link.
        const QStringList ports = SerialPortNames::available();
        ASSERT_TRUE(ports.contains(devsim.slavePath()));
        port.setPortName(devsim.slavePath());
        link = std::make_unique<TConnection>(&capture, variant);
        ASSERT_TRUE(link->Open());
    }
    // Gathers the texts of the frames devsim received and fails for each frame whose checksum
    // devsim found wrong.
    QStringList receivedTexts() const
    {
        QStringList texts;
        for (const DevsimFrame &frame : devsim.receivedFrames()) {
            EXPECT_TRUE(frame.checksumOk) << frame.text.toStdString();
            texts.append(frame.text);
        }
        return texts;
    }

    DevsimProcess devsim;
    SystemSerialPort port;
    SerialCapture capture{&port};
    std::unique_ptr<TConnection> link;
    // Cancel flag passed to SendRequest; nothing sets it here, so each request runs until it gets
    // a reply or an error.
    bool cancel = false;
};

} // namespace

TEST_F(TConnectionDevsimTest, LineWhoseSerialLockStillStands_IsNotHandedOutAgain)
{
    // A client closes its line before it removes its lock file, and the kernel gives the
    // freed number to the next pseudo-terminal at once: devsim must pass such a line by.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_TRUE(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString freedLine = QString::fromLocal8Bit(ptsname(master));
    // The lock file is named LCK.. plus the path after /dev/ with slashes turned into underscores,
    // so /dev/pts/3 gives LCK..pts_3.
    if (!QFileInfo(QStringLiteral("/var/lock")).isWritable()) {
        ::close(master);
        GTEST_SKIP() << "/var/lock is not writable: no serial port lock can stand there";
    }
    QLockFile lock(QStringLiteral("/var/lock/LCK..") + freedLine.section(u'/', 2).replace(u'/', u'_'));
    // tryLock(0) takes the lock without waiting; the master is then closed while the lock still
    // stands.
    ASSERT_TRUE(lock.tryLock(0));
    ::close(master);

    ASSERT_TRUE(devsim.start(kDevice)) << devsim.errorText().toStdString();
    EXPECT_NE(devsim.slavePath(), freedLine);
    port.setPortName(devsim.slavePath());
    EXPECT_TRUE(port.open()) << port.errorString().toStdString();
}

TEST_F(TConnectionDevsimTest, LineOfAStoppedDevice_IsNotGivenToTheNextOne)
{
    // A test whose device stops and whose link opens the line again must not reach the
    // device of the test that started next.
    startDevice(kDevice);
    const QString stoppedLine = devsim.slavePath();
    // The link, port and device are shut down in that order before the next device starts, so the
    // stopped line is free to be handed out again.
    link.reset();
    port.close();
    devsim.stop();

    DevsimProcess next;
    ASSERT_TRUE(next.start(kDevice)) << next.errorText().toStdString();
    EXPECT_NE(next.slavePath(), stoppedLine);
    port.setPortName(stoppedLine);
    EXPECT_FALSE(port.open()) << "the line of a stopped device is gone";
}

TEST_F(TConnectionDevsimTest, ReadObject_GetsTheDeviceReply)
{
    startDevice(kDevice);
    // The request carries no checksum: the link adds 38, as the received frame shows, and the
    // reply it returns has its checksum cut off.
    ASSERT_TRUE(link->SendRequest(QStringLiteral("01000A0B20010001"), &cancel)) << link->GetError().toStdString();
    EXPECT_EQ(link->GetReply(), QStringLiteral("01000A0B200100012A"));
    EXPECT_EQ(receivedTexts(), QStringList{QStringLiteral("01000A0B2001000138")});
}

TEST_F(TConnectionDevsimTest, SilentTwice_ThreeFramesOneTimeoutApart)
{
    // The fault keeps the device silent for two requests, so the link sends three frames before it
    // gets an answer.
    startDevice(kDevice + QStringLiteral("fault 01000A0B2001 2 silent\n"));
    // The gaps are timed where the link sends each frame: devsim's clock would add the
    // time a loaded machine takes to let devsim read the line, which differs frame by frame.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> sentAt;
    // Terminal gets every log line of the link; lines starting with <- TX mark a frame leaving and
    // are timestamped here.
    link->Terminal = [&](const QString &line) {
        if (line.startsWith(QStringLiteral("<- TX")))
            sentAt << clock.elapsed();
    };
    ASSERT_TRUE(link->SendRequest(QStringLiteral("01000A0B20010001"), &cancel)) << link->GetError().toStdString();
    ASSERT_EQ(devsim.receivedFrames().size(), 3) << devsim.logText().toStdString();
    ASSERT_EQ(sentAt.size(), 3);
    // Each gap must be at least 1990 ms and under 2500 ms, one timeout with a little slack either
    // way.
    for (int i = 1; i < 3; ++i) {
        const double gap = double(sentAt[i] - sentAt[i - 1]);
        EXPECT_GE(gap, 1990.0);
        EXPECT_LT(gap, 2500.0);
    }
}

// Accepted faults need one frame, except late 450, which arrives after the 300 ms timeout and
// needs a second. Rejected replies use up all three attempts, while a closed line fails after one
// frame.
TEST_F(TConnectionDevsimTest, ReplyFaults_AcceptedOrIgnoredAsTheLinkRules)
{
    const struct
    {
        QString fault;
        bool ok;
        const char *error;
        qsizetype frames;
    } rows[] = {
        {"garbage 3F0A0D", true, "", 1},
        // a start byte and a kilobyte of line noise before the reply, in one burst
        {"garbage 02" + QStringLiteral("3F").repeated(1010), true, "", 1},
        {"stray-start", true, "", 1},
        {"split 3", true, "", 1},
        {"two-frames 01000A0B2001", true, "", 1},
        {"bad-checksum", true, "", 1},
        {"late 450", true, "", 2},
        {"wrong-head", false, "Прибор не отвечает", 3},
        {"lower-case", false, "Прибор не отвечает", 3},
        {"unsolicited 01000A0B20020001FF", false, "Прибор не отвечает", 3},
        {"close", false, "Ошибка передачи данных", 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fault.left(40).toStdString());
        // Stopping devsim, dropping the link and closing the port before each start gives every
        // row its own fresh device.
        devsim.stop();
        link.reset();
        port.close();
        startDevice(kDevice + QStringLiteral("fault 01000A0B2001 * %1\n").arg(row.fault));
        // Three attempts of 300 ms each keep the failing rows short.
        link->Attempts = 3;
        link->Timeout = 300;
        EXPECT_EQ(link->SendRequest(QStringLiteral("01000A0B20010001"), &cancel), row.ok);
        if (row.ok) {
            EXPECT_EQ(link->GetReply(), QStringLiteral("01000A0B200100012A"));
        } else {
            EXPECT_EQ(link->GetError(), QString::fromUtf8(row.error));
        }
        EXPECT_EQ(devsim.waitForFrames(row.frames).size(), row.frames) << devsim.logText().toStdString();
    }
}

TEST_F(TConnectionDevsimTest, DesignerOnWrongHead_EndsWithDamagedData)
{
    // With the designer variant, a reply with the wrong head ends in a data-integrity error after
    // five frames instead of a no-answer error.
    startDevice(kDevice + QStringLiteral("fault 01010000 * wrong-head\n"), LinkVariant::designer());
    link->Timeout = 5000;
    EXPECT_FALSE(link->SendRequest(QStringLiteral("010100002420010012"), &cancel));
    EXPECT_EQ(link->GetError(), QStringLiteral("Нарушение целостности данных при передаче"));
    EXPECT_EQ(devsim.waitForFrames(5).size(), 5);
}

TEST_F(TConnectionDevsimTest, WriteThenRead_ReturnsTheStoredData)
{
    startDevice(kDevice);
    // A write is answered with its head alone; the 55 written to 2001.00 is then what the read
    // returns.
    ASSERT_TRUE(link->SendRequest(QStringLiteral("02000A0B2001000155"), &cancel));
    EXPECT_EQ(link->GetReply(), QStringLiteral("02000A0B200100"));
    ASSERT_TRUE(link->SendRequest(QStringLiteral("01000A0B20010001"), &cancel));
    EXPECT_EQ(link->GetReply(), QStringLiteral("01000A0B2001000155"));
}

TEST_F(TConnectionDevsimTest, RecordSelector_AnswersTheSelectedRecord)
{
    // A controller journal: a write picks journal and position, a read fetches the record.
    startDevice(QStringLiteral("select 01.00.00 2623.01 2623.03\n"
                               "record 01.00.00 2623.03 001010020005 00112233445566778899AABBCCDDEEFF\n"
                               "record 01.00.00 2623.03 001010010001 FFEEDDCCBBAA99887766554433221100\n"));
    // The write to 2623.01 selects the record keyed by the text after the length; the read of
    // 2623.03 then returns that record's data.
    ASSERT_TRUE(link->SendRequest(QStringLiteral("020100002623010C001010020005"), &cancel));
    ASSERT_TRUE(link->SendRequest(QStringLiteral("01010000262303") + QStringLiteral("10"), &cancel));
    EXPECT_EQ(link->GetReply(), QStringLiteral("0101000026230310") + QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    // A second selection switches the next read to the other record.
    ASSERT_TRUE(link->SendRequest(QStringLiteral("020100002623010C001010010001"), &cancel));
    ASSERT_TRUE(link->SendRequest(QStringLiteral("0101000026230310"), &cancel));
    EXPECT_EQ(link->GetReply().mid(16), QStringLiteral("FFEEDDCCBBAA99887766554433221100"));
}

TEST(DevsimProcess, BadScenario_IsRefusedNamingTheLine)
{
    DevsimProcess devsim;
    EXPECT_FALSE(devsim.start(QStringLiteral("answer-time 1\nobject 00.0A 2001.00 2A\n")));
    EXPECT_TRUE(devsim.errorText().contains(QStringLiteral("line 2"))) << devsim.errorText().toStdString();

    // Faults that shorten a reply name how.
    const struct
    {
        const char *fault;
        bool accepted;
    } rows[] = {
        {"cut-data 7", true},
        {"cut-data 0", true},
        {"cut-data -1", false},
        {"cut-data seven", false},
        {"length-field 02", true},
        {"length-field 2", false},
        {"length-field 0G", false},
    };
    // Each fault is tried in its own devsim: cut-data takes a non-negative decimal count, and
    // length-field takes exactly two hex digits.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fault);
        DevsimProcess faulty;
        EXPECT_EQ(faulty.start(QStringLiteral("fault 01000A0B2001 * %1\n").arg(QLatin1String(row.fault))),
                  row.accepted)
            << faulty.errorText().toStdString();
    }
}

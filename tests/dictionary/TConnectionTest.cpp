/*
 * Checks how TConnection sends a request and waits for its reply over a FakeSerialPort wrapped in
 * a SerialCapture. Each request is framed and sent up to Attempts times, with a Timeout wait after
 * each send, and ends on a matching reply, a set cancel flag, a port failure or the last silent
 * wait. The fixture builds links with short waits and collects their terminal lines. It scripts
 * the device's answers through the port's onWrite hook. The tests also cover the production
 * variants, the answer-time environment override, open and close bookkeeping, error texts and
 * dialogs, garbage frames and the terminal echo.
 */
#include "dictionary/TConnection.h"

#include "platform/serial/SerialCapture.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingRunControl.h"
#include "support/ScopedEnvironmentVariable.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Request text without framing; SendRequest adds the start byte, two checksum characters and the
// end byte, which gives kRequestFrame.
const QString kRequest = QStringLiteral("01000A0B20010001");
const QByteArray kRequestFrame = "\x01" "01000A0B2001000138" "\x05";
// kReply with two checksum characters, between a reply start byte and the end byte; GetReply
// returns only kReply, without the checksum.
const QByteArray kReplyFrame = "\x02" "01000A0B200100012A99" "\x05";
const QString kReply = QStringLiteral("01000A0B200100012A");
// Same bytes as kReplyFrame but with lower-case hex letters; the tests below expect the link to
// treat it as damaged, not as the reply.
const QByteArray kGarbageFrame = "\x02" "01000a0b200100012a99" "\x05";

// Fields are built in declaration order, so port exists before capture takes its address; dialogs
// records the message boxes and window flashes the links raise.
class TConnectionTest : public ::testing::Test
{
protected:
    /// A link with short waits, its terminal lines collected in `terminal`.
    std::unique_ptr<TConnection> makeLink(LinkVariant variant, int timeoutMs = 40, RunControl *runControl = nullptr)
    {
        // Timeout is overwritten after construction so that tests do not sit through the 2000 ms
        // production wait.
        auto link = std::make_unique<TConnection>(&capture, variant, runControl);
        link->Timeout = timeoutMs;
        // Every terminal line the link emits is appended, so tests can compare the whole echo in
        // order.
        link->Terminal = [this](const QString &line) { terminal.append(line); };
        return link;
    }
    /// Answers the request frames with the given numbers (1-based) after delayMs.
    void answerAttempts(QList<int> attempts, const QByteArray &frame = kReplyFrame, int delayMs = 0)
    {
        // By the time onWrite runs, the frame is already in port.written, so its size is the
        // 1-based attempt number: answerAttempts({3}) answers only the third frame.
        port.onWrite = [this, attempts, frame, delayMs](const QByteArray &) {
            if (attempts.contains(int(port.written.size())))
                port.receiveLater(frame, delayMs);
        };
    }

    RecordingDialogs dialogs;
    FakeSerialPort port;
    SerialCapture capture{&port};
    QStringList terminal;
    // Passed by address to SendRequest; setting it, even from a timer during a wait, ends the
    // request.
    bool cancel = false;
};

} // namespace

// Pins the production tuning: the configurator gets seven attempts and reader and designer five,
// all wait 2000 ms, and only the designer has no terminal echo and lets any frame end a wait.
TEST(LinkVariant, ProductionAttemptsAndTimeouts)
{
    constexpr LinkVariant configurator = LinkVariant::configurator();
    constexpr LinkVariant reader = LinkVariant::reader();
    constexpr LinkVariant designer = LinkVariant::designer();
    EXPECT_EQ(configurator.attempts, 7);
    EXPECT_EQ(reader.attempts, 5);
    EXPECT_EQ(designer.attempts, 5);
    for (const LinkVariant &variant : {configurator, reader, designer})
        EXPECT_EQ(variant.timeoutMs, 2000);
    EXPECT_TRUE(configurator.terminalEcho && reader.terminalEcho);
    EXPECT_FALSE(designer.terminalEcho);
    EXPECT_FALSE(configurator.anyFrameEndsWait || reader.anyFrameEndsWait);
    EXPECT_TRUE(designer.anyFrameEndsWait);

    FakeSerialPort port;
    SerialCapture capture(&port);
    // A link built without a variant takes the configurator's seven attempts and 2000 ms wait, and
    // starts with no error.
    TConnection link(&capture);
    EXPECT_EQ(link.Attempts, 7);
    EXPECT_EQ(link.Timeout, 2000);
    EXPECT_TRUE(link.GetError().isEmpty());
}

TEST(LinkVariant, AnswerTimeFromTheEnvironment_ReplacesEveryWaitAndKeepsTheAttempts)
{
    FakeSerialPort port;
    SerialCapture capture(&port);
    const struct
    {
        const char *value;
        int timeoutMs;
    } rows[] = {{"150", 150}, {"0", 2000}, {"-5", 2000}, {"soon", 2000}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        const ScopedEnvironmentVariable answerTime(LinkVariant::kAnswerTimeVariable, row.value);
        for (const LinkVariant &variant : {LinkVariant::configurator(), LinkVariant::reader(), LinkVariant::designer()}) {
            // Each link is built while the variable is set, so each one must see the override.
            const TConnection link(&capture, variant);
            EXPECT_EQ(link.Timeout, row.timeoutMs);
            EXPECT_EQ(link.Attempts, variant.attempts);
        }
    }
}

TEST_F(TConnectionTest, NoAnswer_SendsEveryAttemptThenReportsSilence)
{
    const struct
    {
        const char *name;
        LinkVariant variant;
        qsizetype frames;
    } rows[] = {{"configurator", LinkVariant::configurator(), 7},
                {"reader", LinkVariant::reader(), 5},
                {"designer", LinkVariant::designer(), 5}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // port.written persists across rows, so it is cleared before each variant's frames are
        // counted.
        port.written.clear();
        auto link = makeLink(row.variant, 20);
        ASSERT_TRUE(link->Open());
        EXPECT_FALSE(link->SendRequest(kRequest, &cancel));
        EXPECT_EQ(link->GetError(), QStringLiteral("Прибор не отвечает"));
        // A silent device gets exactly the variant's attempt count of identical frames, for
        // example seven for the configurator, before the no-answer error.
        EXPECT_EQ(port.written, QList<QByteArray>(row.frames, kRequestFrame));
    }
}

TEST_F(TConnectionTest, AnswerAtAttemptK_StopsSendingAndKeepsTheReply)
{
    // k = 7 is the configurator's last attempt, so a reply there still counts as success.
    for (int k : {1, 3, 7}) {
        SCOPED_TRACE(k);
        port.written.clear();
        auto link = makeLink(LinkVariant::configurator());
        answerAttempts({k});
        ASSERT_TRUE(link->Open());
        EXPECT_TRUE(link->SendRequest(kRequest, &cancel));
        EXPECT_EQ(port.written.size(), k);
        EXPECT_EQ(link->GetReply(), kReply);
    }
}

TEST_F(TConnectionTest, LateAnswerToFirstAttempt_IsAcceptedDuringTheSecond)
{
    // The reply is due 300 ms after the first frame, past that frame's 200 ms wait; it lands 100
    // ms into the second attempt's wait and is accepted there, so only two frames go out.
    auto link = makeLink(LinkVariant::configurator(), 200);
    answerAttempts({1}, kReplyFrame, 300);
    ASSERT_TRUE(link->Open());
    EXPECT_TRUE(link->SendRequest(kRequest, &cancel));
    EXPECT_EQ(port.written.size(), 2);
    EXPECT_EQ(link->GetReply(), kReply);
}

TEST_F(TConnectionTest, CancelDuringWait_EndsAtOnceWithTrueAndNoError)
{
    // A wait of a minute: only the cancel can end it in time.
    auto link = makeLink(LinkVariant::configurator(), 60000);
    // The cancel comes 20 ms after the first frame; the 30 s bound checks that the wait did not
    // run its full minute.
    port.onWrite = [this](const QByteArray &) { QTimer::singleShot(20, [this] { cancel = true; }); };
    ASSERT_TRUE(link->Open());
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(link->SendRequest(kRequest, &cancel));
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(port.written.size(), 1);
    // A cancel is not a failure: SendRequest returns true and leaves no error text.
    EXPECT_TRUE(link->GetError().isEmpty());
}

TEST_F(TConnectionTest, CancelSetBefore_SendsNothing)
{
    auto link = makeLink(LinkVariant::configurator());
    ASSERT_TRUE(link->Open());
    cancel = true;
    // With the flag already set, the request returns true without writing a frame.
    EXPECT_TRUE(link->SendRequest(kRequest, &cancel));
    EXPECT_TRUE(port.written.isEmpty());
}

TEST_F(TConnectionTest, PortFailures_EndTheRequestAsTransferError)
{
    auto link = makeLink(LinkVariant::configurator(), 60000);
    ASSERT_TRUE(link->Open());

    port.refuseWrite = true;
    EXPECT_FALSE(link->SendRequest(kRequest, &cancel));
    // A refused write ends the request with the transfer error, and no terminal line is shown for
    // the frame.
    EXPECT_EQ(link->GetError(), QStringLiteral("Ошибка передачи данных"));
    EXPECT_TRUE(terminal.isEmpty()) << "a frame that was not sent is not shown as sent";

    // the adapter is pulled out while the link waits for the answer
    port.refuseWrite = false;
    // The port fails 10 ms into a minute-long wait; the wait must end at once with the same
    // transfer error, after one frame.
    port.onWrite = [this](const QByteArray &) { QTimer::singleShot(10, [this] { port.fail("unplugged"); }); };
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(link->SendRequest(kRequest, &cancel));
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(link->GetError(), QStringLiteral("Ошибка передачи данных"));
    EXPECT_EQ(port.written.size(), 1);
}

TEST_F(TConnectionTest, OpenTwiceAndCloseWhenClosed_TouchThePortOnce)
{
    auto link = makeLink(LinkVariant::configurator());
    // Closing a link that was never opened succeeds without touching the port.
    EXPECT_TRUE(link->Close());
    EXPECT_EQ(port.closeCount, 0);
    EXPECT_TRUE(link->Open());
    EXPECT_TRUE(link->Open());
    EXPECT_EQ(port.openCount, 1);
    // The second Open finds the link already open, so the port is opened and purged only once.
    EXPECT_EQ(port.purgeCount, 1);
    EXPECT_TRUE(link->Close());
    EXPECT_TRUE(link->Close());
    EXPECT_EQ(port.closeCount, 1);
    // Closing the link also stops the capture.
    EXPECT_FALSE(capture.isActive());
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST_F(TConnectionTest, PortUnavailable_BoxUnlessQuietAndResultCode)
{
    const QString text = QStringLiteral("Порт ttyFAKE0 недоступен");
    const struct
    {
        const char *name;
        LinkVariant variant;
        bool hasRunControl;
        bool quiet;
        bool box;
        int code;
    } rows[] = {
        {"configurator, interactive", LinkVariant::configurator(), true, false, true, 8},
        {"configurator, batch", LinkVariant::configurator(), true, true, false, 8},
        {"reader", LinkVariant::reader(), true, false, true, 8},
        {"designer has no run control", LinkVariant::designer(), false, false, true, 0},
    };
    // Open is refused in every row; the rows differ in whether a box is shown and whether a run
    // control receives a result code.
    port.refuseOpen = true;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        dialogs->shown.clear();
        dialogs->flashes = 0;
        RecordingRunControl runControl;
        runControl.quiet = row.quiet;
        // With no run control the local runControl is untouched and its returnCode stays 0; with
        // one, code 8 is set even in quiet mode, which drops only the box and the flash.
        auto link = makeLink(row.variant, 20, row.hasRunControl ? &runControl : nullptr);
        EXPECT_FALSE(link->Open());
        ASSERT_EQ(dialogs->shown.size(), row.box ? 1u : 0u);
        if (row.box) {
            EXPECT_EQ(dialogs->shown.front().text, text);
        }
        EXPECT_EQ(dialogs->flashes, row.box ? 1 : 0);
        EXPECT_EQ(runControl.returnCode, row.code);
        // still closed: the next Open tries again
        EXPECT_FALSE(link->Open());
    }
}

TEST_F(TConnectionTest, CloseRefused_IsReportedLikeOpen)
{
    RecordingRunControl runControl;
    auto link = makeLink(LinkVariant::configurator(), 20, &runControl);
    ASSERT_TRUE(link->Open());
    // A refused close raises the same port-unavailable box and result code as a refused open.
    port.refuseClose = true;
    EXPECT_FALSE(link->Close());
    EXPECT_EQ(runControl.returnCode, rcPortUnavailable);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown.front().text, QStringLiteral("Порт ttyFAKE0 недоступен"));
    port.refuseClose = false;
}

TEST_F(TConnectionTest, DesignerOnGarbageFrame_SendsTheRestBackToBackAndReportsDamage)
{
    auto link = makeLink(LinkVariant::designer(), 60000);
    // Only the first frame is answered, with garbage; with anyFrameEndsWait that ends its wait,
    // and the four later attempts go out back to back rather than each waiting a minute, giving
    // five frames and the data-integrity error.
    answerAttempts({1}, kGarbageFrame);
    ASSERT_TRUE(link->Open());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(link->SendRequest(kRequest, &cancel));
    EXPECT_LT(clock.elapsed(), 30000) << "the remaining attempts did not wait";
    EXPECT_EQ(port.written.size(), 5);
    EXPECT_EQ(link->GetError(), QStringLiteral("Нарушение целостности данных при передаче"));
    EXPECT_TRUE(terminal.isEmpty()) << "the designer has no terminal";
}

TEST_F(TConnectionTest, ConfiguratorOnGarbageFrame_KeepsWaitingForTheRealReply)
{
    auto link = makeLink(LinkVariant::configurator(), 150);
    // Garbage arrives at 10 ms and the real reply at 50 ms, both inside the first 150 ms wait; the
    // configurator ignores the garbage and takes the reply without sending a second frame.
    port.onWrite = [this](const QByteArray &) {
        if (port.written.size() == 1) {
            port.receiveLater(kGarbageFrame, 10);
            port.receiveLater(kReplyFrame, 50);
        }
    };
    ASSERT_TRUE(link->Open());
    EXPECT_TRUE(link->SendRequest(kRequest, &cancel));
    EXPECT_EQ(port.written.size(), 1);
    EXPECT_EQ(link->GetReply(), kReply);
}

TEST_F(TConnectionTest, Terminal_ShowsEveryFrameAsSentAndAsDelivered)
{
    auto link = makeLink(LinkVariant::reader(), 50);
    port.onWrite = [this](const QByteArray &) {
        if (port.written.size() == 1)
            port.receiveLater("junk\x02" "3F\x02" "01000A0C200100012A99\x05", 5);
        if (port.written.size() == 2)
            port.receiveLater(kReplyFrame, 5);
    };
    ASSERT_TRUE(link->Open());
    EXPECT_TRUE(link->SendRequest(kRequest, &cancel));
    const QStringList expected = {
        QStringLiteral("<- TX\t 01000A0B2001000138"),
        QStringLiteral("-> RX\t 3F\x02" "01000A0C200100012A99"),
        QStringLiteral("<- TX\t 01000A0B2001000138"),
        QStringLiteral("-> RX\t 01000A0B200100012A99"),
    };
    // Sent lines show the request with its checksum; received lines show the text between the
    // start and end bytes, checksum included.
    EXPECT_EQ(terminal, expected);
}

TEST_F(TConnectionTest, ReplyOfEarlierRequest_DoesNotAnswerTheNextOne)
{
    auto link = makeLink(LinkVariant::configurator(), 20);
    answerAttempts({1});
    ASSERT_TRUE(link->Open());
    ASSERT_TRUE(link->SendRequest(kRequest, &cancel));
    // Every later frame gets the earlier request's reply, which does not match the new request, so
    // both attempts count as unanswered.
    port.onWrite = [this](const QByteArray &) { port.receiveLater(kReplyFrame, 1); };
    link->Attempts = 2;
    EXPECT_FALSE(link->SendRequest(QStringLiteral("01000A0B20020001"), &cancel));
    EXPECT_EQ(link->GetError(), QStringLiteral("Прибор не отвечает"));
    EXPECT_EQ(link->GetReply(), kReply) << "the last accepted reply stays";
}

TEST_F(TConnectionTest, ClosedLink_HearsNothing)
{
    auto link = makeLink(LinkVariant::configurator(), 20);
    ASSERT_TRUE(link->Open());
    ASSERT_TRUE(link->Close());
    // A frame arriving after Close is not shown on the terminal.
    port.receive(kReplyFrame);
    EXPECT_TRUE(terminal.isEmpty());
}

// The journal reader's request layer over an in-process port.

#include "journal/TDataTransfer.h"

#include "dictionary/TConnection.h"
#include "platform/serial/SerialCapture.h"
#include "support/FakeSerialPort.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QHash>

#include <gtest/gtest.h>

using chronika::TDataTransfer;

namespace {

class TDataTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Attempts 2 and Timeout 30 replace the defaults of 5 and 2000 so that an unanswered
        // request gives up quickly; the failure tests below see each unanswered request written
        // exactly twice.
        transfer.Connection->Timeout = 30;
        transfer.Connection->Attempts = 2;
        // The counter rises once per answered request: two answers give two steps, and a list that
        // fails on its second request gives one.
        transfer.OnStep = [this] { ++steps; };
        // A device that knows a few objects: request text (without checksum) -> reply text.
        port.onWrite = [this](const QByteArray &frame) {
            // Strips one leading byte and three trailing ones, so the lookup key is the bare
            // request text; replies are framed the same way just below, with 0x02, two check
            // digits and 0x05.
            const QString request = QString::fromLatin1(frame.mid(1, frame.size() - 4));
            const auto reply = answers.constFind(request);
            // A request with no entry in answers gets no reply at all, so the transfer runs into
            // its timeout and retries.
            if (reply != answers.constEnd())
                port.receiveLater("\x02" + reply->toLatin1() + "00\x05");
            // Cancel is raised after the frame is written and its reply queued, so the test can
            // tell a stored reply from one dropped by cancelling.
            if (cancelOnWrite)
                cancel = true;
        };
    }

    // Applies the same stripping as onWrite, so the written frames can be compared directly with
    // the texts built by AddReadRequest, repeats included.
    QStringList sentTexts() const
    {
        QStringList texts;
        for (const QByteArray &frame : port.written)
            texts.append(QString::fromLatin1(frame.mid(1, frame.size() - 4)));
        return texts;
    }

    RecordingDialogs dialogs;
    FakeSerialPort port;
    // Member order matters: capture keeps &port and transfer keeps &capture, and members are built
    // in declaration order, so each is constructed after what it points to.
    SerialCapture capture{&port};
    TDataTransfer transfer{&capture};
    // Both keys are reads of 0x4004 with Ctrlr, Bus and Node at zero, sub-indices 1 and 2, length
    // 2; each answer echoes the request head and adds four data digits, so the order of replies
    // can be read from the data.
    QHash<QString, QString> answers{
        {QStringLiteral("0100000040040102"), QStringLiteral("0100000040040102") + QStringLiteral("0200")},
        {QStringLiteral("0100000040040202"), QStringLiteral("0100000040040202") + QStringLiteral("0201")},
    };
    int steps = 0;
    bool cancel = false;
    bool cancelOnWrite = false;
};

} // namespace

// Request head is a command ("01" read, "02" write), then Ctrlr, Bus and Node as two hex digits
// each, the index as four, the sub-index as two and the byte length as two; a write appends its
// data after the length.
TEST(JournalRequests, RequestTexts)
{
    FakeSerialPort port;
    SerialCapture capture(&port);
    TDataTransfer transfer(&capture);
    QStringList requests;

    transfer.Ctrlr = 3;
    transfer.Node = 128;
    transfer.AddReadRequest(0x4004, 1, requests, 2);
    EXPECT_EQ(requests.last(), QStringLiteral("01") + "03" + "00" + "80" + "4004" + "01" + "02");

    transfer.Ctrlr = 1;
    transfer.Node = 0;
    // Length 12 is written as "0C", and the data string follows exactly as given.
    transfer.AddWriteRequest(0x2623, 1, requests, QStringLiteral("001010") + "02" + "0005", 12);
    EXPECT_EQ(requests.last(), QStringLiteral("02") + "01" + "00" + "00" + "2623" + "01" + "0C" + "001010020005");

    // Upper-case digits throughout; a low index keeps four digits so the head stays 14 characters.
    transfer.Ctrlr = 0xAB;
    transfer.Bus = 0xCD;
    transfer.Node = 0xEF;
    // Index 0xFE is padded to "00FE", keeping the head at 14 characters before the length.
    transfer.AddReadRequest(0x00FE, 0xFA, requests, 0x10);
    EXPECT_EQ(requests.last(), QStringLiteral("01ABCDEF00FEFA10"));
    EXPECT_EQ(requests.size(), 3);
}

// A freshly built transfer talks to controller, bus and node zero and uses 5 attempts with a
// timeout of 2000.
TEST(JournalRequests, LinkMakesFiveAttemptsOfTwoSeconds)
{
    FakeSerialPort port;
    SerialCapture capture(&port);
    const TDataTransfer transfer(&capture);
    EXPECT_EQ(transfer.Connection->Attempts, 5);
    EXPECT_EQ(transfer.Connection->Timeout, 2000);
    EXPECT_EQ(transfer.Ctrlr | transfer.Bus | transfer.Node, 0);
}

TEST(JournalRequests, ParseReply)
{
    // ParseReply reads the index from characters 8-11, the sub-index from 12-13 and the length
    // from 14-15, all of which must be hex in either case; the data is taken from character 16,
    // cut to twice the length and never checked.
    const struct
    {
        const char *name;
        const char *reply;
        bool ok;
        quint16 index;
        quint8 subIndex;
        quint8 length;
        const char *data;
    } rows[] = {
        {"four bytes", "010500004005020461EA37AD", true, 0x4005, 0x02, 4, "61EA37AD"},
        {"digits beyond the length are left out", "0105000040050204AABBCCDDEE", true, 0x4005, 2, 4, "AABBCCDD"},
        {"short data is taken as it stands", "01050000400502040102", true, 0x4005, 2, 4, "0102"},
        {"no data", "0105000026230100", true, 0x2623, 1, 0, ""},
        {"data digits are not checked", "0105000026230302ZZZZ", true, 0x2623, 3, 2, "ZZZZ"},
        {"lower-case fields", "010500002a2b0c01FF", true, 0x2A2B, 0x0C, 1, "FF"},
        {"length not hex", "01050000400502" "0G" "00000000", false, 0, 0, 0, ""},
        {"index not hex", "01050000X00502040000", false, 0, 0, 0, ""},
        {"sub-index not hex", "010500004005-2040000", false, 0, 0, 0, ""},
        {"cut inside the length", "010500004005020", false, 0, 0, 0, ""},
        {"empty", "", false, 0, 0, 0, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        quint16 index = 0;
        quint8 subIndex = 0;
        quint8 length = 0;
        QString data;
        // ASSERT rather than EXPECT: when the success flag is wrong, the fields below mean
        // nothing.
        ASSERT_EQ(TDataTransfer::ParseReply(QString::fromLatin1(row.reply), index, subIndex, length, data), row.ok);
        if (!row.ok)
            continue;
        EXPECT_EQ(index, row.index);
        EXPECT_EQ(subIndex, row.subIndex);
        EXPECT_EQ(length, row.length);
        EXPECT_EQ(data, QString::fromLatin1(row.data));
    }
}

TEST_F(TDataTransferTest, SendAndCollect_RepliesInOrderAndThePortStaysOpen)
{
    QStringList requests;
    transfer.AddReadRequest(0x4004, 2, requests, 2);
    transfer.AddReadRequest(0x4004, 1, requests, 2);
    // The stale entry proves replies is cleared before collecting.
    QStringList replies{QStringLiteral("left over")};

    ASSERT_TRUE(transfer.SendAndCollect(requests, replies, cancel));
    // Replies come back in send order, without their framing and check digits, so sub-index 2
    // comes first here.
    EXPECT_EQ(replies, QStringList({QStringLiteral("01000000400402020201"), QStringLiteral("01000000400401020200")}));
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(port.isOpen());
    transfer.CloseLink();
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TDataTransferTest, EmptyList_OpensTheLinkAndSucceedsUnlessCancelled)
{
    QStringList replies;
    // With nothing to send, the link is still opened and the call succeeds without writing a
    // frame.
    EXPECT_TRUE(transfer.SendAndCollect({}, replies, cancel));
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.written.isEmpty());
    cancel = true;
    // A raised cancel flag makes even an empty list fail.
    EXPECT_FALSE(transfer.SendRequests({}, cancel));
}

// The second request goes unanswered: it is written twice (Attempts 2), OnError receives one
// message, the port is closed and the third request is never sent, leaving only the first reply
// and one step.
TEST_F(TDataTransferTest, FailedRequest_ReportsClosesAndSendsNoMore)
{
    QStringList errors;
    transfer.OnError = [&errors](const QString &text) { errors.append(text); };
    QStringList requests;
    transfer.AddReadRequest(0x4004, 1, requests, 2);
    transfer.AddReadRequest(0x4004, 9, requests, 2); // not answered
    transfer.AddReadRequest(0x4004, 2, requests, 2);
    QStringList replies;

    EXPECT_FALSE(transfer.SendAndCollect(requests, replies, cancel));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Прибор не отвечает")});
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(sentTexts(), QStringList({requests[0], requests[1], requests[1]}));
    EXPECT_EQ(replies.size(), 1);
    EXPECT_EQ(steps, 1);
}

// When no OnError is set, the failure still stops the list after two writes of the first request,
// but the port is left open.
TEST_F(TDataTransferTest, FailedRequestWithoutErrorHandler_StopsAndLeavesTheLinkOpen)
{
    QStringList requests;
    transfer.AddReadRequest(0x4004, 9, requests, 2);
    transfer.AddReadRequest(0x4004, 1, requests, 2);

    EXPECT_FALSE(transfer.SendRequests(requests, cancel));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(sentTexts(), QStringList({requests[0], requests[0]}));
}

// Cancel is raised during the first write, so that request's queued reply is never stored and no
// second frame goes out.
TEST_F(TDataTransferTest, Cancel_EndsTheListWithoutAReply)
{
    cancelOnWrite = true;
    QStringList requests;
    transfer.AddReadRequest(0x4004, 1, requests, 2);
    transfer.AddReadRequest(0x4004, 2, requests, 2);
    QStringList replies;

    EXPECT_FALSE(transfer.SendAndCollect(requests, replies, cancel));
    EXPECT_TRUE(replies.isEmpty());
    EXPECT_EQ(port.written.size(), 1);
}

// A port that refuses to open fails before any frame is written and shows exactly one dialog
// naming the port.
TEST_F(TDataTransferTest, PortThatWillNotOpen_FailsAtOnceWithTheLinkMessage)
{
    port.refuseOpen = true;
    QStringList requests;
    transfer.AddReadRequest(0x4004, 1, requests, 2);

    EXPECT_FALSE(transfer.SendRequests(requests, cancel));
    EXPECT_TRUE(port.written.isEmpty());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Порт ttyFAKE0 недоступен"));
}

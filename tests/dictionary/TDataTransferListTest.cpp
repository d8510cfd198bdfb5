// Request lists against a scripted device on the in-memory port: section skipping,
// progress steps, errors and cancel.

#include "dictionary/TDataTransfer.h"

#include "dictionary/SerialFrame.h"
#include "platform/CancelFlag.h"
#include "platform/serial/SerialCapture.h"
#include "RequestTestSupport.h"
#include "support/FakeSerialPort.h"
#include "support/RecordingProgress.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace requesttest;
using tunexa::TDataTransfer;

namespace {

// Marker line that splits a request list into sections; the tests show it is never sent to the
// device, and it is where a skipped section ends.
const QString kBreak = QStringLiteral("Section Break");

class TDataTransferListTest : public ::testing::Test
{
protected:
    // Every request is tried at most three times with a 30 ms wait; OnStep counts progress steps
    // and OnError collects error texts.
    TDataTransferListTest()
    {
        transfer.Controller = 1;
        transfer.Connection->Timeout = 30;
        transfer.Connection->Attempts = 3;
        transfer.OnStep = [this] { ++steps; };
        transfer.OnError = [this](const QString &text) { errors.append(text); };
        // The device answers what the script holds and keeps quiet about the rest.
        port.onWrite = [this](const QByteArray &frame) {
            // Drops the start byte and the last three bytes (the two checksum characters and the
            // end byte), leaving the request text that is used as the script key.
            const QString request = QString::fromLatin1(frame.mid(1, frame.size() - 4));
            sent.append(request);
            const auto reply = script.constFind(request);
            // A scripted reply goes back framed with its own checksum; an unscripted request gets
            // nothing, which the link sees as silence.
            if (reply != script.constEnd())
                port.receiveLater(SerialFrame::kReplyStart + (*reply + SerialFrame::checksum(*reply)).toLatin1()
                                  + SerialFrame::kFrameEnd);
        };
        addObject(dictionary, 0x2001, UNSIGNED8);
        addObject(dictionary, 0x2100, FORMULA, QString(), QStringLiteral("16"));
        addObject(dictionary, 0x2200, ARGTABLE);
        // Makes 0x2200 the dictionary's argument table, the one AddArgTableReadRequests reads.
        dictionary.ArgTable.IndexNumber = 0x2200;
        // an argument table that a device file declares as an array of entries
        TIndex *tableArray = addObject(dictionary, 0x2300, ARGTABLE);
        // Declared as an array, 0x2300 is read as three ordinary 4-byte elements, not as a table.
        tableArray->ObjectType = ARRAY;
        for (quint8 subIndex = 1; subIndex <= 3; ++subIndex)
            addSub(*tableArray, subIndex, UNSIGNED32, QString());
    }

    /// The device answers a read request with the data.
    void answer(const QString &request, const QString &data)
    {
        // The reply is the request's first 14 characters, then the data's byte count as two hex
        // digits, then the data: request 0101000020010001 with data 2A gives 01010000200100012A.
        script.insert(request, request.left(14) + NumberText::hexText(quint64(data.size() / 2), 2) + data);
    }
    QStringList readRequests(const TElement *element) const
    {
        QStringList list;
        transfer.AddReadRequests(element, list);
        return list;
    }

    FakeSerialPort port;
    SerialCapture capture{&port};
    TDictionary dictionary;
    TDataTransfer transfer{&capture, &dictionary};
    QHash<QString, QString> script;
    QStringList sent;
    QStringList errors;
    int steps = 0;
    bool cancel = false;
};

/// A read of one 4-byte sub-index (a table entry, two formula tokens) at controller 1.
QString slotRead(const char *index, int subIndex)
{
    // For example, slotRead("2100", 1) gives 0101000021000104, the first line of the formula list
    // below.
    return QStringLiteral("01010000") + QLatin1String(index) + NumberText::hexText(quint64(subIndex), 2)
           + QStringLiteral("04");
}

} // namespace

TEST_F(TDataTransferListTest, ReadList_SkipsTheRestOfASectionAfterItsEnd)
{
    // The device holds old codes beyond the table's end and old tokens beyond a
    // formula's end token; none of them may be asked.
    for (int k = 1; k <= 255; ++k)
        answer(slotRead("2200", k), k == 4 ? QStringLiteral("00000000")
                                           : QStringLiteral("0A01%1").arg(k, 4, 16, QLatin1Char('0')).toUpper());
    // The table's fourth slot holds 00000000, the constant that ends the table; the formula's
    // first slot ends in the FFFF end token; the array's first element also holds 00000000.
    for (int i = 1; i <= 4; ++i)
        answer(slotRead("2100", i), i == 1 ? QStringLiteral("0100FFFF") : QStringLiteral("01020103"));
    for (int s = 1; s <= 3; ++s)
        answer(slotRead("2300", s), s == 1 ? QStringLiteral("00000000") : QStringLiteral("0A010002"));
    answer(QStringLiteral("0101000020010001"), QStringLiteral("2A"));
    QStringList table;
    transfer.AddArgTableReadRequests(dictionary.ArgTable, table);
    const QStringList formula = readRequests(dictionary.FindIndex(0x2100));
    const QStringList plain = readRequests(dictionary.FindIndex(0x2001));
    const QStringList tableArray = readRequests(dictionary.FindIndex(0x2300));
    // Four of these 256 lines are sent; with 255 steps expected, the other 252 are 251 skipped
    // lines, each counted as a step, and the line that ends the skip, which is not counted.
    ASSERT_EQ(table.size(), 256);
    ASSERT_EQ(formula, QStringList({"0101000021000104", "0101000021000204", "0101000021000304", "0101000021000404", kBreak}));

    const struct
    {
        const char *name;
        QStringList requests;
        QStringList sent;
        int steps;
    } rows[] = {
        // entries 0 to 3 answered, 4 to 254 skipped (each a step), the Section Break that ends the skip is none
        {"table ends at its fifth entry", table, table.mid(0, 4), 255},
        {"formula ends in its first sub-index; the next object is still read", formula + plain,
         {formula[0], plain[0]}, 5},
        {"no end token: every line is a step, the Section Break too", formula.mid(1), formula.mid(1, 3), 4},
        {"a free entry read as an array element ends no section", tableArray + plain, tableArray + plain, 4},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        sent.clear();
        steps = 0;
        // Seeded with a stale line, because ReadList must clear replies: their count has to equal
        // the number of requests sent.
        QStringList replies{QStringLiteral("left over")};
        EXPECT_TRUE(transfer.ReadList(row.requests, replies, &cancel));
        EXPECT_EQ(sent, row.sent);
        EXPECT_EQ(steps, row.steps);
        ASSERT_EQ(replies.size(), row.sent.size());
        for (qsizetype i = 0; i < replies.size(); ++i)
            EXPECT_EQ(replies[i], script.value(row.sent[i]));
        // Each ReadList closes the port when it ends.
        EXPECT_FALSE(port.isOpen());
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(TDataTransferListTest, ReadListFailingInTheMiddle_ReportsOnceAndSendsNoMore)
{
    QStringList requests;
    for (int s = 1; s <= 10; ++s) {
        // Every request but the fourth is answered with 2A.
        requests.append(QStringLiteral("01010000200%1").arg(s, 2, 16, QLatin1Char('0')).toUpper() + "01");
        if (s != 4)
            answer(requests.last(), QStringLiteral("2A"));
    }
    QStringList replies;
    EXPECT_FALSE(transfer.ReadList(requests, replies, &cancel));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Прибор не отвечает")});
    // The fourth request goes out three times (Attempts = 3), the error is reported once and the
    // last six are never sent; the three earlier replies and steps remain.
    EXPECT_EQ(sent, requests.mid(0, 3) + QStringList(3, requests[3]));
    EXPECT_EQ(replies.size(), 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TDataTransferListTest, ReadListCancelledDuringAWait_StopsQuietlyWithoutAReply)
{
    const QStringList requests = {"0101000020010001", "0101000020020001", "0101000020030001", "0101000020040001"};
    answer(requests[0], QStringLiteral("2A"));
    answer(requests[1], QStringLiteral("2B"));
    transfer.Connection->Timeout = 60000;
    // One step comes per answered request, so the second step sets a timer that cancels 20 ms into
    // the third request's 60 s wait.
    transfer.OnStep = [this] {
        // Cancel while the device keeps quiet about the third request.
        if (++steps == 2)
            QTimer::singleShot(20, [this] { cancel = true; });
    };
    QStringList replies;
    EXPECT_FALSE(transfer.ReadList(requests, replies, &cancel));
    // A cancel makes ReadList return false but calls no error callback, and the fourth request is
    // never sent.
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(sent, requests.mid(0, 3));
    EXPECT_EQ(replies, QStringList({"01010000200100012A", "01010000200200012B"}));
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TDataTransferListTest, ReadListUnderAProgressWindow_ItsCancelEndsTheWait)
{
    // The operation's flag goes to the window; the window's Cancel, pressed while the
    // device keeps quiet about the third request, ends the wait at once.
    const QStringList requests = {"0101000020010001", "0101000020020001", "0101000020030001"};
    answer(requests[0], QStringLiteral("2A"));
    answer(requests[1], QStringLiteral("2B"));
    transfer.Connection->Timeout = 60000;
    RecordingProgress progress;
    transfer.OnStep = [&] { progress.step(); };
    transfer.OnError = [&](const QString &text) { progress.reportError(text); };
    progress.onStep = [&] {
        if (progress.steps == 2)
            QTimer::singleShot(20, [&] { progress.cancel(); });
    };
    QStringList replies;
    {
        // The operation's flag is handed to the progress window for this scope; leaving the scope
        // takes it back, which the null cancelFlag below checks.
        CancelFlag cancelled(progress);
        progress.begin(QStringLiteral("  Чтение данных"), int(requests.size()));
        EXPECT_FALSE(transfer.ReadList(requests, replies, &cancelled.flag()));
        progress.end();
        EXPECT_TRUE(cancelled.isSet());
    }
    EXPECT_EQ(progress.cancelFlag, nullptr);
    EXPECT_EQ(progress.steps, 2);
    EXPECT_TRUE(progress.errors.isEmpty());
    EXPECT_EQ(sent, requests);
    EXPECT_EQ(replies, QStringList({"01010000200100012A", "01010000200200012B"}));
    EXPECT_FALSE(port.isOpen());
}

TEST_F(TDataTransferListTest, WriteList_SendsRequestsButNotBreaks)
{
    // Each write is acknowledged with the request's first 14 characters.
    const QStringList list = {"0201000021000104010000FF", kBreak, "0201000020010001FF", "0201000020020001FF"};
    for (const QString &line : list)
        script.insert(line, line.left(14));

    EXPECT_TRUE(transfer.WriteList(list, &cancel));
    EXPECT_EQ(sent, QStringList({list[0], list[2], list[3]}));
    // Four steps for four lines: the Section Break counts as a step even though nothing is sent
    // for it.
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(port.isOpen());

    // a silent device at the second request: one error, nothing after it
    script.remove(list[2]);
    sent.clear();
    EXPECT_FALSE(transfer.WriteList(list, &cancel));
    // The Break between list[0] and list[2] is not sent; list[2] goes out three times, then the
    // list stops.
    EXPECT_EQ(sent, QStringList({list[0], list[2], list[2], list[2]}));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Прибор не отвечает")});
    EXPECT_FALSE(port.isOpen());

    // a cancel set before the list starts sends nothing and reports nothing
    sent.clear();
    cancel = true;
    EXPECT_FALSE(transfer.WriteList(list, &cancel));
    EXPECT_TRUE(sent.isEmpty());
    // A cancel set before the start reports nothing new; the single error is still the one from
    // the silent run.
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(TDataTransferListTest, PortThatDoesNotOpen_FailsWithoutTheErrorCallback)
{
    port.refuseOpen = true;
    QStringList replies;
    // A port that will not open makes both lists return false before any request is sent, and
    // OnError is never called.
    EXPECT_FALSE(transfer.ReadList({"0101000020010001"}, replies, &cancel));
    EXPECT_FALSE(transfer.WriteList({"0201000020010001FF"}, &cancel));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

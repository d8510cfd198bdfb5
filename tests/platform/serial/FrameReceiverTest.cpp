/*
 * Checks FrameReceiver, which pulls the bytes between a start and a finish delimiter out of a
 * stream that arrives in chunks of any size. Each table stream is fed whole, one byte at a time
 * and split once at every offset, and all three must give the same frames, so no result may depend
 * on where a chunk ends. Further tests cover the active switch, reset, and delimiters other than
 * the default 0x02 and 0x05.
 */
#include "platform/serial/FrameReceiver.h"

#include <gtest/gtest.h>

namespace {

// Feeds the stream to a fresh receiver in pieces that end at each cut, so the cuts must rise and
// stay within the stream. For example, cuts {2, 4} on six bytes give the pieces [0,2), [2,4) and
// [4,6). The frames from all the pieces are joined in order.
QList<QByteArray> feedInPieces(const QByteArray &stream, const QList<qsizetype> &cuts)
{
    FrameReceiver receiver;
    // An inactive receiver drops whatever it is fed, as a later test shows, so it is switched on
    // first.
    receiver.setActive(true);
    QList<QByteArray> frames;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        frames += receiver.feed(QByteArrayView(stream).sliced(from, cut - from));
        from = cut;
    }
    frames += receiver.feed(QByteArrayView(stream).sliced(from));
    return frames;
}

struct StreamCase
{
    const char *name;
    QByteArray stream;
    QList<QByteArray> frames;
};

// One byte past the cap, so a frame holding it is dropped; the last row keeps a frame of exactly
// the cap.
const QByteArray kLong(FrameReceiver::kMaxFrameLength + 1, 'A');
const QByteArray kNoise(1010, '?');
const QByteArray kReply("01000A0B200100012A38");

const std::vector<StreamCase> kStreams = {
    {"plain frame", "\x02" "0100\x05", {"0100"}},
    {"empty frame", "\x02\x05", {""}},
    // bytes outside frames
    {"leading noise dropped", "xy\x05z\x02" "AB\x05", {"AB"}},
    {"noise between frames dropped", "\x02" "A\x05noise\x02" "B\x05", {"A", "B"}},
    {"unfinished frame kept back", "\x02" "A\x05\x02" "BC", {"A"}},
    // a second start byte inside a frame is data; the link cuts at the last one
    {"stray start kept", "\x02" "3F\x02" "AB\x05", {"3F\x02" "AB"}},
    {"two frames in one chunk", "\x02" "A1\x05\x02" "B2\x05", {"A1", "B2"}},
    // line noise: an endless frame is dropped, the next one still arrives
    {"over-long frame dropped", "\x02" + kLong + "\x05\x02" "OK\x05", {"OK"}},
    // a reply that follows noise in the same frame outlives the cap
    {"reply after noise kept", "\x02" + kNoise + "\x02" + kReply + "\x05", {kReply}},
    {"reply after noise with starts kept", "\x02" "?\x02" + kNoise + "\x02" + kReply + "\x05", {kReply}},
    {"longest frame kept", "\x02" + kLong.left(FrameReceiver::kMaxFrameLength) + "\x05",
     {kLong.left(FrameReceiver::kMaxFrameLength)}},
};

} // namespace

TEST(FrameReceiver, Streams_GiveTheSameFramesWholeBytewiseAndCutAnywhere)
{
    for (const StreamCase &row : kStreams) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(feedInPieces(row.stream, {}), row.frames);
        QList<qsizetype> everyByte;
        // Cuts from 1 to size - 1 feed each byte on its own.
        for (qsizetype i = 1; i < row.stream.size(); ++i)
            everyByte.append(i);
        EXPECT_EQ(feedInPieces(row.stream, everyByte), row.frames);
        for (qsizetype cut = 1; cut < row.stream.size(); ++cut)
            ASSERT_EQ(feedInPieces(row.stream, {cut}), row.frames) << "cut at " << cut;
    }
}

TEST(FrameReceiver, Inactive_DropsEverythingItIsFed)
{
    FrameReceiver receiver;
    EXPECT_TRUE(receiver.feed("\x02" "AB\x05").isEmpty());
    receiver.setActive(true);
    EXPECT_TRUE(receiver.feed("\x02" "CD").isEmpty());
    receiver.setActive(false);
    // Switching off and on again discards "CD", so "EF" and its finish byte fall outside any
    // frame.
    receiver.setActive(true);
    // the half frame from before the pause is gone
    EXPECT_EQ(receiver.feed("EF\x05\x02" "GH\x05"), QList<QByteArray>{"GH"});
}

TEST(FrameReceiver, Reset_ForgetsAPartFrame)
{
    FrameReceiver receiver;
    receiver.setActive(true);
    EXPECT_TRUE(receiver.feed("\x02" "0100").isEmpty());
    receiver.reset();
    EXPECT_TRUE(receiver.feed("0A\x05").isEmpty());
    EXPECT_EQ(receiver.feed("\x02" "0B\x05"), QList<QByteArray>{"0B"});
}

TEST(FrameReceiver, OtherDelimiters_AreHonoured)
{
    FrameReceiver receiver;
    receiver.setDataStart('<');
    receiver.setDataFinish('>');
    receiver.setActive(true);
    EXPECT_EQ(receiver.feed("\x02x\x05<AB>"), QList<QByteArray>{"AB"});
}

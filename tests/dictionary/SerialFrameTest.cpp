/*
 * Tests SerialFrame's three static helpers: the checksum of a hex text, the wrapping of a request
 * into a frame, and the filtering of delivered bytes down to the reply that matches a request's
 * head.
 */
#include "dictionary/SerialFrame.h"

#include <gtest/gtest.h>

TEST(SerialFrame, Checksum_SumsHexPairsModulo256)
{
    struct Row
    {
        const char *text;
        const char *checksum;
    };
    // Worked sums: 0102 gives 0x01+0x02=03; FFFF gives 0x1FE, kept to FE; 123 splits into 12 and
    // 3, and 0x12+0x03 gives 15.
    const std::vector<Row> rows = {
        {"0102", "03"},
        {"01000A0B20010001", "38"},
        {"", "00"},
        // an odd last digit is a pair of its own
        {"123", "15"},
        {"F", "0F"},
        // the sum wraps at 256
        {"FFFF", "FE"},
        {"8080", "00"},
        {"0a0b", "15"},
        // one pair that is not hex spoils the whole sum
        {"01G2", "00"},
        {"0102 ", "00"},
        {"01-1", "00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(SerialFrame::checksum(QString::fromLatin1(row.text)), QString::fromLatin1(row.checksum));
    }
}

TEST(SerialFrame, RequestFrame_WrapsTextInStartAndEndBytes)
{
    // The text passed in already ends in its checksum 38; requestFrame only puts byte 0x01 before
    // it and byte 0x05 after it.
    EXPECT_EQ(SerialFrame::requestFrame(QStringLiteral("01000A0B2001000138")),
              QByteArray("\x01" "01000A0B2001000138" "\x05"));
}

TEST(SerialFrame, AcceptReply_TakesOnlyUpperHexWithTheRequestHead)
{
    // The head of the request: a reply must begin with it in upper-case hex.
    const QString header = QStringLiteral("01000A0B200100");
    struct Row
    {
        const char *name;
        QByteArray delivered;
        std::optional<QString> reply;
    };
    // Everything up to the last start byte 0x02 is dropped, and the final two checksum digits are
    // cut off without being checked; a write's reply is just the head and its checksum.
    const std::vector<Row> rows = {
        {"reply with checksum", "01000A0B200100012AC9", QStringLiteral("01000A0B200100012A")},
        {"wrong checksum is not checked", "01000A0B200100012A00", QStringLiteral("01000A0B200100012A")},
        {"start byte in front", "\x02" "01000A0B200100012AC9", QStringLiteral("01000A0B200100012A")},
        {"leftovers before a second start", "7F00\x02" "01000A0B200100012AC9", QStringLiteral("01000A0B200100012A")},
        {"junk with start bytes before", "\x02\x02zz\x02" "01000A0B200100012AC9", QStringLiteral("01000A0B200100012A")},
        {"head of a write", "01000A0B2001002F", QStringLiteral("01000A0B200100")},
        // ignored
        {"lower-case digit", "01000a0b200100012AC9", std::nullopt},
        {"lower-case checksum", "01000A0B200100012Ac9", std::nullopt},
        {"other node", "01000A0C200100012AC9", std::nullopt},
        {"other sub-index", "01000A0B200101012AC9", std::nullopt},
        {"blank inside", "01000A0B20010001 2AC9", std::nullopt},
        {"start byte after the reply", "01000A0B200100012AC9\x02", std::nullopt},
        {"empty", "", std::nullopt},
        {"head cut short", "01000A0B2001", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SerialFrame::acceptReply(row.delivered, header), row.reply);
    }
}

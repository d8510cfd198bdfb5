// Layout 1 (bus units): header check, ring positions, records and object texts.

#include "journal/JournalHeader.h"
#include "journal/RecordTexts.h"
#include "journal/TDataTransfer.h"
#include "journal/TLogReaderType1.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

/// A header reply of 0x4004 with a little-endian word.
QString headerReply(int subIndex, const char *word)
{
    // Builds one 0x4004 reply: a fixed head, the sub-index as two upper-case hex digits, length 02
    // and the word exactly as given, for example "0600" for 6.
    return QStringLiteral("01000105" "4004") + QStringLiteral("%1").arg(subIndex, 2, 16, QLatin1Char('0')).toUpper()
           + QStringLiteral("02") + QLatin1String(word);
}

// Five replies for sub-indices 1-5: the counter w, 0x0102, two zero words and the check word.
QStringList fireHeader(const char *w, const char *check)
{
    return {headerReply(1, w), headerReply(2, "0201"), headerReply(3, "0000"), headerReply(4, "0000"),
            headerReply(5, check)};
}

/// A layout-1 reader with no link and no event table beyond one code.
struct Reader
{
    // Only code 2A is known, so any other code decodes to a record without an event.
    Reader() { reader.Events->Add(QStringLiteral("2A"), new TEvent(QStringLiteral("Fire"), QStringLiteral("Пожар"))); }
    TLogReaderType1 reader{nullptr, QString()};
};

} // namespace

// The position is the first word minus one, and the check passes when the low byte of the check
// word equals the low byte of the sum of the four words: 6 + 0x0102 = 0x0108, so 0x0108 and 0x0208
// pass while 0x0107 fails.
TEST(Type1Header, Check)
{
    using JournalHeader::Check;
    const struct
    {
        const char *name;
        QStringList replies;
        Check check;
        quint16 position;
    } rows[] = {
        {"words 0006 0102 0000 0000, check 0108", fireHeader("0600", "0801"), Check::Passed, 5},
        {"only the low byte of the check counts", fireHeader("0600", "0802"), Check::Passed, 5},
        {"check 0107", fireHeader("0600", "0701"), Check::Mismatch, 5},
        {"W = 1: empty journal", fireHeader("0100", "0301"), Check::Passed, 0},
        {"W = 0 wraps like the device's 16-bit arithmetic", fireHeader("0000", "0201"), Check::Passed, 0xFFFF},
        {"replies of other objects are skipped",
         fireHeader("0600", "0801") << QStringLiteral("0100010540050102FFFF"), Check::Passed, 5},
        {"a word that is not hex", {headerReply(1, "06"), headerReply(5, "0801")}, Check::Unreadable, 0},
        {"a reply that does not parse", {QStringLiteral("0100010540")}, Check::Unreadable, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        quint16 position = 0;
        // The two numbers are the first and last sub-index holding the journal's words; the words
        // of an unreadable header leave position at 0.
        EXPECT_EQ(JournalHeader::checkType1(row.replies, 1, 5, position), row.check);
        EXPECT_EQ(position, row.position);
    }

    // The main journal's words are sub-indices 6-10.
    QStringList main;
    // Sub-index 6 holds W = 10 and sub-index 10 the check 10, the sum of 10, 0, 0 and 0, so the
    // check passes with position 9.
    for (int sub = 6; sub <= 10; ++sub)
        main << headerReply(sub, sub == 6 ? "0A00" : sub == 10 ? "0A00" : "0000");
    quint16 position = 0;
    EXPECT_EQ(JournalHeader::checkType1(main, 6, 10, position), JournalHeader::Check::Passed);
    EXPECT_EQ(position, 9);
}

// Each object holds 127 positions at even sub-indices 2-254: 382 gives (382 - 1) / 127 = 3 objects
// on with remainder 0, hence 0x4008 sub 2; 200 from 0x4009 gives 1 on with remainder 72, hence
// 0x400A sub 146; position 0 maps to the first object's sub 254.
TEST(Type1Ring, PositionToSlot)
{
    const struct
    {
        quint16 position;
        quint16 first;
        quint16 object;
        quint8 subIndex;
    } rows[] = {
        {1, 0x4005, 0x4005, 2},   {2, 0x4005, 0x4005, 4},     {127, 0x4005, 0x4005, 254},
        {128, 0x4005, 0x4006, 2}, {382, 0x4005, 0x4008, 2},   {508, 0x4005, 0x4008, 254},
        {0, 0x4005, 0x4005, 254}, {254, 0x4009, 0x400A, 254}, {200, 0x4009, 0x400A, 146},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.position);
        const TLogReaderType1::Slot slot = TLogReaderType1::PositionToSlot(row.position, row.first);
        EXPECT_EQ(slot.object, row.object);
        EXPECT_EQ(slot.subIndex, row.subIndex);
    }
}

// Byte 2 FE or FD names a zone or group numbered by byte 3; 00-03 give a detector kind numbered by
// byte 1, and from 0x81 on a БВВ, БВВП or БСП with " - byte 3"; the text is padded to 55
// characters and the three bytes follow as received.
TEST(Type1Record, ObjectTextOverTheWholeTable)
{
    const QString pad55 = QString(55, QLatin1Char(' '));
    const struct
    {
        const char *b1;
        const char *b2;
        const char *b3;
        const char *text; // before padding
    } rows[] = {
        {"05", "FE", "03", "Зона 3"},
        {"C8", "FE", "0C", "Зона 12"},
        {"05", "FD", "10", "Группа 16"},
        {"05", "00", "03", " Изв. 5"},
        {"7F", "01", "00", " ИПД  127"},
        {"05", "02", "00", " ИПТ  5"},
        {"0A", "03", "00", " ИПР  10"},
        {"81", "00", "02", " БВВ  129 - 2"},
        {"82", "01", "00", " БВВ  130 - 0"},
        {"FF", "02", "0F", " БВВП 255 - 15"},
        {"C8", "03", "01", " БСП  200 - 1"},
        // no row matches
        {"80", "00", "00", ""},
        {"05", "1F", "03", ""},
        {"05", "04", "03", ""},
        {"C8", "FC", "03", ""},
    };
    Reader r;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        const QString b1 = QLatin1String(row.b1);
        const QString b2 = QLatin1String(row.b2);
        const QString b3 = QLatin1String(row.b3);
        const QString text = QString::fromUtf8(row.text);
        // Rows without a match still get 55 blanks and the bytes, so the expected text is built
        // the same way for every row.
        EXPECT_EQ(r.reader.GetObjectText(b1, b2, b3),
                  text + pad55.left(55 - int(text.size())) + "(" + b1 + ";" + b2 + ";" + b3 + ")");
    }
    // Six-character kind texts, bytes kept as received.
    EXPECT_EQ(r.reader.GetObjectText(QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("00")),
              QStringLiteral(" ИПД  5") + QString(48, QLatin1Char(' ')) + QStringLiteral("(05;01;00)"));
    EXPECT_EQ(r.reader.GetObjectText(QStringLiteral("0a"), QStringLiteral("00"), QStringLiteral("00")),
              QStringLiteral(" Изв. 10") + QString(47, QLatin1Char(' ')) + QStringLiteral("(0a;00;00)"));
}

// The first six digits are the address and the next two the code; missing bytes read as FF, and a
// record is invalid when its code is unknown or it has no time.
TEST(Type1Record, DecodeRecord_FieldsAndValidity)
{
    Reader r;
    const DeviceTime time = r.reader.DecodeTime(QStringLiteral("AD37EA61"));
    const struct
    {
        const char *name;
        const char *data;
        DeviceTime time;
        const char *address;
        const char *code;
        bool known;
        bool invalid;
    } rows[] = {
        {"a whole record", "05000A2A", time, "05000A", "2A", true, false},
        {"unknown code", "05000A2B", time, "05000A", "2B", false, true},
        {"no time", "05000A2A", DeviceTime(), "05000A", "2A", true, true},
        {"short: missing bytes read FF", "0500", time, "0500FF", "FF", false, true},
        {"short by one digit", "05000A2", time, "05000A", "FF", false, true},
        {"empty", "", time, "FFFFFF", "FF", false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The stamp text and time are stored exactly as passed in, even when they do not belong
        // together.
        const auto event = r.reader.DecodeRecord(QString::fromLatin1(row.data), QStringLiteral("AD37EA61"), row.time);
        EXPECT_EQ(event->AddressText, QLatin1String(row.address));
        EXPECT_EQ(event->CodeText, QLatin1String(row.code));
        EXPECT_EQ(bool(event->Event), row.known);
        EXPECT_EQ(event->Invalid, row.invalid);
        EXPECT_EQ(event->Time, row.time);
        EXPECT_EQ(event->TimeStampText, QStringLiteral("AD37EA61"));
    }
    const auto event = r.reader.DecodeRecord(QStringLiteral("05000A2A"), QString(), time);
    // The object text here comes from bytes 05, 00, 0A: byte 2 is 00, so it names detector 5, and
    // byte 3 does not appear in the text.
    EXPECT_EQ(event->ObjectText, QStringLiteral(" Изв. 5") + QString(48, QLatin1Char(' ')) + QStringLiteral("(05;00;0A)"));
    EXPECT_EQ(event->Event->Text, QStringLiteral("Пожар"));
}

TEST(Type1Record, StampReplyThatCameShort_GivesNoTimeAndAnInvalidRecord)
{
    // A stamp that lost digits used to read as zeros: an empty one showed a valid
    // record of 01 дек 2000 00:00:00.
    const struct
    {
        const char *name;
        const char *reply; // the time stamp's reply as the link hands it over
        const char *time;  // empty: no time
        const char *timeCell;
        const char *dateCell;
    } rows[] = {
        // damaged on the line
        {"7 digits", "0100010540050204AD37EA6", "", "[ AD37EA6 ]", ""},
        {"2 digits", "0100010540050204AD", "", "[ AD ]", ""},
        {"no digits", "0100010540050204", "", "[  ]", ""},
        {"length field hit to 02", "0100010540050202AD37EA61", "", "[ AD37 ]", ""},
        {"length field hit to 00", "0100010540050200AD37EA61", "", "[  ]", ""},
        // sound
        {"zeros", "010001054005020400000000", "2000-12-01 00:00:00", "00:00:00", "01 дек 2000"},
        {"all ones", "0100010540050204FFFFFFFF", "2000-12-31 23:59:59", "23:59:59", "31 дек 2000"},
        {"any eight digits", "0100010540050204AD37EA61", "2024-03-15 10:30:45", "10:30:45", "15 мар 2024"},
        {"eight digits followed by more", "0100010540050205AD37EA6100", "2024-03-15 10:30:45", "10:30:45",
         "15 мар 2024"},
        {"length field hit to 05 over eight digits", "0100010540050205AD37EA61", "2024-03-15 10:30:45", "10:30:45",
         "15 мар 2024"},
    };
    Reader r;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        quint16 index = 0;
        quint8 subIndex = 0;
        quint8 length = 0;
        QString stamp;
        // Parsing with ParseReply cuts the stamp to twice the length field, so a length of 02
        // leaves only AD37 and no time, while a length of 05 over eight digits still leaves all
        // eight.
        ASSERT_TRUE(chronika::TDataTransfer::ParseReply(QLatin1String(row.reply), index, subIndex, length, stamp));
        const auto event = r.reader.DecodeRecord(QStringLiteral("05000A2A"), stamp, r.reader.DecodeTime(stamp));
        EXPECT_EQ(event->Time.toString(), QLatin1String(row.time));
        // Address and code are sound here, so the record is invalid exactly when the stamp gave no
        // time.
        EXPECT_EQ(event->Invalid, event->Time.isNull());
        EXPECT_EQ(event->TimeStampText, stamp);
        const RecordTexts texts = RecordTexts::of(*event);
        // With no time, the time cell shows the raw stamp between brackets and the date cell stays
        // empty.
        EXPECT_EQ(texts.time, QLatin1String(row.timeCell));
        EXPECT_EQ(texts.date, QString::fromUtf8(row.dateCell));
    }
}

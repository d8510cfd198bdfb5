// Layout 2 (controllers): header check, selector, records and object texts.

#include "journal/JournalHeader.h"
#include "journal/TLogReaderType2.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Bytes 10 05 01 30, event data 0A 00 03 00 00 00, stamp AD37EA61 (2024-03-15
// 10:30:45), checksum 0x0282 = the sum of bytes 1-14, low byte first.
const QString kWorkedRecord = QStringLiteral("100501300A0003000000AD37EA618202");

QString padded(const QString &text)
{
    // leftJustified does not truncate by default, so a text longer than 55 characters is kept
    // whole.
    return text.leftJustified(55, QLatin1Char(' '));
}

/// Sixteen header bytes of seven little-endian words and a check word.
QString header(const std::array<int, 7> &words, int checkDelta = 0)
{
    // Words are summed as plain ints; the check word keeps only the low 16 bits of the sum, so it
    // wraps at 65536 just as the device does.
    QString text;
    int sum = 0;
    const auto word = [](int v) {
        // Writes the low byte first and then the high byte, upper case; bits above 16 are dropped.
        return QStringLiteral("%1%2").arg(v & 0xFF, 2, 16, QLatin1Char('0')).arg((v >> 8) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    for (int w : words) {
        text += word(w);
        sum += w;
    }
    return text + word(sum + checkDelta);
}

struct Reader
{
    // Only code 30 is known; a record with code 31 decodes without an event and is invalid.
    Reader() { reader.Events->Add(QStringLiteral("30"), new TEvent(QStringLiteral("Fire"), QStringLiteral("Пожар"))); }
    TLogReaderType2 reader{nullptr, QString()};
};

} // namespace

// The position is the second word minus one (301 gives 300), and the check word must equal the
// 16-bit sum of all seven words.
TEST(Type2Header, Check)
{
    using JournalHeader::Check;
    const struct
    {
        const char *name;
        QString data;
        Check check;
        quint16 position;
    } rows[] = {
        {"newest position 300", header({0x1002, 301, 12, 16380, 0, 0, 0xA5}), Check::Passed, 300},
        {"check off by one", header({0x1002, 301, 12, 16380, 0, 0, 0xA5}, 1), Check::Mismatch, 300},
        {"sum wraps at 65536", header({0xFFFF, 0x8001, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}), Check::Passed, 0x8000},
        {"W = 1: empty journal", header({0, 1, 0, 0, 0, 0, 0}), Check::Passed, 0},
        {"cut before the check word", header({0, 6, 0, 0, 0, 0, 0}).left(28), Check::Unreadable, 5},
        {"cut inside W", QStringLiteral("100206"), Check::Unreadable, 0},
        {"check word not hex", header({0, 6, 0, 0, 0, 0, 0}).left(28) + QStringLiteral("0G00"), Check::Unreadable, 5},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        quint16 position = 0;
        EXPECT_EQ(JournalHeader::checkType2(row.data, position), row.check);
        EXPECT_EQ(position, row.position);
    }
    // HeaderChecksum adds little-endian words: "0102" is 0x0201 and "0304" is 0x0403; any digit
    // that is not hex gives 0.
    EXPECT_EQ(TLogReaderType2::HeaderChecksum(QStringLiteral("01020304")), 0x0201 + 0x0403);
    EXPECT_EQ(TLogReaderType2::HeaderChecksum(QStringLiteral("01X2")), 0);
}

TEST(Type2Record, SelectorData_PositionMostSignificantFirst)
{
    // The selector data is "001010", the journal number as two digits, then the position as four
    // digits with the most significant first: 300 is 0x012C.
    EXPECT_EQ(TLogReaderType2::SelectRecordData(1, 300), QStringLiteral("001010") + "01" + "012C");
    EXPECT_EQ(TLogReaderType2::SelectRecordData(2, 16380), QStringLiteral("001010023FFC"));
}

TEST(Type2Record, DecodeRecord_FieldsAndValidity)
{
    Reader r;
    const QString worked = kWorkedRecord;
    QString badSum = worked;
    // 8302 is 0x0283, one more than the correct 0x0282.
    badSum.replace(28, 4, QStringLiteral("8302"));
    // 31 April 2024 10:30:45, with its checksum.
    const QString april31 = QStringLiteral("100501300A0003000000") + "AD47EA63" + "9402";
    const struct
    {
        const char *name;
        QString data;
        const char *time;
        const char *stamp;
        const char *address;
        const char *code;
        bool invalid;
    } rows[] = {
        {"the worked record", worked, "2024-03-15 10:30:45", "AD37EA61", "0501", "30", false},
        {"checksum off by one", badSum, "2024-03-15 10:30:45", "AD37EA61", "0501", "30", true},
        {"impossible date: no time, kept", april31, "", "AD47EA63", "0501", "30", true},
        {"checksum digits not hex", worked.left(28) + "82G2", "2024-03-15 10:30:45", "AD37EA61", "0501", "30", true},
        {"unknown code", QStringLiteral("100501310A0003000000AD37EA618302"), "2024-03-15 10:30:45", "AD37EA61",
         "0501", "31", true},
        {"30 digits: checksum FFFF", worked.left(30), "2024-03-15 10:30:45", "AD37EA61", "0501", "30", true},
        {"27 digits: stamp FFFFFFFF", worked.left(27), "2000-12-31 23:59:59", "FFFFFFFF", "0501", "30", true},
        {"7 digits", worked.left(7), "2000-12-31 23:59:59", "FFFFFFFF", "0501", "FF", true},
        {"empty", QString(), "2000-12-31 23:59:59", "FFFFFFFF", "FFFF", "FF", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto event = r.reader.DecodeRecord(row.data);
        EXPECT_EQ(event->Time.toString(), QString::fromLatin1(row.time));
        EXPECT_EQ(event->TimeStampText, QLatin1String(row.stamp));
        EXPECT_EQ(event->AddressText, QLatin1String(row.address));
        EXPECT_EQ(event->CodeText, QLatin1String(row.code));
        EXPECT_EQ(event->Invalid, row.invalid);
    }
    // Unit byte 05 gives the prefix "БША:5 "; the six event bytes follow, spaced, after the padded
    // loop text.
    const auto event = r.reader.DecodeRecord(worked);
    EXPECT_EQ(event->Event->Text, QStringLiteral("Пожар"));
    EXPECT_EQ(event->ObjectText,
              QStringLiteral("БША:5 ") + padded(QStringLiteral(" Изв. 10 № 3")) + QStringLiteral("(0A 00 03 00 00 00)"));
    // Unit byte 0x46 lies past the last unit with a text (0x44), so the object text is empty even
    // though the checksum (0x0282 + 0x41 = 0x02C3) matches.
    EXPECT_TRUE(r.reader.DecodeRecord(QStringLiteral("104601300A0003000000AD37EA61C302"))->ObjectText.isEmpty());
}

// Units 01-10 hex are БША, with "тип:n;" unless the sub-type is 01; 11 is АСК with the controller
// text; then 12-13, 14-15, 16-26 and 27-44 name other units, numbered in decimal; 00, 45 and FF
// give nothing.
TEST(Type2Record, ObjectTextByUnit)
{
    Reader r;
    const QString data = QStringLiteral("010000010000"); // D1 1, D4 1: "Связь в ШС"
    const QString loop = padded(QStringLiteral("Связь в ШС")) + QStringLiteral("(01 00 00 01 00 00)");
    const struct
    {
        const char *unit;
        const char *subType;
        QString expected;
    } rows[] = {
        {"01", "01", QStringLiteral("БША:1 ") + loop},
        {"10", "01", QStringLiteral("БША:16 ") + loop},
        {"03", "02", QStringLiteral("БША:3 тип:2;") + loop},
        {"03", "00", QStringLiteral("БША:3 тип:0;") + loop},
        {"11", "01", QStringLiteral("АСК 17-") + padded(QStringLiteral("1")) + QStringLiteral("(01 00 00 00 00 00)")},
        {"12", "05", QStringLiteral("Выносной АСК:18;") + loop},
        {"13", "01", QStringLiteral("Выносной АСК:19;") + loop},
        {"14", "01", QStringLiteral("АСКПТ:20;") + loop},
        {"15", "01", QStringLiteral("АСКПТ:21;") + loop},
        {"16", "01", QStringLiteral("ИТ:22;") + loop},
        {"26", "01", QStringLiteral("ИТ:38;") + loop},
        {"27", "01", QStringLiteral("БКИ:39;") + loop},
        {"44", "01", QStringLiteral("БКИ:68;") + loop},
        {"00", "01", QString()},
        {"45", "01", QString()},
        {"FF", "01", QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.unit);
        // Unit 11 takes different data: its text comes from the controller table, where D1 01 and
        // D4 00 give "1".
        EXPECT_EQ(r.reader.GetObjectText(QLatin1String(row.unit), QLatin1String(row.subType), QStringLiteral("30"),
                                         row.unit == QLatin1String("11") ? QStringLiteral("010000000000") : data),
                  row.expected);
    }
}

// With D4 from 1 to 31, the D4-th entry of the table is used; from 32 up the text is
// "неопределено", padded to 55, with the data echoed in parentheses as passed.
TEST(Type2Record, LoopEventTextsOverTheWholeTable)
{
    const char *const texts[] = {
        "Связь в ШС", "Питание БША", "ВХОД ШС БША", "ВЫХОД ШС БША", "ИЗМЕРЕНИЕ БША", "КОНФИГУРАЦИЯ БША", "ШЛЕЙФА",
        "ДВОЙНОЙ АДРЕС БША", "РЕЗЕРВНОЕ ПИТАНИЕ БША", "ИЗВЕЩАТЕЛЯ в ШС", "БВВ в ШС",
        "ДВОЙНОЙ АДРЕС ИЗВЕЩАТЕЛЕЙ в ШС", "ДВОЙНОЙ АДРЕС БВВ в ШС", "ОСНОВНОГО ПИТАНИЯ У БВВ в ШС",
        "РЕЗЕРВНОГО ПИТАНИЯ У БВВ в ШС", "Связь извещателя", "Питание извещателя", "ВХОД Х3 ШС извещателя",
        "ВЫХОД Х4 ШС извещателя", "ИЗМЕРЕНИЕ извещателя", "КОНФИГУРАЦИЯ извещателя", "ВНЕШНЯЯ извещателя",
        "ШЛЕЙФА у извещателя", "Связь БВВ", "Питание БВВ", "ВХОД  ШС БВВ", "ВЫХОД  ШС БВВ", "ИЗМЕРЕНИЕ БВВ",
        "КОНФИГУРАЦИЯ БВВ", "ВНЕШНЯЯ БВВ", "ШЛЕЙФА у БВВ"};
    for (int d4 = 1; d4 <= 255; ++d4) {
        SCOPED_TRACE(d4);
        const QString data = QStringLiteral("05 01 02 %1 AA BB").arg(d4, 2, 16, QLatin1Char('0')).toUpper();
        const QString text = d4 <= 31 ? QString::fromUtf8(texts[d4 - 1]) : QStringLiteral("неопределено");
        EXPECT_EQ(TLogReaderType2::LoopEventText(data, QStringLiteral("30"), 5),
                  padded(text) + QStringLiteral("(") + data + QStringLiteral(")"));
    }
}

// With D4 = 0 the text describes a device: D1 is its address in decimal, D2 its kind and D3, when
// nonzero, its "№"; addresses from 128 name other kinds, and some codes or a unit of 17 or more
// replace the kind.
TEST(Type2Record, DeviceTexts)
{
    const struct
    {
        const char *name;
        const char *data; // D1 D2 D3 D4=0 D5 D6
        const char *code;
        int unit;
        const char *text;
    } rows[] = {
        {"detector kinds", "0A0003000000", "30", 5, " Изв. 10 № 3"},
        {"", "0A0100000000", "30", 5, " ИПД  10"},
        {"", "0A0200000000", "30", 5, " ИПТ  10"},
        {"", "7F0300000000", "30", 5, " ИПР  127"},
        {"unknown kind: six blanks", "0A0400000000", "30", 5, "      10"},
        {"address-only codes", "0A0003000000", "11", 5, " 10"},
        {"", "0A0003000000", "0A", 5, " 10"},
        {"", "0A0003000000", "15", 5, " 10"},
        {"", "0A0003000000", "20", 5, " 10"},
        {"", "0A0003000000", "8A", 5, " 10"},
        {"", "0A0003000000", "95", 5, " 10"},
        {"", "0A0003000000", "A0", 5, " 10"},
        {"just outside them", "0A0003000000", "16", 5, " Изв. 10 № 3"},
        {"", "0A0003000000", "96", 5, " Изв. 10 № 3"},
        {"input/output kinds", "810000000000", "11", 5, " БВВ  129"},
        {"", "820102000000", "30", 5, " БВВ  130 № 2"},
        {"", "E30200000000", "30", 5, " БВВП 227"},
        {"", "C80300000000", "30", 5, " БСП  200"},
        {"address 128: six blanks", "800000000000", "30", 5, "      128"},
        {"address 228: six blanks", "E40000000000", "30", 5, "      228"},
        {"units from 17 on: two blanks", "0A0003000000", "11", 22, "  10 № 3"},
        {"address 0: no address", "000000000000", "30", 5, ""},
        {"address 0 with a number", "000003000000", "30", 5, " № 3"},
    };
    for (const auto &row : rows) {
        const QString data = QString::fromLatin1(row.data);
        QString spaced;
        for (int i = 0; i < 12; i += 2)
            spaced += (i ? QStringLiteral(" ") : QString()) + data.mid(i, 2);
        SCOPED_TRACE(std::string(row.name) + " " + row.data + " " + row.code);
        EXPECT_EQ(TLogReaderType2::LoopEventText(spaced, QLatin1String(row.code), row.unit),
                  padded(QString::fromUtf8(row.text)) + "(" + spaced + ")");
    }
}

// Here D4 0 gives "1", D4 1-29 index the table and higher values give "неопределено"; data of all
// zeros gives "..".
TEST(Type2Record, ControllerEventTextsOverTheWholeTable)
{
    const char *const texts[] = {
        "Ключ ЗВУК(вход БВС)", "Ключ Свет(вход БВС)", "Извещатель(вход БВС)", "Оповещатель(вход БВС)",
        "ПЦН(вход БВС)", "ПТ(вход БВС)", "Внешний ИП(вход БВС)", "Установки системы не верны",
        "Выход из меню по таймеру пользователя 2 уровень 1", "Вход Пользователя2 уровень 1", "Неверный пароль",
        "Выход пользователя2 уровень 1", "Очистка журнала", "Ошибка журнала", "АСК - ПОЖАР", "АСК - ВНИМАНИЕ",
        "АСК - НЕИСПРАВНОСТЬ", "Основного источника", "Резервного источника", "НОРМА", "Кл. ПОЖАР",
        "Кл. НЕИСПРАВНОСТЬ", "Кл. ЗВУК", "Кл. СВЕТ", "Кл. РЕЛЕ1", "Кл. РЕЛЕ2", "Кл. РЕЛЕ3", "Кл. ОХРАНА",
        "Коммуникатор"};
    for (int d4 = 0; d4 <= 255; ++d4) {
        SCOPED_TRACE(d4);
        const QString data = QStringLiteral("01 02 00 %1 00 00").arg(d4, 2, 16, QLatin1Char('0')).toUpper();
        const QString text = d4 == 0 ? QStringLiteral("1")
                             : d4 <= 29 ? QString::fromUtf8(texts[d4 - 1])
                                        : QStringLiteral("неопределено");
        EXPECT_EQ(TLogReaderType2::ControllerEventText(data), padded(text) + "(" + data + ")");
    }
    EXPECT_EQ(TLogReaderType2::ControllerEventText(QStringLiteral("00 00 00 00 00 00")),
              padded(QStringLiteral("..")) + QStringLiteral("(00 00 00 00 00 00)"));
}

TEST(Type2Record, ControllerRecord_WithUnitPrefix)
{
    Reader r;
    // Unit 0x11 prefixes "АСК 17-", and D4 0x0A selects the tenth controller text.
    EXPECT_EQ(r.reader.GetObjectText(QStringLiteral("11"), QStringLiteral("01"), QStringLiteral("30"),
                                     QStringLiteral("0102000A0000")),
              QStringLiteral("АСК 17-") + padded(QStringLiteral("Вход Пользователя2 уровень 1"))
                  + QStringLiteral("(01 02 00 0A 00 00)"));
}

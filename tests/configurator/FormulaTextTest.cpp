#include "FormulaFixture.h"
#include "configurator/FormulaText.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// Builds a token list from "A B & #5 <": aliases and constants take table slots.
FormulaTokenList listOf(FormulaFixture &fixture, const QString &aliased)
{
    FormulaTokenList tokens;
    for (const QString &word : aliased.split(u' ', Qt::SkipEmptyParts)) {
        QString code;
        for (const auto &operand : kOperands)
            if (word == QLatin1String(operand.alias))
                code = QString::fromLatin1(operand.code);
        if (word.startsWith(u'#'))
            code = QStringLiteral("%1").arg(word.mid(1).toInt(), 8, 16, QChar(u'0')).toUpper();
        if (word.startsWith(u'@'))
            code = word.mid(1);
        if (code.isEmpty()) {
            tokens << (word.startsWith(u"0x") ? quint16(word.mid(2).toUInt(nullptr, 16)) : quint16(word[0].unicode()));
            continue;
        }
        int slot = 0;
        fixture.table().AddArgument(code, slot);
        tokens << quint16(256 + slot);
    }
    tokens << 0xFFFF;
    return tokens;
}

/// An argument text and its code; an empty code: the text has none.
using TextAndCode = std::pair<QString, QString>;

void expectCodes(ArgumentCodec &codec, const std::vector<TextAndCode> &cases)
{
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        QString code;
        EXPECT_EQ(codec.ArgumentTextToCode(text, code), !expected.isEmpty());
        EXPECT_EQ(code, expected);
    }
}

} // namespace

TEST(FormulaText, TokensToText_PutsOnlyNeededBrackets)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {u"T"_qs, u"Истина"_qs},
        {u"F"_qs, u"Ложь"_qs},
        {u"A B & C |"_qs, u"A и B или C"_qs},
        {u"A B C | &"_qs, u"A и ( B или C )"_qs},
        {u"A B | C &"_qs, u"( A или B ) и C"_qs},
        {u"A B C & |"_qs, u"A или B и C"_qs},
        {u"A B | ~"_qs, u"не ( A или B )"_qs},
        {u"A ~ B &"_qs, u"не A и B"_qs},
        {u"A ~ ~"_qs, u"не ( не A )"_qs}, // "не не A" would not compile again
        {u"A B | C |"_qs, u"A или B или C"_qs},
        {u"A B ^ C D ^ &"_qs, u"( A иск B ) и ( C иск D )"_qs},
        {u"N #5 < A &"_qs, u"N < 5 и A"_qs},
        {u"N #5 < ~"_qs, u"не ( N < 5 )"_qs},
        {u"N #255 >"_qs, u"N > 255"_qs},
        {u"N M > A |"_qs, u"N > M или A"_qs},
        {u"N A <"_qs, u"N < A"_qs},
        {u"N ~"_qs, u"не N"_qs},
    };
    for (const auto &[list, expected] : cases) {
        SCOPED_TRACE(list.toStdString());
        FormulaFixture fixture;
        QString text;
        ASSERT_TRUE(fixture.compiler().TokensToText(listOf(fixture, list), text));
        EXPECT_EQ(text, FormulaFixture::expand(expected));
    }
}

TEST(FormulaText, TokensToText_RefusesListsTheLanguageCannotWrite)
{
    const std::vector<std::pair<const char *, QString>> cases = {
        {"nothing before the end", u""_qs},
        {"two values left", u"A B"_qs},
        {"operation without operands", u"&"_qs},
        {"negation without operand", u"~"_qs},
        {"unknown operator", u"A B 0x41"_qs},
        {"opening bracket is no list token", u"A ("_qs},
        {"slot beyond the table", u"A 0x22C &"_qs},
        {"numeric argument alone", u"N"_qs},
        {"number as logical operand", u"#5 A &"_qs},
        {"comparison with a logical argument on the left", u"A #5 <"_qs},
        {"comparison chain", u"N #1 < #2 <"_qs},
        {"negated number", u"#3 ~"_qs},
        {"code of no device type", u"@63000001"_qs},
        {"code of a missing state", u"A @03113999 &"_qs},
        {"code of two device types", u"@08000004"_qs},
    };
    for (const auto &[name, list] : cases) {
        SCOPED_TRACE(name);
        FormulaFixture fixture;
        QString text = u"unchanged"_qs;
        EXPECT_FALSE(fixture.compiler().TokensToText(listOf(fixture, list), text));
        EXPECT_EQ(text, u"unchanged"_qs);
    }
}

TEST(FormulaText, TokensToText_SlotsOfASmallTableEndAtItsSize)
{
    FormulaFixture fixture;
    fixture.table().SetSize(8); // two entries
    QString text;
    EXPECT_FALSE(fixture.compiler().TokensToText({256 + 2, 0xFFFF}, text));
    EXPECT_FALSE(fixture.compiler().TokensToText({256 + 254, 256 + 255, '&', 0xFFFF}, text));
}

TEST(ArgumentCodec, TextToCode)
{
    const std::vector<TextAndCode> cases = {
        {u"Дат[3,17].Пожар"_qs, u"03113001"_qs},
        {u"дат[3,17].пожар"_qs, u"03113001"_qs},
        {u"Дат[1,250].Запыленность"_qs, u"03FA1801"_qs},
        {u"Блок[7].Ток"_qs, u"05072802"_qs},   // fixed loop 2, the number is the address
        {u"Шлейф[4].Обрыв"_qs, u"06004001"_qs}, // fixed address 0, the number is the loop
        {u"Пульт.дым"_qs, u"01000004"_qs},
        {u"Пульт.Тревога"_qs, u"01000005"_qs},
        // refused
        {u"Шлейф[5].Обрыв"_qs, {}},
        {u"Дат[9,17].Пожар"_qs, {}},
        {u"Дат[3,0].Пожар"_qs, {}},
        {u"Дат[3,273].Пожар"_qs, {}},
        {u"Дат[3,x].Пожар"_qs, {}},
        {u"Дат[3,17]"_qs, {}},
        {u"Дат[3,17.Пожар"_qs, {}},
        {u"Дат[3,17].Отключен"_qs, {}},
        {u"Скрытый.ДЫМ"_qs, {}},
        {u"Дубль.ДЫМ"_qs, {}},
        {u"Блок[7,3].Ток"_qs, {}},
        {u"Сирена[3].Пожар"_qs, {}},
    };
    FormulaFixture fixture;
    expectCodes(fixture.codec(), cases);
}

namespace {

/// An argument database whose values a code cannot always carry. The columns have no
/// declared type, so each value keeps the form it was written in: integer, real, text
/// or NULL.
class OddDatabaseValues : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = m_folder.filePath(QStringLiteral("ArgDef.mdb"));
        ASSERT_TRUE(ArgumentDataBaseFixture::writeDatabase(path, QStringLiteral(R"sql(
CREATE TABLE Root (Denotation TEXT, BusMin, BusMax, AddrMin, AddrMax, StatesTable TEXT, TypeNum);
INSERT INTO Root VALUES ('Дат[,]', 1, 8, 1, 250, 'States', 3);
INSERT INTO Root VALUES ('Реал', 2.0, 2.0, ' 7 ', ' 7 ', 'States', 4.0);
INSERT INTO Root VALUES ('Тип300', 0, 0, 0, 0, 'States', 300);
INSERT INTO Root VALUES ('ТипМинус', 0, 0, 0, 0, 'States', -1);
INSERT INTO Root VALUES ('ТипДробь', 0, 0, 0, 0, 'States', 2.5);
INSERT INTO Root VALUES ('ТипБуквы', 0, 0, 0, 0, 'States', 'x');
INSERT INTO Root VALUES ('ТипПусто', 0, 0, 0, 0, 'States', NULL);
INSERT INTO Root VALUES ('ШлейфБуквы', 'x', 'x', 0, 0, 'States', 5);
INSERT INTO Root VALUES ('АдресПусто', 0, 0, NULL, NULL, 'States', 5);
INSERT INTO Root VALUES ('Границы[,]', 'x', 8, 1, 250, 'States', 5);
INSERT INTO Root VALUES ('Вещ[]', 3.0, 3.0, 1.0, 250.0, 'States', 10);
INSERT INTO Root VALUES ('АдресБуквы[]', 3, 3, 0, 'x', 'States', 7);
INSERT INTO Root VALUES ('ШлейфДо[]', 1, 'x', 0, 0, 'States', 8);
INSERT INTO Root VALUES ('Адрес300[]', 2, 2, 0, 300, 'States', 9);
CREATE TABLE States (ID, Denotation TEXT);
INSERT INTO States VALUES ('001', 'Пожар');
INSERT INTO States VALUES (801, 'Счёт');
INSERT INTO States VALUES ('ZZZ', 'Буквы');
INSERT INTO States VALUES ('0 1', 'Пробел');
INSERT INTO States VALUES ('яяя', 'Кириллица');
INSERT INTO States VALUES (char(5, 1) || '1', 'Управляющие');
INSERT INTO States VALUES ('00f', 'Строчные');
INSERT INTO States VALUES ('00g', 'Строчные не цифры');
INSERT INTO States VALUES ('0001', 'Длинный');
)sql")));
        m_run.quiet = true;
        m_dataBase = std::make_unique<TDataBase>(path, &m_run);
        ASSERT_TRUE(m_dataBase->Connect());
        m_queries = std::make_unique<ArgumentQueries>(*m_dataBase);
        m_codec = std::make_unique<ArgumentCodec>(*m_queries);
    }

    ArgumentCodec &codec() { return *m_codec; }
    int returnCode() const { return m_run.returnCode; }

private:
    QTemporaryDir m_folder;
    RecordingRunControl m_run;
    std::unique_ptr<TDataBase> m_dataBase;
    std::unique_ptr<ArgumentQueries> m_queries;
    std::unique_ptr<ArgumentCodec> m_codec;
};

} // namespace

TEST_F(OddDatabaseValues, ValuesTheCodeCannotCarry_LeaveTheOperandWithoutCode)
{
    // A states table with the ID "ZZZ", "яяя" or the bytes 05 01 put them raw into the
    // device's table, and 0x05 ended the request frame early; a type number 300 became
    // 0x2C, another device's type.
    const std::vector<TextAndCode> cases = {
        // what a code carries as it is
        {u"Дат[3,17].Пожар"_qs, u"03113001"_qs},
        {u"Дат[3,17].Счёт"_qs, u"03113801"_qs},
        {u"Реал.Пожар"_qs, u"04072001"_qs},
        {u"Вещ[17].Пожар"_qs, u"0A113001"_qs},
        // state IDs: the queries find "00F" as "00f", so the code carries it in upper case
        {u"Дат[3,17].Строчные"_qs, u"0311300F"_qs},
        {u"Дат[3,17].Строчные не цифры"_qs, {}},
        {u"Дат[3,17].Буквы"_qs, {}},
        {u"Дат[3,17].Пробел"_qs, {}},
        {u"Дат[3,17].Кириллица"_qs, {}},
        {u"Дат[3,17].Управляющие"_qs, {}},
        {u"Дат[3,17].Длинный"_qs, {}},
        // type numbers
        {u"Тип300.Пожар"_qs, {}},
        {u"ТипМинус.Пожар"_qs, {}},
        {u"ТипДробь.Пожар"_qs, {}},
        {u"ТипБуквы.Пожар"_qs, {}},
        {u"ТипПусто.Пожар"_qs, {}},
        // fixed loop and address, and a range
        {u"ШлейфБуквы.Пожар"_qs, {}},
        {u"АдресПусто.Пожар"_qs, {}},
        {u"Границы[3,17].Пожар"_qs, {}},
        {u"АдресБуквы[17].Пожар"_qs, {}},
        {u"ШлейфДо[3].Пожар"_qs, {}},
        {u"Адрес300[17].Пожар"_qs, {}},
    };
    expectCodes(codec(), cases);
    EXPECT_EQ(returnCode(), 0) << "no query failed: the values did";
    QString text;
    EXPECT_TRUE(codec().ArgumentCodeToText(u"0311300F"_qs, text));
    EXPECT_EQ(text, u"Дат[3,17].Строчные"_qs) << "the upper-case code reads back as its state";
}

TEST_F(OddDatabaseValues, RangeBoundsTheCodeCannotCarry_GiveNoText)
{
    // A code read back from a device is looked up by its loop and address, and SQL
    // ranks any text above every number: AddrMax 'x' matches address 17. Read as 0, it
    // made the range a fixed address, and the text carried the loop 3 where the
    // address 17 belongs. Bounds are read as the code's maker reads them.
    struct Case
    {
        QString code;
        bool ok;
        QString text;
    };
    const std::vector<Case> cases = {
        {u"03113001"_qs, true, u"Дат[3,17].Пожар"_qs},
        {u"0A113001"_qs, true, u"Вещ[17].Пожар"_qs}, // real bounds without fraction
        {u"07113001"_qs, false, QString()},           // AddrMax 'x'
        {u"08003001"_qs, false, QString()},           // BusMax 'x'
        {u"09112001"_qs, false, QString()},           // AddrMax 300
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.code.toStdString());
        QString text = u"stale"_qs;
        EXPECT_EQ(codec().ArgumentCodeToText(row.code, text), row.ok);
        EXPECT_EQ(text, row.text);
    }
    EXPECT_EQ(returnCode(), 0) << "no query failed: the values did";
}

TEST(ArgumentCodec, CodeToText)
{
    struct Case
    {
        QString code;
        bool ok;
        QString text;
    };
    const std::vector<Case> cases = {
        {u"03113001"_qs, true, u"Дат[3,17].Пожар"_qs},
        {u"03fa1801"_qs, true, u"Дат[1,250].Запыленность"_qs},
        {u"05072802"_qs, true, u"Блок[7].Ток"_qs},
        {u"06004001"_qs, true, u"Шлейф[4].Обрыв"_qs},
        {u"01000004"_qs, true, u"Пульт.ДЫМ"_qs},
        {u"000000FF"_qs, true, u"255"_qs},
        {u"000000ZZ"_qs, true, u"0"_qs},
        {u"000000-1"_qs, true, u"0"_qs}, // a sign is no hex digit
        {u"000000 F"_qs, true, u"0"_qs},
        {u"08000004"_qs, false, QString()},             // two types
        {u"01000005"_qs, false, u"Пульт"_qs},            // two states with one ID
        {u"03113999"_qs, false, u"Дат[3,17]"_qs},        // no such state
        {u"09000004"_qs, false, QString()},             // hidden by Permission
        {u"0G113001"_qs, false, QString()},
        {u"0311300"_qs, false, QString()},
    };
    FormulaFixture fixture;
    for (const auto &row : cases) {
        SCOPED_TRACE(row.code.toStdString());
        QString text = u"stale"_qs;
        EXPECT_EQ(fixture.codec().ArgumentCodeToText(row.code, text), row.ok);
        EXPECT_EQ(text, row.text);
    }
}

TEST(ArgumentCodec, SplitIndices)
{
    struct Case
    {
        QString text;
        bool ok;
        QString template_;
        int loop;
        int address;
    };
    const std::vector<Case> cases = {
        {u"дат[3,17]"_qs, true, u"дат[,]"_qs, 3, 17},
        {u"блок[7]"_qs, true, u"блок[]"_qs, 7, 7},
        {u"пульт"_qs, true, u"пульт"_qs, 0, 0},
        {u"дат[3,256]"_qs, false, {}, 0, 0},
        {u"дат[-1,2]"_qs, false, {}, 0, 0},
        {u"дат[,2]"_qs, false, {}, 0, 0},
        {u"дат]3["_qs, false, {}, 0, 0},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        QString text = row.text;
        int loop = 0;
        int address = 0;
        ASSERT_EQ(ArgumentCodec::SplitIndices(text, loop, address), row.ok);
        if (row.ok) {
            EXPECT_EQ(text, row.template_);
            EXPECT_EQ(loop, row.loop);
            EXPECT_EQ(address, row.address);
        }
    }
}

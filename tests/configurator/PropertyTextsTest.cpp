/*
 * Tests the texts and layout numbers that the property panel derives from a dictionary element:
 * type captions, access predicates, limits and defaults, element counts, when a default may be
 * restored, and a split into two columns. The fixture reads the shared sample device file into a
 * dictionary, so its tests look objects such as 0x2000 up there, while the plain TEST cases build
 * elements by hand.
 */
#include "configurator/PropertyTexts.h"

#include "DeviceFileSample.h"

#include <gtest/gtest.h>

namespace {

class PropertyTextsTest : public testing::Test
{
protected:
    // Each test reads the sample afresh, so an object changed in one test (a cleared default,
    // another access code) never reaches the next.
    void SetUp() override { readSample(dictionary); }
    // Dereferences without a check, so the index must exist in the sample file.
    TIndex &object(quint16 index) { return *dictionary.FindIndex(index); }

    TDictionary dictionary;
};

} // namespace

TEST(PropertyTexts, TypeText_ObjectCodeThenDataTypeLine)
{
    struct Row
    {
        quint8 objectCode;
        quint8 dataType;
        const char *text;
    };
    const Row rows[] = {
        {7, 0x05, "Переменная\nЦелое без знака (8 бит)"},
        {8, 0x06, "Массив\nЦелое без знака (16 бит)"},
        {9, 0x00, "Запись"},
        {0, 0x01, "Пустой\nЛогическое"},
        {2, 0x0F, "Домен\nДомен"},
        {5, 0x11, "Определение типа\nдействительное (64 бит)"},
        {6, 0x1B, "Определение структуры\nЦелое без знака (64 бит)"},
        {7, 0xA0, "Переменная\nТаблица аргументов"},
        {8, 0xF0, "Массив\nФормула"},
        // no line for 0, 14, 23 and unknown types
        {7, 0x0E, "Переменная"},
        {7, 0x17, "Переменная"},
        {7, 0x99, "Переменная"},
        // an unknown object code gives no text, not even the type's line
        {3, 0x05, ""},
        {10, 0x05, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.objectCode) << "/" << int(row.dataType));
        TElement element(0);
        element.ObjectType = row.objectCode;
        element.SetDataType(row.dataType);
        EXPECT_EQ(PropertyTexts::typeText(element), QString::fromUtf8(row.text));
    }
}

TEST(PropertyTexts, Access_ReadableAndWritableCodes)
{
    // Both tables are indexed by access code 0 to 7: codes 3, 4 and 5 are readable and writable, 1
    // and 6 only readable, 2 only writable, and 0 and 7 neither.
    const bool readable[] = {false, true, false, true, true, true, true, false};
    const bool writable[] = {false, false, true, true, true, true, false, false};
    for (quint8 code = 0; code < 8; ++code) {
        SCOPED_TRACE(int(code));
        EXPECT_EQ(PropertyTexts::isReadable(code), readable[code]);
        EXPECT_EQ(PropertyTexts::isWritable(code), writable[code]);
    }
}

TEST_F(PropertyTextsTest, Limits_ByKindOfValue)
{
    const PropertyTexts::LimitsView integer = PropertyTexts::limitsView(object(0x2000));
    EXPECT_TRUE(integer.panelShown);
    EXPECT_EQ(integer.limitsTitle, " Диапазон допустимых значений ");
    EXPECT_EQ(integer.limitsText, "0 - 255");
    EXPECT_TRUE(integer.defaultShown);
    EXPECT_EQ(integer.defaultText, "10");

    const PropertyTexts::LimitsView string = PropertyTexts::limitsView(object(0x2003));
    EXPECT_EQ(string.limitsTitle, " Максимальная длинна ");
    EXPECT_EQ(string.limitsText, "16");

    const PropertyTexts::LimitsView formula = PropertyTexts::limitsView(object(0x2005));
    EXPECT_TRUE(formula.panelShown);
    EXPECT_EQ(formula.limitsTitle, " Максимум лексем ");
    // The shown number is the index of the last token, one less than the 15 tokens that the
    // message says fit in the 30 bytes.
    EXPECT_EQ(formula.limitsText, "14") << "30 bytes hold tokens 0 to 14";
}

TEST_F(PropertyTextsTest, Limits_HiddenWithoutTexts)
{
    // A formula without a default shows no limits, whatever its limit.
    TIndex &formula = object(0x2005);
    // The same object showed the panel in the previous test, so clearing its default is the only
    // thing that hides it here.
    formula.DefaultValue.clear();
    EXPECT_FALSE(PropertyTexts::limitsView(formula).panelShown);

    const PropertyTexts::LimitsView signedValue = PropertyTexts::limitsView(object(0x2006));
    EXPECT_TRUE(signedValue.panelShown) << "an integer always has its type's limits";
    EXPECT_EQ(signedValue.limitsText, "-32768 - 32767");
    // Both texts come from the 16-bit signed type: its whole range, and its minimum as the default
    // shown.
    EXPECT_EQ(signedValue.defaultText, "-32768") << "and its minimum as default";

    // A hand-built element has no limits and no default in any file, so the panel has nothing to
    // show.
    TElement bare(0);
    bare.SetDataType(0x08);
    EXPECT_FALSE(PropertyTexts::limitsView(bare).panelShown);
}

TEST_F(PropertyTextsTest, ElementCount_LeavesOutTheCount)
{
    // Sub-index 0, which holds the count, is left out, so 0x2001 gives 5, and a plain variable
    // with no subs gives 0.
    EXPECT_EQ(PropertyTexts::elementCountText(object(0x2001)), "5") << "sub-indices 1, 2, 3, 4 and 255";
    EXPECT_EQ(PropertyTexts::elementCountText(object(0x2004)), "1");
    EXPECT_EQ(PropertyTexts::elementCountText(object(0x2000)), "0");
}

TEST_F(PropertyTextsTest, RestoreDefault_OnlyForAWritableChangedValue)
{
    TIndex &delay = object(0x2000);
    // Restoring needs an open editor, a writable object and a text that differs from the default,
    // and 10 is the default of 0x2000, as the limits test showed.
    EXPECT_TRUE(PropertyTexts::canRestoreDefault(true, "25", delay));
    EXPECT_FALSE(PropertyTexts::canRestoreDefault(true, "10", delay)) << "the editor holds the default already";
    EXPECT_FALSE(PropertyTexts::canRestoreDefault(false, "25", delay)) << "no editor";
    EXPECT_FALSE(PropertyTexts::canRestoreDefault(true, "Выход", object(0x2003))) << "const";
    delay.AccessType = 1;
    // Access code 1 is readable but not writable in the table above, so restoring is refused even
    // for a changed text.
    EXPECT_FALSE(PropertyTexts::canRestoreDefault(true, "25", delay)) << "ro";
}

TEST(PropertyTexts, SideBySide_SpansTheWidthExactly)
{
    // For left 8 and width 301 both columns are 145 wide with a gap of 11, since 145 + 11 + 145 =
    // 301, so the second column ends exactly at 309.
    const PropertyTexts::SideBySide odd = PropertyTexts::sideBySide(8, 301);
    EXPECT_EQ(odd.firstWidth, 145);
    EXPECT_EQ(odd.secondWidth, 145);
    EXPECT_EQ(odd.secondLeft, 8 + 145 + 11);
    EXPECT_EQ(odd.secondLeft + odd.secondWidth, 8 + 301);

    // With width 300 the columns stay 145 and the gap shrinks to 10, so for an odd width the spare
    // unit goes to the gap.
    const PropertyTexts::SideBySide even = PropertyTexts::sideBySide(0, 300);
    EXPECT_EQ(even.firstWidth, 145);
    EXPECT_EQ(even.secondLeft, 155);
    EXPECT_EQ(even.secondLeft + even.secondWidth, 300);
}

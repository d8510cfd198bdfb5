/*
 * Tests the dictionary's parameter element through its two concrete kinds, TSub and TIndex. It
 * covers how a data type plus the limit and default texts become numeric limits, a size and a
 * value kind, how access-type codes map to text, how stored values are shown, and which fields
 * Assign and IsEqual take into account. The tables build a fresh element for every row, so no
 * state crosses rows. The setters run in a fixed order, type first and default last, because each
 * one reads what the earlier ones left.
 */
#include "dictionary/DictionaryConstants.h"
#include "dictionary/TIndex.h"
#include "dictionary/TSub.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// One table case: the data type and three raw texts given to the setters, then the numbers and
// texts the element must hold afterwards. Integer rows expect the texts rewritten in decimal,
// while string and raw rows expect them kept as written.
struct NormalisationRow
{
    const char *name;
    quint8 dataType;
    QString lowLimit;
    QString highLimit;
    QString defaultValue;
    qint64 minValue;
    qint64 maxValue;
    quint16 size;
    quint8 valueKind;
    QString lowText;
    QString highText;
    QString defaultText;
};

// The row's limits are qint64, so the i64 row uses the full qint64 range and the u64 row can only
// expect the qint64 maximum as its upper limit.
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();

} // namespace

// The reader's order: data type, lower limit, upper limit, default.
TEST(TElement, SettersNormaliseLimitsAndDefaultByValueKind)
{
    using namespace Dictionary;
    // Two rows show the fallbacks. In "node id formula", "$NODEID+0x180" is not a number, so the
    // lower limit and the default both become 0. In "default follows lower limit", the default is
    // left empty and takes 5, the lower limit already set. Formula rows read the upper limit as a
    // byte count, and a non-numeric or negative count leaves both size and maximum at 0.
    const NormalisationRow rows[] = {
        // integers: empty or non-numeric texts fall back to the type's limits
        {"u8 empty", 0x05, "", "", "", 0, 255, 1, kIntegerKind, "0", "255", "0"},
        {"u8 hex limit", 0x05, "", "0x10", "", 0, 16, 1, kIntegerKind, "0", "16", "0"},
        {"u8 hex default", 0x05, "", "", "0x0A", 0, 255, 1, kIntegerKind, "0", "255", "10"},
        {"u8 dollar hex", 0x05, "$02", "$FF", "$0A", 2, 255, 1, kIntegerKind, "2", "255", "10"},
        {"default follows lower limit", 0x05, "5", "", "", 5, 255, 1, kIntegerKind, "5", "255", "5"},
        {"non-numeric", 0x06, "low", "high", "abc", 0, 65535, 2, kIntegerKind, "0", "65535", "0"},
        {"node id formula", 0x07, "$NODEID+0x180", "", "$NODEID+0x180", 0, 4294967295LL, 4, kIntegerKind, "0",
         "4294967295", "0"},
        {"i8 empty", 0x02, "", "", "", -128, 127, 1, kIntegerKind, "-128", "127", "-128"},
        {"i8 negative hex", 0x02, "-0x10", "", "", -16, 127, 1, kIntegerKind, "-16", "127", "-16"},
        {"bool", 0x01, "", "", "", 0, 1, 1, kIntegerKind, "0", "1", "0"},
        {"i24", 0x10, "", "", "", -8388608, 8388607, 3, kIntegerKind, "-8388608", "8388607", "-8388608"},
        {"u40", 0x18, "", "", "", 0, 1099511627775LL, 5, kIntegerKind, "0", "1099511627775", "0"},
        {"i56", 0x14, "", "", "", -36028797018963968LL, 36028797018963967LL, 7, kIntegerKind,
         "-36028797018963968", "36028797018963967", "-36028797018963968"},
        {"i64", 0x15, "", "", "", kInt64Min, kInt64Max, 8, kIntegerKind, "-9223372036854775808",
         "9223372036854775807", "-9223372036854775808"},
        {"u64 ends at 2^63-1", 0x1B, "", "", "", 0, kInt64Max, 8, kIntegerKind, "0", "9223372036854775807", "0"},
        // strings: texts kept, the upper limit is the maximum length
        {"string 32", 0x09, "x", "32", "abc", 0, 32, 32, kStringKind, "x", "32", "abc"},
        {"string hex length", 0x0A, "", "0x20", "", 0, 32, 32, kStringKind, "", "0x20", ""},
        {"string no limit", 0x09, "", "", "", 0, 0, 0, kStringKind, "", "", ""},
        {"string keeps hex default", 0x0B, "", "8", "0x0A", 0, 8, 8, kStringKind, "", "8", "0x0A"},
        // raw: texts kept; a formula's limit is its size in bytes
        {"formula 64 bytes", 0xF0, "", "64", "", 0, 31, 16, kRawKind, "", "64", ""},
        {"formula 30 bytes", 0xF0, "", "30", "", 0, 14, 8, kRawKind, "", "30", ""},
        {"formula bad size", 0xF0, "", "abc", "", 0, 0, 0, kRawKind, "", "abc", ""},
        {"formula negative size", 0xF0, "", "-4", "", 0, 0, 0, kRawKind, "", "-4", ""},
        {"real32 keeps size", 0x08, "1", "100", "5", 0, 0, 4, kRawKind, "1", "100", "5"},
        {"argument table", 0xA0, "", "1020", "", 0, 0, 0, kRawKind, "", "1020", ""},
        {"domain", 0x0F, "", "", "", 0, 0, 8, kRawKind, "", "", ""},
        {"code 0x0E", 0x0E, "", "10", "", 0, 0, 0, kRawKind, "", "10", ""},
        {"code 0x17", 0x17, "", "", "7", 0, 0, 0, kRawKind, "", "", "7"},
        {"code 0", 0x00, "", "", "", 0, 0, 0, kRawKind, "", "", ""},
    };
    for (const NormalisationRow &row : rows) {
        SCOPED_TRACE(row.name);
        TSub element(1, 0x2001);
        // SetDataType does not recompute limits, as the next test shows, so the limits must be set
        // after the type for a row's numbers to follow that type.
        element.SetDataType(row.dataType);
        element.SetLowLimit(row.lowLimit);
        element.SetHighLimit(row.highLimit);
        // The default comes last because an empty default takes the lower limit, which must
        // already be in place.
        element.SetDefaultValue(row.defaultValue);
        EXPECT_EQ(element.DataType, row.dataType);
        EXPECT_EQ(element.MinValue, row.minValue);
        EXPECT_EQ(element.MaxValue, row.maxValue);
        EXPECT_EQ(element.Size, row.size);
        EXPECT_EQ(element.ValueKind, row.valueKind);
        EXPECT_EQ(element.LowLimit, row.lowText);
        EXPECT_EQ(element.HighLimit, row.highText);
        EXPECT_EQ(element.DefaultValue, row.defaultText);
    }
}

// Switching from u8 to u16 after a limit of 100 keeps MaxValue at 100 and the text as written.
// Only TypeMax, the range of the type itself, moves to 65535.
TEST(TElement, SetDataType_LeavesLimitsAlone)
{
    TSub element(0, 0x2001);
    element.SetDataType(0x05);
    element.SetHighLimit(QStringLiteral("100"));
    element.SetDataType(0x06);
    EXPECT_EQ(element.MaxValue, 100);
    EXPECT_EQ(element.HighLimit, u"100");
    EXPECT_EQ(element.TypeMax, 65535);
}

// Input texts match regardless of case but otherwise exactly, so a leading space, "r" or "read"
// all give 0. Output is lower case, and 0 or any code past 6 gives an empty text.
TEST(TElement, AccessTypeTexts_BothWays)
{
    const struct
    {
        QString text;
        quint8 code;
    } toCode[] = {{"ro", 1}, {"wo", 2}, {"RW", 3}, {"rwr", 4}, {"Rww", 5}, {"CONST", 6},
                  {"", 0},   {"read", 0}, {"r", 0}, {" rw", 0}};
    for (const auto &row : toCode) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(TElement::TextToAccessType(row.text), row.code);
    }
    EXPECT_EQ(TElement::AccessTypeToText(0), u"");
    EXPECT_EQ(TElement::AccessTypeToText(3), u"rw");
    EXPECT_EQ(TElement::AccessTypeToText(6), u"const");
    EXPECT_EQ(TElement::AccessTypeToText(7), u"");
    EXPECT_EQ(TElement::AccessTypeToText(255), u"");
}

// Only an integer element rewrites its value: hex in either notation, signed or not, comes out
// decimal, while non-numeric and empty texts pass through unchanged. A string element keeps "0x0A"
// as it is.
TEST(TElement, FormatValue_ShowsIntegersInDecimalOnly)
{
    TSub integer(1, 0x2001);
    integer.SetDataType(0x05);
    TSub string(2, 0x2001);
    string.SetDataType(0x09);
    EXPECT_EQ(integer.FormatValue(QStringLiteral("0x0A")), u"10");
    EXPECT_EQ(integer.FormatValue(QStringLiteral("$FF")), u"255");
    EXPECT_EQ(integer.FormatValue(QStringLiteral("-0x10")), u"-16");
    EXPECT_EQ(integer.FormatValue(QStringLiteral("abc")), u"abc");
    EXPECT_EQ(integer.FormatValue(QString()), u"");
    EXPECT_EQ(string.FormatValue(QStringLiteral("0x0A")), u"0x0A");
    EXPECT_EQ(TElement::DecimalText(QStringLiteral("0xFFFFFFFF")), u"4294967295");
}

namespace {

// Sets every field IsEqual or Assign deal with to a value other than its default, so each flip
// below changes a real value. The limits go through the setters so that MinValue, MaxValue and
// Size agree with the texts.
void fill(TElement &element)
{
    element.Changed = true;
    element.Hidden = false;
    element.Tokens = {0x0100, 0x0101, 38, 0xFFFF};
    element.ObjectType = 7;
    element.SetDataType(0x05);
    element.AccessType = 3;
    element.PDOMapping = 0;
    element.ParameterName = QStringLiteral("Порог");
    element.SetHighLimit(QStringLiteral("100"));
    element.SetLowLimit(QStringLiteral("1"));
    element.SetDefaultValue(QStringLiteral("10"));
    element.ParameterValue = QStringLiteral("20");
    element.Denotation = QStringLiteral("П1");
    element.UserText = QStringLiteral("своё");
}

// One row holds the label for SCOPED_TRACE, the change applied to one of two equal elements, and
// whether the two must still compare equal.
struct FieldFlip
{
    const char *field;
    std::function<void(TElement &)> change;
    bool stillEqual;
};

} // namespace

// Each row changes one field of a copy: IsEqual must see exactly the fields that
// describe the parameter, and Assign must carry every one of them.
TEST(TElement, AssignAndIsEqual_OneFieldAtATime)
{
    // UserText is ignored by IsEqual. For this integer element ParameterValue compares as a
    // number, so "0x14" equals "20", but "x14" is not a number and differs. "ПОРОГ" differs from
    // "Порог", so names compare with case.
    const FieldFlip flips[] = {
        {"Changed", [](TElement &e) { e.Changed = false; }, false},
        {"Hidden", [](TElement &e) { e.Hidden = true; }, false},
        {"Tokens value", [](TElement &e) { e.Tokens[2] = 124; }, false},
        {"Tokens length", [](TElement &e) { e.Tokens.removeLast(); }, false},
        {"ObjectType", [](TElement &e) { e.ObjectType = 9; }, false},
        {"DataType", [](TElement &e) { e.SetDataType(0x06); }, false},
        {"AccessType", [](TElement &e) { e.AccessType = 1; }, false},
        {"PDOMapping", [](TElement &e) { e.PDOMapping = -1; }, false},
        {"ParameterName", [](TElement &e) { e.ParameterName = QStringLiteral("Порог2"); }, false},
        {"ParameterName case", [](TElement &e) { e.ParameterName = QStringLiteral("ПОРОГ"); }, false},
        {"HighLimit", [](TElement &e) { e.SetHighLimit(QStringLiteral("99")); }, false},
        {"LowLimit", [](TElement &e) { e.SetLowLimit(QStringLiteral("2")); }, false},
        {"DefaultValue", [](TElement &e) { e.SetDefaultValue(QStringLiteral("11")); }, false},
        {"ParameterValue", [](TElement &e) { e.ParameterValue = QStringLiteral("21"); }, false},
        {"Denotation", [](TElement &e) { e.Denotation = QStringLiteral("П2"); }, false},
        {"UserText", [](TElement &e) { e.UserText = QStringLiteral("чужое"); }, true},
        // a device read gives hex, an edit gives decimal: the same number is the same value
        {"ParameterValue as hex", [](TElement &e) { e.ParameterValue = QStringLiteral("0x14"); }, true},
        {"ParameterValue not a number", [](TElement &e) { e.ParameterValue = QStringLiteral("x14"); }, false},
    };
    for (const FieldFlip &flip : flips) {
        SCOPED_TRACE(flip.field);
        TSub original(3, 0x2001);
        TSub changed(3, 0x2001);
        fill(original);
        fill(changed);
        flip.change(changed);
        EXPECT_EQ(original.IsEqual(changed), flip.stillEqual);
        EXPECT_EQ(changed.IsEqual(original), flip.stillEqual);

        // The copy starts with its own sub-index, parent and user text. Assign must take every
        // described field from the source, including the derived MinValue, MaxValue and Size, yet
        // leave those three alone.
        TSub copy(9, 0x3000);
        copy.UserText = QStringLiteral("моё");
        copy.Assign(changed);
        EXPECT_TRUE(copy.IsEqual(changed));
        EXPECT_EQ(copy.UserText, u"моё");
        EXPECT_EQ(copy.SubIndex, 9);
        EXPECT_EQ(copy.ParentIndex, 0x3000);
        EXPECT_EQ(copy.MinValue, changed.MinValue);
        EXPECT_EQ(copy.MaxValue, changed.MaxValue);
        EXPECT_EQ(copy.Size, changed.Size);
    }
}

// For a string element, "10" and "0x0A", which would be equal as integers, are different values.
TEST(TElement, IsEqual_StringValuesCompareAsText)
{
    TSub a(1, 0x2001);
    TSub b(1, 0x2001);
    a.SetDataType(0x09);
    b.SetDataType(0x09);
    a.ParameterValue = QStringLiteral("10");
    b.ParameterValue = QStringLiteral("0x0A");
    EXPECT_FALSE(a.IsEqual(b));
}

// Both share index 0x2001, yet an object and a sub-index do not compare equal.
TEST(TElement, IsEqual_ObjectAndSubIndexDiffer)
{
    TIndex object(0x2001, Dictionary::kManufacturerCategory);
    TSub sub(0, 0x2001);
    EXPECT_FALSE(object.IsEqual(sub));
}

// The upper limit "64" of a formula gives Size 16 and MaxValue 31, as in the table. Assign must
// carry both, while the copy keeps its own category and index number.
TEST(TElement, Assign_FormulaCarriesSizeFromItsLimit)
{
    TIndex formula(0x2600, 2);
    formula.SetDataType(Dictionary::kFormulaDataType);
    formula.SetHighLimit(QStringLiteral("64"));
    TIndex copy(0x2600, 1);
    copy.Assign(formula);
    EXPECT_EQ(copy.Size, 16);
    EXPECT_EQ(copy.MaxValue, 31);
    EXPECT_EQ(copy.Category, 1);
    EXPECT_EQ(copy.IndexNumber, 0x2600);
}

// AddSub appends in call order without sorting or removing duplicates, and each new sub takes the
// object's index as its parent.
TEST(TIndex, SubIndexList_KeepsOrderAndDuplicates)
{
    TIndex object(0x2100, 2);
    object.AddSub(5);
    object.AddSub(0);
    object.AddSub(5);
    ASSERT_EQ(object.SubCount(), 3);
    EXPECT_EQ(object.GetSub(0)->SubIndex, 5);
    EXPECT_EQ(object.GetSub(1)->SubIndex, 0);
    EXPECT_EQ(object.GetSub(2)->SubIndex, 5);
    EXPECT_EQ(object.GetSub(2)->ParentIndex, 0x2100);
    EXPECT_EQ(object.GetSub(2)->ElementKind, Dictionary::kSubIndexElement);
    object.ClearSubs();
    EXPECT_EQ(object.SubCount(), 0);
}

// PDOMapping starts at -1, not 0, so a fresh element is distinct from one whose mapping is set to
// 0.
TEST(TElement, NewElement_HasNoPdoMappingAndNothingElse)
{
    TIndex object(0x1000, 0);
    EXPECT_EQ(object.ElementKind, Dictionary::kObjectElement);
    EXPECT_EQ(object.PDOMapping, -1);
    EXPECT_EQ(object.Size, 0);
    EXPECT_FALSE(object.Changed);
    EXPECT_TRUE(object.Tokens.isEmpty());
    EXPECT_TRUE(object.ParameterValue.isEmpty());
}

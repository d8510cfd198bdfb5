#pragma once
// Codes of the object dictionary: data types (CiA 301, plus the two types of our
// devices' formulas), access types, how a value is held, and the object categories
// of a device file (CiA 306).

#include <QtGlobal>

#include <array>
#include <limits>

namespace Dictionary {

// How ParameterValue is read and sent
inline constexpr quint8 kRawKind = 0;     ///< hexadecimal text as the device sends it
inline constexpr quint8 kIntegerKind = 1; ///< any integer text
inline constexpr quint8 kStringKind = 2;  ///< the characters themselves

// The element kinds
inline constexpr quint8 kObjectElement = 0;
inline constexpr quint8 kSubIndexElement = 1;

/// The string whose value is kept as the hex digits themselves, not as characters.
inline constexpr quint8 kOctetStringDataType = 0x0A;

// Our devices' own data types
inline constexpr quint8 kArgTableDataType = 0xA0; ///< the argument table of the formulas
inline constexpr quint8 kFormulaDataType = 0xF0;  ///< a formula: two 16-bit tokens per sub-index

// Object categories, one list section of the file each
inline constexpr quint8 kMandatoryCategory = 0;
inline constexpr quint8 kOptionalCategory = 1;
inline constexpr quint8 kManufacturerCategory = 2;
inline constexpr int kCategoryCount = 3;
inline constexpr std::array<const char *, kCategoryCount> kCategorySections = {
    "MandatoryObjects", "OptionalObjects", "ManufacturerObjects"};

/// What a data type code fixes in an element. Codes not in the table are raw with size 0.
struct DataTypeInfo
{
    quint8 code;
    const char *name;
    qint64 typeMin;
    qint64 typeMax;
    quint16 size;
    quint8 valueKind;
};

// The limits are signed 64-bit values, so UNSIGNED64 ends at 2^63 - 1.
inline constexpr std::array<DataTypeInfo, 27> kDataTypes = {{
    {0x01, "BOOLEAN", 0, 1, 1, kIntegerKind},
    {0x02, "INTEGER8", -128, 127, 1, kIntegerKind},
    {0x03, "INTEGER16", -32768, 32767, 2, kIntegerKind},
    {0x04, "INTEGER32", -2147483648LL, 2147483647LL, 4, kIntegerKind},
    {0x05, "UNSIGNED8", 0, 255, 1, kIntegerKind},
    {0x06, "UNSIGNED16", 0, 65535, 2, kIntegerKind},
    {0x07, "UNSIGNED32", 0, 4294967295LL, 4, kIntegerKind},
    {0x08, "REAL32", 0, 0, 4, kRawKind},
    {0x09, "VISIBLE_STRING", 0, 0, 0, kStringKind},
    {0x0A, "OCTET_STRING", 0, 0, 0, kStringKind},
    {0x0B, "UNICODE_STRING", 0, 0, 0, kStringKind},
    {0x0C, "TIME_OF_DAY", 0, 0, 4, kRawKind},
    {0x0D, "TIME_DIFFERENCE", 0, 0, 4, kRawKind},
    {0x0F, "DOMAIN", 0, 0, 8, kRawKind},
    {0x10, "INTEGER24", -8388608, 8388607, 3, kIntegerKind},
    {0x11, "REAL64", 0, 0, 8, kRawKind},
    {0x12, "INTEGER40", -549755813888LL, 549755813887LL, 5, kIntegerKind},
    {0x13, "INTEGER48", -140737488355328LL, 140737488355327LL, 6, kIntegerKind},
    {0x14, "INTEGER56", -36028797018963968LL, 36028797018963967LL, 7, kIntegerKind},
    {0x15, "INTEGER64", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 8, kIntegerKind},
    {0x16, "UNSIGNED24", 0, 16777215, 3, kIntegerKind},
    {0x18, "UNSIGNED40", 0, 1099511627775LL, 5, kIntegerKind},
    {0x19, "UNSIGNED48", 0, 281474976710655LL, 6, kIntegerKind},
    {0x1A, "UNSIGNED56", 0, 72057594037927935LL, 7, kIntegerKind},
    {0x1B, "UNSIGNED64", 0, std::numeric_limits<qint64>::max(), 8, kIntegerKind},
    {kArgTableDataType, "argument table", 0, 0, 0, kRawKind},
    {kFormulaDataType, "formula", 0, 0, 0, kRawKind},
}};

inline constexpr DataTypeInfo kUnknownDataType = {0, "", 0, 0, 0, kRawKind};

constexpr const DataTypeInfo &dataTypeInfo(quint8 code)
{
    for (const DataTypeInfo &info : kDataTypes)
        if (info.code == code)
            return info;
    return kUnknownDataType;
}

/// Access type texts by code: 0 none, 1 ro, 2 wo, 3 rw, 4 rwr, 5 rww, 6 const.
inline constexpr std::array<const char *, 7> kAccessTypeTexts = {"", "ro", "wo", "rw", "rwr", "rww", "const"};

} // namespace Dictionary

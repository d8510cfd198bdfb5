/*
 * Gives dictionary elements their type data and limits, and turns limit and default texts into
 * numbers where the value kind is integer. SetDataType fills the type's range, size and value
 * kind, which the limit setters then read, so the data type must be set before the limits and the
 * lower limit before the default. Assign replays that order from a source element. IsEqual
 * compares integer values by number rather than by text.
 */
#include "dictionary/TElement.h"

#include "dictionary/DictionaryConstants.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <optional>

namespace {

// Empty when the text is no integer; every setter below then uses its fallback value.
std::optional<qint64> integerValue(const QString &text)
{
    return NumberText::parseInt64(text);
}

/// Integer texts of the same number are the same value; any other text compares as written.
bool sameIntegerText(const QString &a, const QString &b)
{
    // Equal texts match even when they are no number, so two identical non-integer values still
    // compare equal.
    if (a == b)
        return true;
    const auto left = integerValue(a);
    const auto right = integerValue(b);
    // Both texts must parse: "abc" never equals "10", even though "abc" has no number at all.
    return left && right && *left == *right;
}

} // namespace

TElement::TElement(quint8 elementKind)
    : ElementKind(elementKind)
{
}

TElement::~TElement() = default;

void TElement::SetDataType(quint8 code)
{
    const Dictionary::DataTypeInfo &info = Dictionary::dataTypeInfo(code);
    // Only the type data changes here: MinValue, MaxValue and the limit texts keep their old
    // values until the setters below run again.
    DataType = code;
    TypeMin = info.typeMin;
    TypeMax = info.typeMax;
    Size = info.size;
    ValueKind = info.valueKind;
}

void TElement::SetHighLimit(const QString &text)
{
    const auto value = integerValue(text);
    switch (ValueKind) {
    case Dictionary::kIntegerKind:
        // A text that is no integer falls back to TypeMax, and HighLimit is rewritten in decimal,
        // so the text as written is not kept.
        MaxValue = value.value_or(TypeMax);
        HighLimit = QString::number(MaxValue);
        return;
    case Dictionary::kStringKind:
        HighLimit = text;
        // A text that is no number gives Size 0 and MaxValue 0.
        Size = value ? quint16(*value) : 0;
        MaxValue = Size;
        return;
    default:
        HighLimit = text;
        // A formula's limit is its size in bytes: two bytes a token, two tokens a
        // sub-index. A negative size means nothing and changes nothing.
        if (DataType == Dictionary::kFormulaDataType && value && *value >= 0) {
            // Rounds up to whole sub-indices. For 10 bytes, 10 / 4 = 2 with remainder 2 gives 3
            // sub-indices, and MaxValue = 10 / 2 - 1 = 4, the position of the fifth and last
            // token.
            const qint64 subIndices = *value / 4 + (*value % 4 != 0 ? 1 : 0);
            Size = quint16(std::min<qint64>(subIndices, 0xFFFF));
            MaxValue = *value / 2 - 1;
        }
        return;
    }
}

void TElement::SetLowLimit(const QString &text)
{
    if (ValueKind == Dictionary::kIntegerKind) {
        MinValue = integerValue(text).value_or(TypeMin);
        LowLimit = QString::number(MinValue);
        return;
    }
    LowLimit = text;
}

void TElement::SetDefaultValue(const QString &text)
{
    if (ValueKind == Dictionary::kIntegerKind) {
        // Falls back to MinValue, so SetLowLimit must run before this.
        DefaultValue = QString::number(integerValue(text).value_or(MinValue));
        return;
    }
    DefaultValue = text;
}

QString TElement::AccessTypeToText(quint8 code)
{
    if (code >= Dictionary::kAccessTypeTexts.size())
        return {};
    return QString::fromLatin1(Dictionary::kAccessTypeTexts[code]);
}

quint8 TElement::TextToAccessType(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QString lower = text.toLower();
    // Starts at 1, so no text ever yields code 0, which stays the result for unknown text.
    for (std::size_t code = 1; code < Dictionary::kAccessTypeTexts.size(); ++code)
        if (lower == QLatin1String(Dictionary::kAccessTypeTexts[code]))
            return quint8(code);
    return 0;
}

QString TElement::DecimalText(const QString &text)
{
    const auto value = integerValue(text);
    return value ? QString::number(*value) : text;
}

QString TElement::FormatValue(const QString &text) const
{
    return ValueKind == Dictionary::kIntegerKind ? DecimalText(text) : text;
}

void TElement::Assign(const TElement &source)
{
    // The setters run in the reader's order: the limits need the data type, the
    // default needs the lower limit.
    Changed = source.Changed;
    Hidden = source.Hidden;
    Tokens = source.Tokens;
    ObjectType = source.ObjectType;
    SetDataType(source.DataType);
    AccessType = source.AccessType;
    PDOMapping = source.PDOMapping;
    ParameterName = source.ParameterName;
    SetHighLimit(source.HighLimit);
    SetLowLimit(source.LowLimit);
    SetDefaultValue(source.DefaultValue);
    ParameterValue = source.ParameterValue;
    Denotation = source.Denotation;
}

bool TElement::IsEqual(const TElement &other) const
{
    if (ElementKind != other.ElementKind || Changed != other.Changed || Hidden != other.Hidden
        || Tokens != other.Tokens || ObjectType != other.ObjectType || DataType != other.DataType
        || AccessType != other.AccessType || PDOMapping != other.PDOMapping
        || ParameterName != other.ParameterName || Denotation != other.Denotation)
        return false;
    // A device read gives "0x0A", an edit gives "10": for integers the number counts.
    const bool integers = ValueKind == Dictionary::kIntegerKind;
    // Only this element's ValueKind decides how all four value texts are compared.
    auto sameValue = [integers](const QString &a, const QString &b) {
        return integers ? sameIntegerText(a, b) : a == b;
    };
    return sameValue(HighLimit, other.HighLimit) && sameValue(LowLimit, other.LowLimit)
        && sameValue(DefaultValue, other.DefaultValue) && sameValue(ParameterValue, other.ParameterValue);
}

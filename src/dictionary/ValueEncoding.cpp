#include "dictionary/ValueEncoding.h"

#include "platform/Cp1251Codec.h"
#include "dictionary/DictionaryConstants.h"
#include "platform/NumberText.h"
#include "dictionary/TIndex.h"
#include "dictionary/TSub.h"

namespace ValueEncoding {

namespace {

QString quoted(const QString &text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

Result<QString> failure(const TElement &element, const QString &message)
{
    return Result<QString>::failure(message, elementPlace(element));
}

Result<QString> encodeInteger(const TElement &element)
{
    const std::optional<qint64> value = NumberText::parseInt64(element.ParameterValue);
    if (!value)
        return failure(element,
                       QStringLiteral("значение %1 не является целым числом").arg(quoted(element.ParameterValue)));
    const int size = element.Size;
    if (size < 1 || size > 8)
        return failure(element, QStringLiteral("размер %1 байт не подходит целому числу").arg(size));
    // A value that needs more than Size bytes would lose its high bytes on the way.
    if (size < 8) {
        const qint64 lowest = -(qint64(1) << (8 * size - 1));
        const qint64 highest = (qint64(1) << (8 * size)) - 1;
        if (*value < lowest || *value > highest)
            return failure(element, QStringLiteral("значение %1 не помещается в %2 байт")
                                        .arg(element.ParameterValue).arg(size));
    }
    const quint64 mask = size >= 8 ? ~quint64(0) : (quint64(1) << (8 * size)) - 1;
    return NumberText::hexText(quint64(size), 2) + NumberText::hexText(quint64(*value) & mask, 2 * size);
}

Result<QString> encodeString(const TElement &element)
{
    if (!Cp1251Codec::canEncode(element.ParameterValue))
        return failure(element, QStringLiteral("строка содержит символы вне кодировки Windows-1251"));
    const QByteArray bytes = Cp1251Codec::encode(element.ParameterValue);
    const Result<QString> length = lengthField(int(bytes.size()) + 1, element);
    if (!length)
        return length;
    return *length + QString::fromLatin1(bytes.toHex().toUpper()) + QStringLiteral("00");
}

Result<QString> encodeOctets(const TElement &element)
{
    const QString &digits = element.ParameterValue;
    if (!isHexText(digits) || digits.size() % 2 != 0)
        return failure(element, QStringLiteral("значение %1 должно состоять из пар шестнадцатеричных цифр")
                                    .arg(quoted(digits)));
    const Result<QString> length = lengthField(int(digits.size() / 2), element);
    if (!length)
        return length;
    return *length + digits.toUpper();
}

Result<QString> encodeRaw(const TElement &element)
{
    const QString &digits = element.ParameterValue;
    if (!isHexText(digits) || digits.size() != 2 * element.Size)
        return failure(element, QStringLiteral("значение %1 должно состоять из %2 шестнадцатеричных цифр")
                                    .arg(quoted(digits))
                                    .arg(2 * element.Size));
    const Result<QString> length = lengthField(element.Size, element);
    if (!length)
        return length;
    return *length + digits.toUpper();
}

/// Integer data of more than `size` bytes cut to its last `size` bytes, when the bytes
/// before them only widen the same number: 00, or FF before a negative signed number
/// ("002A" for UNSIGNED8 is 2A, "FFFE" for INTEGER8 is FE). Nothing when they change
/// it ("012A", "00FE" for INTEGER8): that number does not fit the type.
std::optional<QStringView> withoutPadding(QStringView data, int size, bool isSigned)
{
    const qsizetype digits = 2 * qsizetype(size);
    if (data.size() <= digits)
        return data;
    if (size < 1)
        return std::nullopt;
    const QStringView own = data.right(digits);
    const QChar fill = isSigned && NumberText::hexDigitValue(own.front()) >= 8 ? u'F' : u'0';
    for (const QChar c : data.left(data.size() - digits)) {
        if (c.toUpper() != fill)
            return std::nullopt;
    }
    return own;
}

bool decodeInteger(TElement &element, QStringView sent)
{
    if (sent.isEmpty() || !isHexText(sent))
        return false;
    // Some devices pad a value to more bytes than its type holds. Such data is read
    // at its own width and kept as its number at the type's width, exactly as the
    // same number sent in Size bytes, so a later write sends Size bytes again.
    const int size = element.Size;
    const bool isSigned = element.TypeMin < 0;
    const std::optional<QStringView> fitting = withoutPadding(sent, size, isSigned);
    if (!fitting)
        return false;
    const QStringView data = *fitting;
    if (!isSigned || size > 8 || data.size() != 2 * size) {
        element.ParameterValue = QStringLiteral("0x") + data.toString();
        return true;
    }
    const quint64 raw = data.toULongLong(nullptr, 16);
    const quint64 signBit = quint64(1) << (8 * size - 1);
    if (raw & signBit) {
        // Two's complement of Size bytes: FF in one byte is -1, FFFE in two is -2.
        const quint64 extended = size >= 8 ? raw : raw | ~((signBit << 1) - 1);
        element.ParameterValue = QString::number(qint64(extended));
    } else {
        element.ParameterValue = QStringLiteral("0x") + data.toString();
    }
    return true;
}

bool decodeString(TElement &element, QStringView data)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < data.size(); i += 2) {
        const QStringView pair = data.mid(i, 2);
        if (pair.size() != 2 || !isHexText(pair))
            return false;
        const char code = char(pair.toUInt(nullptr, 16));
        if (code == 0)
            break;
        bytes.append(code);
    }
    element.ParameterValue = Cp1251Codec::decode(bytes);
    return true;
}

bool decodeDigits(TElement &element, QStringView data)
{
    if (!isHexText(data) || data.size() % 2 != 0)
        return false;
    element.ParameterValue = data.toString();
    return true;
}

bool decodeRaw(TElement &element, QStringView data)
{
    // A raw value travels as exactly Size bytes both ways (REAL32 4, DOMAIN 8); a type
    // whose size is not known (0) keeps whatever the device sent.
    if (element.Size > 0 && data.size() != 2 * qsizetype(element.Size))
        return false;
    return decodeDigits(element, data);
}

} // namespace

QString elementPlace(const TElement &element)
{
    QString place;
    if (element.ElementKind == Dictionary::kSubIndexElement) {
        const auto &sub = static_cast<const TSub &>(element);
        place = QStringLiteral("Объект 0x%1, субиндекс %2")
                    .arg(NumberText::hexText(sub.ParentIndex, 4))
                    .arg(sub.SubIndex);
    } else {
        const auto &object = static_cast<const TIndex &>(element);
        place = QStringLiteral("Объект 0x%1").arg(NumberText::hexText(object.IndexNumber, 4));
    }
    if (!element.ParameterName.isEmpty())
        place += QLatin1Char(' ') + quoted(element.ParameterName);
    return place;
}

Result<QString> lengthField(int bytes, const TElement &element)
{
    if (bytes < 0 || bytes > kMaxDataBytes)
        return failure(element, QStringLiteral("длина %1 байт больше %2, которые может передать запрос")
                                    .arg(bytes)
                                    .arg(kMaxDataBytes));
    return NumberText::hexText(quint64(bytes), 2);
}

Result<QString> encode(const TElement &element)
{
    switch (element.ValueKind) {
    case Dictionary::kIntegerKind:
        return encodeInteger(element);
    case Dictionary::kStringKind:
        return element.DataType == Dictionary::kOctetStringDataType ? encodeOctets(element) : encodeString(element);
    default:
        return encodeRaw(element);
    }
}

bool decode(TElement &element, QStringView data)
{
    switch (element.ValueKind) {
    case Dictionary::kIntegerKind:
        return decodeInteger(element, data);
    case Dictionary::kStringKind:
        return element.DataType == Dictionary::kOctetStringDataType ? decodeDigits(element, data)
                                                                    : decodeString(element, data);
    default:
        return decodeRaw(element, data);
    }
}

bool isHexText(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

std::optional<uint> hexField(QStringView digits)
{
    if (digits.isEmpty() || !isHexText(digits))
        return std::nullopt;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    return ok ? std::optional<uint>(value) : std::nullopt;
}

} // namespace ValueEncoding

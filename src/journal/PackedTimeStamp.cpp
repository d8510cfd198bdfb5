/*
 * Reads a stamp's eight digits into a 32-bit value, splits that value into bit fields with range
 * fallbacks, and turns the fields into a device time.
 */
#include "journal/PackedTimeStamp.h"

#include "journal/JournalHex.h"

namespace PackedTimeStamp {

std::optional<quint32> value(QStringView text)
{
    if (text.size() < kDigits)
        return std::nullopt;
    quint32 result = 0;
    for (int i = 0; i < kDigits / 2; ++i) {
        const quint32 byte = JournalHex::value(text.mid(2 * i, 2)).value_or(0);
        // Pair i becomes byte i, so "AD37EA61" gives 0x61EA37AD.
        result |= byte << (8 * i);
    }
    return result;
}

Fields fields(quint32 value)
{
    // field(12, 4) shifts right by 12 and masks with 0xF. A month field of 0 then falls back to
    // 12.
    const auto field = [value](int firstBit, int bits) { return int((value >> firstBit) & ((1u << bits) - 1)); };
    const auto within = [](int v, int low, int high, int fallback) { return v >= low && v <= high ? v : fallback; };
    Fields f{};
    f.second = within(field(0, 6), 0, 59, 59);
    f.minute = within(field(6, 6), 0, 59, 59);
    f.month = within(field(12, 4), 1, 12, 12);
    f.hour = within(field(16, 5), 0, 23, 23);
    f.day = within(field(21, 5), 1, 31, 1);
    f.year = 2000 + within(field(26, 6), 0, 50, 0);
    return f;
}

DeviceTime decode(QStringView text)
{
    const std::optional<quint32> stamp = value(text);
    if (!stamp)
        return DeviceTime();
    const Fields f = fields(*stamp);
    // When fromFields gives nothing, a default DeviceTime is returned.
    return DeviceTime::fromFields(f.year, f.month, f.day, f.hour, f.minute, f.second).value_or(DeviceTime());
}

} // namespace PackedTimeStamp

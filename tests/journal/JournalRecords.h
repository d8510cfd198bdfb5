#pragma once
// Decoded journal records for the tests of the grids, the merge and the export,
// written in plain terms.

#include "journal/TLog.h"
#include "journal/TLogEvent.h"

#include <memory>

namespace JournalRecords {

inline DeviceTime at(int year, int month, int day, int hour, int minute, int second)
{
    return *DeviceTime::fromFields(year, month, day, hour, minute, second);
}

inline EventRef event(const QString &typeName, const QString &text)
{
    return std::make_shared<const TEvent>(typeName, text);
}

/// A valid record of the event at the time, naming the object.
inline TLogEvent *record(const DeviceTime &time, const EventRef &event, const QString &objectText,
                         bool invalid = false)
{
    return new TLogEvent(time, event, objectText, QStringLiteral("AD37EA61"), QStringLiteral("050000"),
                         QStringLiteral("2A"), invalid);
}

} // namespace JournalRecords

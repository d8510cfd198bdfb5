#pragma once
// One decoded journal record. A copy shares the event-table entry.

#include "journal/DeviceTime.h"
#include "journal/TEvent.h"

#include <QString>

class TLogEvent
{
public:
    TLogEvent(DeviceTime time, EventRef event, QString objectText, QString timeStampText, QString addressText,
              QString codeText, bool invalid)
        : Time(time), Event(std::move(event)), ObjectText(std::move(objectText)),
          TimeStampText(std::move(timeStampText)), AddressText(std::move(addressText)),
          CodeText(std::move(codeText)), Invalid(invalid)
    {
    }
    TLogEvent(const TLogEvent &) = default;
    TLogEvent &operator=(const TLogEvent &) = default;

    /// Null when the record carried no time that could be decoded.
    DeviceTime Time;
    /// Null when the code is not in the event-type table.
    EventRef Event;
    /// The device, zone, group or unit the record names; may be empty.
    QString ObjectText;
    /// The eight digits of the packed time stamp as received.
    QString TimeStampText;
    /// The address bytes as received: six digits in layout 1, four in layout 2.
    QString AddressText;
    /// The event code's two digits as received.
    QString CodeText;
    /// The record failed a validity rule; it is still kept and shown.
    bool Invalid;
};

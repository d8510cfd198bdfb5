#pragma once
// Builds devsim scenario lines for the event journals of a bus unit (layout 1) or
// a controller (layout 2) from a plain list of events, so that a test states the
// journal it expects in plain terms. The bytes are packed here from the device's
// formats, apart from the reader's decoders.
//
// Layout 1: header words in 4004.01-05 (fire) and 4004.06-0A (main); records and
// time stamps in the rings 4005-4008 (fire, 508 positions) and 4009-400A (main,
// 254 positions); slots without an event hold FFFFFFFF as an erased device does.
// Layout 2: 16-byte headers in 2501.03 (fire) and 2501.04 (main); records chosen
// through the selector 2623.01 and read from 2623.03, 16380 positions per journal.

#include <QList>
#include <QString>

#include <array>

namespace JournalScenario {

/// A moment as a device packs it. Nothing is checked, so a test can store a day
/// the calendar lacks (31 April) or a field beyond its range.
struct Stamp
{
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

/// Eight hex digits, least significant byte first.
QString packStamp(const Stamp &stamp);

/// One record of a bus unit: loop address, kind (0-3, 0xFD group, 0xFE zone), the
/// zone, group or output number, and the event code.
struct BusUnitEvent
{
    Stamp time;
    int address;
    int kind;
    int number;
    int code;
};

/// One record of a controller: unit number, sub-type, event code, event data
/// D1..D6, and whether the device spoilt its checksum.
struct ControllerEvent
{
    Stamp time;
    int unit;
    int subType;
    int code;
    std::array<int, 6> data;
    bool badChecksum = false;
};

/// Events oldest first; the oldest lands at firstPosition and each later one on the
/// next position, wrapping at the end of the ring and overwriting older events.
template<typename Event>
struct Journal
{
    QList<Event> events;
    int firstPosition = 1;
    /// The header's check word disagrees with its words.
    bool badCheck = false;

    /// The newest event's position, 0 for an empty journal.
    int newestPosition(int ringSize) const
    {
        return events.isEmpty() ? 0 : int((firstPosition - 1 + events.size() - 1) % ringSize) + 1;
    }
    /// The events a read of count records finds, newest first; a wrapped ring has
    /// lost its oldest, and a read never gets more than the ring kept.
    QList<Event> newestFirst(int ringSize, int count) const
    {
        QList<Event> result;
        for (qsizetype i = events.size() - 1; i >= 0 && result.size() < count && result.size() < ringSize; --i)
            result.append(events[i]);
        return result;
    }
};

inline constexpr int kBusUnitFireRing = 508;
inline constexpr int kBusUnitMainRing = 254;
inline constexpr int kControllerRing = 16380;

struct BusUnit
{
    /// controller.bus.node as devsim writes addresses.
    QString address = QStringLiteral("00.01.05");
    Journal<BusUnitEvent> fire;
    Journal<BusUnitEvent> main;
};

struct Controller
{
    QString address = QStringLiteral("05.00.00");
    Journal<ControllerEvent> fire;
    Journal<ControllerEvent> main;
};

/// Scenario lines holding both journals; "answer-time 0" comes first.
QString busUnitScenario(const BusUnit &unit);
QString controllerScenario(const Controller &controller);

/// The 32 digits a controller sends for the event.
QString controllerRecordData(const ControllerEvent &event);

} // namespace JournalScenario

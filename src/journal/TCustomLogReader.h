#pragma once
// What every journal layout reader does: read the header of each journal (its
// newest position and the time of its newest record) and read a number of records
// newest first, decoding each through the layout's event-type table. The table is
// loaded from EventsType<layout>.ini when the reader is made.

#include "journal/DeviceTime.h"
#include "journal/TEvent.h"
#include "containers/TmplMapVectorContainer.h"

#include <QString>

#include <memory>

class TLog;
namespace chronika {
class TDataTransfer;
}

/// Event-type table: code text ("0A") to entry; the first of two equal codes wins.
using EventTable = TmplMapVectorContainer<QString, TEvent>;

class TCustomLogReader
{
public:
    virtual ~TCustomLogReader() = default;
    TCustomLogReader(const TCustomLogReader &) = delete;
    TCustomLogReader &operator=(const TCustomLogReader &) = delete;

    /// The packed time stamp's eight digits; null when fewer arrived or they name
    /// no real date.
    virtual DeviceTime DecodeTime(const QString &text) const;
    /// Most records one fire-journal read may ask for.
    virtual quint16 GetFireCapacity() const = 0;
    virtual quint16 GetMainCapacity() const = 0;
    virtual quint16 GetRequestsPerEvent() const = 0;
    virtual quint16 GetFireHeaderRequests() const = 0;
    virtual quint16 GetMainHeaderRequests() const = 0;
    /// Newest position (0: empty journal) and the time of the newest record. False
    /// when the read failed or the header's check failed; the position is then
    /// still delivered when it was read.
    virtual bool ReadFireHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel) = 0;
    virtual bool ReadMainHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel) = 0;
    /// Appends up to count records to the log, newest first, from the newest
    /// position. False on failure or cancel; records appended before stay.
    virtual bool ReadFireEvents(TLog *log, quint16 position, const bool &cancel, quint16 count) = 0;
    virtual bool ReadMainEvents(TLog *log, quint16 position, const bool &cancel, quint16 count) = 0;

    /// Fills the table from an event-type file: sections Event_1, Event_2, ... up to
    /// the first missing number, keys ID (default "0"), Text (default the ID) and
    /// Type (default "Other"). A missing file leaves the table empty.
    void LoadEvents(const QString &fileName);
    /// The entry of the first code equal to the text (letter case matters), or null.
    EventRef FindEvent(const QString &code) const;

    /// Digits 0-9, a-f, A-F, most significant first; another character counts as 0.
    static int HexToInt(const QString &text);

    const int LayoutType;
    /// Shared with the records decoded through it, so it outlives the reader while
    /// a journal still shows them.
    std::shared_ptr<EventTable> Events;
    /// Belongs to the main window.
    chronika::TDataTransfer *const Transfer;

protected:
    TCustomLogReader(int layoutType, chronika::TDataTransfer *transfer, const QString &eventsFile);
};

#pragma once
// Journals of bus units. Each journal has five header words in 0x4004 and a ring
// of records in objects of 254 sub-indices: slot k of an object is the 4-byte
// record at sub-index 2k-1 and its time stamp at 2k. The fire ring (0x4005-0x4008)
// has 508 positions, the main ring (0x4009-0x400A) 254. The rings are read
// backwards from the newest position, all replies of a journal collected first.
//
// Record: A (loop address: below 128 a detector, above 128 an input/output unit),
// B (kind 0-3, 0xFD group, 0xFE zone), C (zone, group or output number), event code.

#include "journal/TCustomLogReader.h"
#include "journal/TLogEvent.h"

#include <QString>

#include <memory>

class TLogReaderType1 : public TCustomLogReader
{
public:
    TLogReaderType1(chronika::TDataTransfer *transfer, const QString &eventsFile);

    quint16 GetFireCapacity() const override;
    /// The main ring's 254 positions: asking for more would show events twice.
    quint16 GetMainCapacity() const override;
    quint16 GetRequestsPerEvent() const override;
    quint16 GetFireHeaderRequests() const override;
    quint16 GetMainHeaderRequests() const override;
    bool ReadFireHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel) override;
    bool ReadMainHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel) override;
    bool ReadFireEvents(TLog *log, quint16 position, const bool &cancel, quint16 count) override;
    /// Reads at most the 254 events the main ring holds.
    bool ReadMainEvents(TLog *log, quint16 position, const bool &cancel, quint16 count) override;

    /// One record from its data digits (a byte missing from short data counts as
    /// "FF") and the time stamp read before it.
    virtual std::unique_ptr<TLogEvent> DecodeRecord(const QString &data, const QString &timeStampText,
                                                    DeviceTime time) const;
    /// "Зона 3", " Изв. 5", " БВВ  130 - 2", ... padded with blanks to 55
    /// characters, then "(" b1 ";" b2 ";" b3 ")".
    virtual QString GetObjectText(const QString &b1, const QString &b2, const QString &b3) const;

    struct Slot
    {
        quint16 object;
        quint8 subIndex; ///< of the time stamp; the record is one below
    };
    /// Where ring position p (1-based) keeps its time stamp; position 0 maps to
    /// sub-index 254 of the first object.
    static Slot PositionToSlot(quint16 position, quint16 firstObject);

private:
    struct Ring
    {
        quint8 headerFirstSub;
        quint16 first;
        quint16 last;
        int size;
    };
    bool ReadHeader(const Ring &ring, quint16 &position, DeviceTime &lastTime, const bool &cancel);
    bool ReadEvents(const Ring &ring, TLog *log, quint16 position, const bool &cancel, int count);
    bool fail();
};

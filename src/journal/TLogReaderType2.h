#pragma once
// Journals of controllers. Each journal has a 16-byte header in 0x2501 (sub-index
// 3 fire, 4 main) and a ring of 16380 records of 16 bytes. A record is chosen by
// writing the selector 0x2623.01 ("001010", the journal number, the position) and
// then read from 0x2623.03, one at a time.
//
// Record bytes: 1 unused, 2 unit number A, 3 loop-unit sub-type B, 4 event code,
// 5-10 event data D1..D6 (D1 loop address, D2 device kind, D3 number, D4 event
// class), 11-14 packed time stamp, 15-16 checksum (sum of bytes 1-14, low byte first).

#include "journal/TCustomLogReader.h"
#include "journal/TLogEvent.h"

#include <QString>

#include <memory>

class TLogReaderType2 : public TCustomLogReader
{
public:
    TLogReaderType2(chronika::TDataTransfer *transfer, const QString &eventsFile);

    quint16 GetFireCapacity() const override;
    quint16 GetMainCapacity() const override;
    quint16 GetRequestsPerEvent() const override;
    quint16 GetFireHeaderRequests() const override;
    quint16 GetMainHeaderRequests() const override;
    bool ReadFireHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel) override;
    bool ReadMainHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel) override;
    bool ReadFireEvents(TLog *log, quint16 position, const bool &cancel, quint16 count) override;
    bool ReadMainEvents(TLog *log, quint16 position, const bool &cancel, quint16 count) override;

    /// One record from its 32 data digits; parts missing from short data take the
    /// fillers "FF", "FFFFFFFFFFFF", "FFFFFFFF", "FFFF" and the record is invalid.
    virtual std::unique_ptr<TLogEvent> DecodeRecord(const QString &data) const;
    /// "БША:5 ...", "АСК 17-...", "ИТ:30;..." from the unit number and the event
    /// data; empty for unit 0 and units above 68.
    virtual QString GetObjectText(const QString &b2, const QString &b3, const QString &code,
                                  const QString &eventData) const;

    /// "001010" + journal number (2 digits) + position (4 digits, most significant first).
    static QString SelectRecordData(quint8 journal, quint16 position);
    /// Sum modulo 65536 of the text's little-endian 16-bit words; 0 when not hex.
    static quint16 HeaderChecksum(const QString &hexText);
    /// Sum modulo 65536 of the text's bytes; 0 when not hex.
    static quint16 RecordChecksum(const QString &hexText);
    /// The text of a loop unit's event class D4, padded to 55 characters, then
    /// "(" + the spaced event data + ")".
    static QString LoopEventText(const QString &spacedData, const QString &code, int unit);
    /// The same for the controller's own events.
    static QString ControllerEventText(const QString &spacedData);

private:
    bool ReadHeader(quint8 headerSub, quint8 journal, quint16 &position, DeviceTime &lastTime, const bool &cancel);
    bool ReadEvents(TLog *log, quint16 position, const bool &cancel, quint16 count, quint8 journal);
    /// Selects the record and reads it; its data or nothing.
    bool readRecord(quint8 journal, quint16 position, const bool &cancel, QString &data);
    bool fail();
};

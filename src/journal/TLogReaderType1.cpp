/*
 * Reads layout-1 journals over the transfer link. A header read fetches the header words, checks
 * them through JournalHeader to get the newest ring position, then reads that position's time
 * stamp. An events read builds one request list that walks the ring backwards from that position
 * and sends it as a single batch. It then decodes the replies as time stamp and record pairs,
 * naming the object through DeviceKinds and the event through the type table.
 */
#include "journal/TLogReaderType1.h"

#include "journal/DeviceKinds.h"
#include "journal/JournalHeader.h"
#include "journal/JournalObjects.h"
#include "journal/TDataTransfer.h"
#include "journal/TLog.h"

#include <algorithm>

using namespace JournalObjects;

namespace {

constexpr quint16 kFireCapacity = 500;
constexpr int kRecordDigits = 8;
constexpr int kGroupKind = 0xFD;
constexpr int kZoneKind = 0xFE;
constexpr int kFirstIoAddress = 129;

} // namespace

TLogReaderType1::TLogReaderType1(chronika::TDataTransfer *transfer, const QString &eventsFile)
    : TCustomLogReader(1, transfer, eventsFile)
{
}

quint16 TLogReaderType1::GetFireCapacity() const
{
    return kFireCapacity;
}

quint16 TLogReaderType1::GetMainCapacity() const
{
    return kType1MainRingSize;
}

quint16 TLogReaderType1::GetRequestsPerEvent() const
{
    return 2;
}

quint16 TLogReaderType1::GetFireHeaderRequests() const
{
    return kType1HeaderWords + 1;
}

quint16 TLogReaderType1::GetMainHeaderRequests() const
{
    return kType1HeaderWords + 1;
}

bool TLogReaderType1::ReadFireHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel)
{
    return ReadHeader({kType1FireHeaderFirst, kType1FireRingFirst, kType1FireRingLast, kType1FireRingSize}, position,
                      lastTime, cancel);
}

bool TLogReaderType1::ReadMainHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel)
{
    return ReadHeader({kType1MainHeaderFirst, kType1MainRingFirst, kType1MainRingLast, kType1MainRingSize}, position,
                      lastTime, cancel);
}

bool TLogReaderType1::ReadFireEvents(TLog *log, quint16 position, const bool &cancel, quint16 count)
{
    return ReadEvents({kType1FireHeaderFirst, kType1FireRingFirst, kType1FireRingLast, kType1FireRingSize}, log,
                      position, cancel, std::min<int>(count, GetFireCapacity()));
}

bool TLogReaderType1::ReadMainEvents(TLog *log, quint16 position, const bool &cancel, quint16 count)
{
    return ReadEvents({kType1MainHeaderFirst, kType1MainRingFirst, kType1MainRingLast, kType1MainRingSize}, log,
                      position, cancel, std::min<int>(count, GetMainCapacity()));
}

bool TLogReaderType1::fail()
{
    Transfer->CloseLink();
    return false;
}

bool TLogReaderType1::ReadHeader(const Ring &ring, quint16 &position, DeviceTime &lastTime, const bool &cancel)
{
    position = 0;
    lastTime = DeviceTime();
    const quint8 lastSub = quint8(ring.headerFirstSub + kType1HeaderWords - 1);
    QStringList requests;
    QStringList replies;
    for (int sub = ring.headerFirstSub; sub <= lastSub; ++sub)
        Transfer->AddReadRequest(kType1Header, quint8(sub), requests, 2);
    if (!Transfer->SendAndCollect(requests, replies, cancel) || cancel)
        return fail();
    // Only an unreadable header stops the read here. A header that fails its check still delivers
    // its position and time, and the read returns false at the end.
    const JournalHeader::Check check = JournalHeader::checkType1(replies, ring.headerFirstSub, lastSub, position);
    if (check == JournalHeader::Check::Unreadable)
        return fail();
    // A position beyond the ring would name objects of the other journal or none.
    if (position > ring.size)
        return fail();

    // E.g. position 1 maps to the first object's sub-index 2, which holds its time stamp; the
    // record is at sub-index 1.
    const Slot slot = PositionToSlot(position, ring.first);
    requests.clear();
    Transfer->AddReadRequest(slot.object, slot.subIndex, requests, 4);
    if (!Transfer->SendAndCollect(requests, replies, cancel) || cancel || replies.size() != 1)
        return fail();
    quint16 index = 0;
    quint8 subIndex = 0;
    quint8 length = 0;
    QString data;
    if (!chronika::TDataTransfer::ParseReply(replies.first(), index, subIndex, length, data))
        return fail();
    // A stamp that came short leaves the newest time unknown; the position read
    // from the words stands.
    lastTime = DecodeTime(data);
    Transfer->CloseLink();
    return check == JournalHeader::Check::Passed;
}

bool TLogReaderType1::ReadEvents(const Ring &ring, TLog *log, quint16 position, const bool &cancel, int count)
{
    if (position == 0)
        return true;
    if (position > ring.size)
        return false;
    // Newest first: time stamp, record, time stamp, record, ... stepping back over
    // the objects of the ring and from its first object to its last.
    QStringList requests;
    Slot slot = PositionToSlot(position, ring.first);
    // Each event takes two requests, time stamp then record, capped at kType1MaxRequests; e.g.
    // count 500 asks for 1000 requests unless that cap is lower.
    for (int i = 0; i < std::min(2 * count, kType1MaxRequests); ++i) {
        Transfer->AddReadRequest(slot.object, slot.subIndex, requests, 4);
        // After sub-index 2 (slot 1's time stamp) the walk reads sub-index 1 (its record). Below
        // that it moves to the last sub-index of the previous object, and from the ring's first
        // object it wraps to the ring's last.
        if (slot.subIndex <= 1) {
            slot.subIndex = kType1LastSubIndex;
            slot.object = slot.object == ring.first ? ring.last : quint16(slot.object - 1);
        } else {
            --slot.subIndex;
        }
    }
    QStringList replies;
    // A cancel makes send return false, so the read fails and none of the replies gathered so far
    // are decoded.
    if (!Transfer->SendAndCollect(requests, replies, cancel))
        return fail();

    QString timeStampText;
    DeviceTime time;
    for (const QString &reply : replies) {
        quint16 index = 0;
        quint8 subIndex = 0;
        quint8 length = 0;
        QString data;
        if (!chronika::TDataTransfer::ParseReply(reply, index, subIndex, length, data))
            return fail();
        // An odd sub-index marks a record and an even one a time stamp. Because the walk reads
        // each stamp just before its record, every record is decoded with its own stamp.
        if (subIndex % 2 == 1) {
            log->Add(DecodeRecord(data, timeStampText, time).release());
        } else {
            timeStampText = data;
            time = DecodeTime(data);
        }
    }
    Transfer->CloseLink();
    return true;
}

TLogReaderType1::Slot TLogReaderType1::PositionToSlot(quint16 position, quint16 firstObject)
{
    if (position == 0)
        return {firstObject, kType1LastSubIndex};
    // With 127 slots per object, position 128 gives object first + 1, slot 0, time stamp at
    // sub-index 2, and position 127 gives the first object's sub-index 254.
    const int slot = (position - 1) % kType1SlotsPerObject;
    return {quint16(firstObject + (position - 1) / kType1SlotsPerObject), quint8(2 * slot + 2)};
}

std::unique_ptr<TLogEvent> TLogReaderType1::DecodeRecord(const QString &data, const QString &timeStampText,
                                                         DeviceTime time) const
{
    const qsizetype length = data.size();
    const auto byteAt = [&](int digit) {
        // Missing bytes become "FF" rather than empty, so the hex decoding still sees two digits;
        // the short length alone marks the record invalid.
        return length >= digit + 2 ? data.mid(digit, 2) : QStringLiteral("FF");
    };
    const QString b1 = byteAt(0);
    const QString b2 = byteAt(2);
    const QString b3 = byteAt(4);
    const QString code = byteAt(6);
    const QString objectText = GetObjectText(b1, b2, b3);
    EventRef event = FindEvent(code);
    const bool invalid = length < kRecordDigits || !event || time.isNull() || objectText.isEmpty();
    return std::make_unique<TLogEvent>(time, std::move(event), objectText, timeStampText, b1 + b2 + b3, code,
                                       invalid);
}

QString TLogReaderType1::GetObjectText(const QString &b1, const QString &b2, const QString &b3) const
{
    const int address = HexToInt(b1);
    const int kind = HexToInt(b2);
    const int number = HexToInt(b3);
    QString description;
    // The zone and group kinds are tested before the address. Detector texts apply only below
    // address 128 and input/output texts only from 129, so address 128 gets no description.
    if (kind == kZoneKind)
        description = QStringLiteral("Зона ") + QString::number(number);
    else if (kind == kGroupKind)
        description = QStringLiteral("Группа ") + QString::number(number);
    else if (address < 128 && !DeviceKinds::detectorText(kind).isNull())
        description = DeviceKinds::detectorText(kind) + QString::number(address);
    else if (address >= kFirstIoAddress && !DeviceKinds::ioUnitText(kind).isNull())
        description = DeviceKinds::ioUnitText(kind) + QString::number(address) + QStringLiteral(" - ")
                      + QString::number(number);
    // The raw bytes, joined by semicolons, go to DeviceKinds::withRawPart together with the
    // description, which is empty when no kind matched.
    return DeviceKinds::withRawPart(description, b1 + QLatin1Char(';') + b2 + QLatin1Char(';') + b3);
}

/*
 * Reads and decodes the fire and main journals of layout 2 over TDataTransfer. A header read gives
 * the newest record's position, and that record's time comes from a second read. Each record is
 * fetched on its own: the selector is written first and the record is read after it, always in
 * that order. Then DecodeRecord splits the 32 hex digits into unit, sub-type, code, six data
 * bytes, time stamp and checksum. GetObjectText uses LoopEventText or ControllerEventText, which
 * look up event class D4 in the two tables. Every failure path goes through fail, which closes the
 * link.
 */
#include "journal/TLogReaderType2.h"

#include "journal/DeviceKinds.h"
#include "journal/JournalHeader.h"
#include "journal/JournalHex.h"
#include "journal/JournalObjects.h"
#include "journal/TDataTransfer.h"
#include "journal/TLog.h"

#include <QStringList>

#include <algorithm>
#include <array>

using namespace JournalObjects;

namespace {

// A record is 16 bytes, written as two hex digits each. Shorter data is padded by DecodeRecord and
// marked invalid.
constexpr int kRecordDigits = 32;
// The highest unit number that gets an object text. Above it GetObjectText returns empty, which
// makes the record invalid.
constexpr int kLastUnit = 68;
// The unit whose events are the controller's own. deviceText also blanks the kind text for this
// unit and every unit above it.
constexpr int kControllerUnit = 17;

// Shown for an event class past the end of its table.
const QString kUndefined = QStringLiteral("неопределено");

// Event classes (D4) of loop units; class 0 is the device text.
const char16_t *const kLoopTexts[] = {
    u"Связь в ШС",
    u"Питание БША",
    u"ВХОД ШС БША",
    u"ВЫХОД ШС БША",
    u"ИЗМЕРЕНИЕ БША",
    u"КОНФИГУРАЦИЯ БША",
    u"ШЛЕЙФА",
    u"ДВОЙНОЙ АДРЕС БША",
    u"РЕЗЕРВНОЕ ПИТАНИЕ БША",
    u"ИЗВЕЩАТЕЛЯ в ШС",
    u"БВВ в ШС",
    u"ДВОЙНОЙ АДРЕС ИЗВЕЩАТЕЛЕЙ в ШС",
    u"ДВОЙНОЙ АДРЕС БВВ в ШС",
    u"ОСНОВНОГО ПИТАНИЯ У БВВ в ШС",
    u"РЕЗЕРВНОГО ПИТАНИЯ У БВВ в ШС",
    u"Связь извещателя",
    u"Питание извещателя",
    u"ВХОД Х3 ШС извещателя",
    u"ВЫХОД Х4 ШС извещателя",
    u"ИЗМЕРЕНИЕ извещателя",
    u"КОНФИГУРАЦИЯ извещателя",
    u"ВНЕШНЯЯ извещателя",
    u"ШЛЕЙФА у извещателя",
    u"Связь БВВ",
    u"Питание БВВ",
    u"ВХОД  ШС БВВ",
    u"ВЫХОД  ШС БВВ",
    u"ИЗМЕРЕНИЕ БВВ",
    u"КОНФИГУРАЦИЯ БВВ",
    u"ВНЕШНЯЯ БВВ",
    u"ШЛЕЙФА у БВВ",
};

// Event classes (D4) of the controller's own events from 1 on; class 0 shows D1.
// Three of them name a user (D2) and an access level (D1).
struct ControllerText
{
    // Shown when D4 equals the entry's index plus one.
    const char16_t *text;
    // When true, ControllerEventText appends D2, " уровень " and D1 to the text.
    bool namesUser;
};
// Indexed by event class minus one. A class past the last entry gives kUndefined.
const ControllerText kControllerTexts[] = {
    {u"Ключ ЗВУК(вход БВС)", false},
    {u"Ключ Свет(вход БВС)", false},
    {u"Извещатель(вход БВС)", false},
    {u"Оповещатель(вход БВС)", false},
    {u"ПЦН(вход БВС)", false},
    {u"ПТ(вход БВС)", false},
    {u"Внешний ИП(вход БВС)", false},
    {u"Установки системы не верны", false},
    {u"Выход из меню по таймеру пользователя ", true},
    {u"Вход Пользователя", true},
    {u"Неверный пароль", false},
    {u"Выход пользователя", true},
    {u"Очистка журнала", false},
    {u"Ошибка журнала", false},
    {u"АСК - ПОЖАР", false},
    {u"АСК - ВНИМАНИЕ", false},
    {u"АСК - НЕИСПРАВНОСТЬ", false},
    {u"Основного источника", false},
    {u"Резервного источника", false},
    {u"НОРМА", false},
    {u"Кл. ПОЖАР", false},
    {u"Кл. НЕИСПРАВНОСТЬ", false},
    {u"Кл. ЗВУК", false},
    {u"Кл. СВЕТ", false},
    {u"Кл. РЕЛЕ1", false},
    {u"Кл. РЕЛЕ2", false},
    {u"Кл. РЕЛЕ3", false},
    {u"Кл. ОХРАНА", false},
    {u"Коммуникатор", false},
};

/// "0A0003000000" -> "0A 00 03 00 00 00": a blank before every second digit from the end.
QString spaced(const QString &digits)
{
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counting from the end keeps the last two digits paired even for odd lengths: "ABCDE"
        // gives "A BC DE", so a lone leading digit becomes its own group.
        if (i > 0 && (digits.size() - i) % 2 == 0)
            result += QLatin1Char(' ');
        result += digits[i];
    }
    return result;
}

/// D1..D6 of the spaced event data; a missing group counts as 0.
std::array<int, 6> eventValues(const QString &spacedData)
{
    // The array is zero-initialised, so a short text leaves the trailing D values at 0.
    std::array<int, 6> values{};
    // Skipping empty parts means runs of blanks never produce empty groups that would shift
    // D1..D6.
    const QStringList groups = spacedData.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Groups past the sixth are ignored.
    for (qsizetype i = 0; i < groups.size() && i < 6; ++i)
        values[std::size_t(i)] = TCustomLogReader::HexToInt(groups[i]);
    return values;
}

/// Events of these codes name a detector by address alone, without its kind or number.
bool namesAddressOnly(int code)
{
    return (code >= 0x0A && code <= 0x15) || code == 0x20 || (code >= 0x8A && code <= 0x95) || code == 0xA0;
}

// Builds "kind + address", then " № number" when a number is present. Example: address 5 with a
// kind that has no detector text, number 3, a code that is not address-only and unit 4 gives six
// blanks, then "5 № 3".
QString deviceText(const std::array<int, 6> &d, int code, int unit)
{
    const int address = d[0];
    const int kind = d[1];
    const int number = d[2];
    // Six blanks stand in for an unknown kind. An address of exactly 128 always keeps them.
    QString kindText(6, QLatin1Char(' '));
    if (address < 128) {
        if (!DeviceKinds::detectorText(kind).isNull())
            kindText = DeviceKinds::detectorText(kind);
        // A single blank replaces the kind and also stops the number from being added below.
        if (namesAddressOnly(code))
            kindText = QStringLiteral(" ");
    }
    // Addresses 129..227 take the I/O unit text when the kind is known.
    if (address > 128 && address < 228 && !DeviceKinds::ioUnitText(kind).isNull())
        kindText = DeviceKinds::ioUnitText(kind);
    // Units at or above the controller unit always get two blanks, whatever the address.
    if (unit >= kControllerUnit)
        kindText = QStringLiteral("  ");
    // Address 0 gives no address text, but a non-zero number is still appended.
    QString text = address != 0 ? kindText + QString::number(address) : QString();
    if (number != 0 && kindText != QLatin1String(" "))
        text += QStringLiteral(" № ") + QString::number(number);
    return text;
}

} // namespace

// Passes layout number 2 and the events file to the base reader.
TLogReaderType2::TLogReaderType2(chronika::TDataTransfer *transfer, const QString &eventsFile)
    : TCustomLogReader(2, transfer, eventsFile)
{
}

// Both journals use the same ring size.
quint16 TLogReaderType2::GetFireCapacity() const
{
    return kType2RingSize;
}

quint16 TLogReaderType2::GetMainCapacity() const
{
    return kType2RingSize;
}

// readRecord sends one selector write and one record read for each event.
quint16 TLogReaderType2::GetRequestsPerEvent() const
{
    return 2;
}

// One header read plus the two requests of readRecord for the newest record.
quint16 TLogReaderType2::GetFireHeaderRequests() const
{
    return 3;
}

quint16 TLogReaderType2::GetMainHeaderRequests() const
{
    return 3;
}

bool TLogReaderType2::ReadFireHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel)
{
    // Both header readers share ReadHeader and differ only in header sub-index and journal number.
    return ReadHeader(kType2FireHeaderSub, kType2FireJournal, position, lastTime, cancel);
}

bool TLogReaderType2::ReadMainHeader(quint16 &position, DeviceTime &lastTime, const bool &cancel)
{
    return ReadHeader(kType2MainHeaderSub, kType2MainJournal, position, lastTime, cancel);
}

bool TLogReaderType2::ReadFireEvents(TLog *log, quint16 position, const bool &cancel, quint16 count)
{
    // Both event readers share ReadEvents and differ only in the journal number.
    return ReadEvents(log, position, cancel, count, kType2FireJournal);
}

bool TLogReaderType2::ReadMainEvents(TLog *log, quint16 position, const bool &cancel, quint16 count)
{
    return ReadEvents(log, position, cancel, count, kType2MainJournal);
}

// Lets failure paths close the link and return false in a single statement.
bool TLogReaderType2::fail()
{
    Transfer->CloseLink();
    return false;
}

// Does not close the link on failure; its callers do that through fail.
bool TLogReaderType2::readRecord(quint8 journal, quint16 position, const bool &cancel, QString &data)
{
    QStringList requests;
    Transfer->AddWriteRequest(kType2Record, kType2SelectorSub, requests, SelectRecordData(journal, position),
                              kType2SelectorLength);
    // Cancel is checked after the write, so a cancel between the two steps stops before the read.
    if (!Transfer->SendRequests(requests, cancel) || cancel)
        return false;
    requests.clear();
    Transfer->AddReadRequest(kType2Record, kType2RecordSub, requests, kType2RecordBytes);
    QStringList replies;
    // Exactly one reply is expected, since one read request was queued.
    if (!Transfer->SendAndCollect(requests, replies, cancel) || replies.size() != 1)
        return false;
    quint16 index = 0;
    quint8 subIndex = 0;
    quint8 length = 0;
    // Only the data part of the reply is used; index, sub-index and length are discarded.
    return chronika::TDataTransfer::ParseReply(replies.first(), index, subIndex, length, data);
}

bool TLogReaderType2::ReadHeader(quint8 headerSub, quint8 journal, quint16 &position, DeviceTime &lastTime,
                                 const bool &cancel)
{
    // Outputs are reset first, so every failure leaves position 0 and a null time.
    position = 0;
    lastTime = DeviceTime();
    QStringList requests;
    QStringList replies;
    Transfer->AddReadRequest(kType2Header, headerSub, requests, kType2RecordBytes);
    if (!Transfer->SendAndCollect(requests, replies, cancel) || cancel || replies.size() != 1)
        return fail();
    quint16 index = 0;
    quint8 subIndex = 0;
    quint8 length = 0;
    QString data;
    if (!chronika::TDataTransfer::ParseReply(replies.first(), index, subIndex, length, data))
        return fail();
    // checkType2 fills in position. An unreadable header, or a position beyond the ring, stops
    // here.
    const JournalHeader::Check check = JournalHeader::checkType2(data, position);
    if (check == JournalHeader::Check::Unreadable || position > kType2RingSize)
        return fail();

    // An empty journal still selects position 0 for its newest record.
    QString record;
    // Position 0 is read like any other, so the time comes from whatever that slot holds.
    if (!readRecord(journal, position, cancel, record))
        return fail();
    // The time is taken even when the decoded record is marked invalid.
    lastTime = DecodeRecord(record)->Time;
    Transfer->CloseLink();
    // Any result other than Passed still delivers position and time, but returns false.
    return check == JournalHeader::Check::Passed;
}

// Reads newest first, walking backward from position and wrapping around the ring.
bool TLogReaderType2::ReadEvents(TLog *log, quint16 position, const bool &cancel, quint16 count, quint8 journal)
{
    // Position 0 means an empty journal. Nothing is read and the link is left untouched.
    if (position == 0)
        return true;
    if (position > kType2RingSize)
        return false;
    // At most one full ring is read, whatever count asks for.
    const int records = std::min<int>(count, kType2RingSize);
    for (int i = 0; i < records; ++i) {
        QString data;
        if (!readRecord(journal, position, cancel, data))
            return fail();
        // The log takes ownership of the released event. Invalid records are added too.
        log->Add(DecodeRecord(data).release());
        // Positions run 1..ring size. Example: start 2, count 3 reads 2, 1, then the ring's last
        // slot.
        position = position < 2 ? quint16(kType2RingSize) : quint16(position - 1);
    }
    Transfer->CloseLink();
    return true;
}

std::unique_ptr<TLogEvent> TLogReaderType2::DecodeRecord(const QString &data) const
{
    const qsizetype length = data.size();
    const auto part = [&](int firstDigit, int digits) {
        // A part beyond the data becomes F digits. Example: with 24 digits, part(20, 8) needs 28
        // digits and yields "FFFFFFFF".
        return length >= firstDigit + digits ? data.mid(firstDigit, digits) : QString(digits, QLatin1Char('F'));
    };
    // Digits 0-1 (the unused first byte) are skipped; unit, sub-type and code follow.
    const QString b2 = part(2, 2);
    const QString b3 = part(4, 2);
    const QString code = part(6, 2);
    const QString eventData = part(8, 12);
    const QString timeStampText = part(20, 8);
    const QString checksumText = part(28, 4);

    const QString objectText = GetObjectText(b2, b3, code, eventData);
    EventRef event = FindEvent(code);
    const DeviceTime time = DecodeTime(timeStampText);
    // Replies carry hex digits only; a checksum that is not hex cannot match.
    const auto stored = JournalHex::wordLittleEndian(checksumText);
    // Each failed check marks the event invalid but still returns it. The checksum covers the
    // first 28 digits, that is bytes 1-14.
    const bool invalid = length < kRecordDigits || !event || time.isNull() || objectText.isEmpty() || !stored
                         || RecordChecksum(data.left(28)) != *stored;
    return std::make_unique<TLogEvent>(time, std::move(event), objectText, timeStampText, b2 + b3, code, invalid);
}

QString TLogReaderType2::GetObjectText(const QString &b2, const QString &b3, const QString &code,
                                       const QString &eventData) const
{
    // Example: b2 "05", b3 "02" gives "БША:5 тип:2;" followed by the loop event text. Sub-type 1
    // drops the type part.
    const int unit = HexToInt(b2);
    const int subType = HexToInt(b3);
    const QString data = spaced(eventData);
    const QString number = QString::number(unit);
    if (unit >= 1 && unit <= 16) {
        if (subType == 1)
            return QStringLiteral("БША:") + number + QLatin1Char(' ') + LoopEventText(data, code, unit);
        return QStringLiteral("БША:") + number + QStringLiteral(" тип:") + QString::number(subType)
               + QLatin1Char(';') + LoopEventText(data, code, unit);
    }
    if (unit == kControllerUnit)
        return QStringLiteral("АСК ") + number + QLatin1Char('-') + ControllerEventText(data);
    if (unit == 18 || unit == 19)
        return QStringLiteral("Выносной АСК:") + number + QLatin1Char(';') + LoopEventText(data, code, unit);
    if (unit == 20 || unit == 21)
        return QStringLiteral("АСКПТ:") + number + QLatin1Char(';') + LoopEventText(data, code, unit);
    if (unit >= 22 && unit <= 38)
        return QStringLiteral("ИТ:") + number + QLatin1Char(';') + LoopEventText(data, code, unit);
    if (unit >= 39 && unit <= kLastUnit)
        return QStringLiteral("БКИ:") + number + QLatin1Char(';') + LoopEventText(data, code, unit);
    // Unit 0 and units past kLastUnit fall through to empty, which DecodeRecord treats as invalid.
    return {};
}

QString TLogReaderType2::SelectRecordData(quint8 journal, quint16 position)
{
    return QStringLiteral("001010") + JournalHex::text(journal, 2) + JournalHex::text(position, 4);
}

quint16 TLogReaderType2::HeaderChecksum(const QString &hexText)
{
    // Delegates to the shared layout-2 header checksum.
    return JournalHeader::type2Checksum(hexText);
}

quint16 TLogReaderType2::RecordChecksum(const QString &hexText)
{
    // An odd digit count cannot form whole bytes and gives 0.
    if (hexText.size() % 2 != 0)
        return 0;
    quint32 sum = 0;
    for (qsizetype i = 0; i < hexText.size(); i += 2) {
        const auto byte = JournalHex::value(QStringView(hexText).mid(i, 2));
        // A non-hex pair gives 0, the same as a genuine zero sum.
        if (!byte)
            return 0;
        // The 32-bit sum is cut to its low 16 bits. Example: "0102FF" sums 1+2+255 = 258, which is
        // 0x0102.
        sum += *byte;
    }
    return quint16(sum);
}

QString TLogReaderType2::LoopEventText(const QString &spacedData, const QString &code, int unit)
{
    const std::array<int, 6> d = eventValues(spacedData);
    // D4 selects the text. Class 0 describes the device from D1..D3.
    const int eventClass = d[3];
    QString text;
    if (eventClass == 0)
        text = deviceText(d, HexToInt(code), unit);
    else if (eventClass <= int(std::size(kLoopTexts)))
        text = QString::fromUtf16(kLoopTexts[eventClass - 1]);
    else
        text = kUndefined;
    // withRawPart adds the raw spaced data to the class text.
    return DeviceKinds::withRawPart(text, spacedData);
}

QString TLogReaderType2::ControllerEventText(const QString &spacedData)
{
    const std::array<int, 6> d = eventValues(spacedData);
    const int eventClass = d[3];
    QString text;
    if (eventClass == 0) {
        // Class 0 shows D1 as a number, or ".." when D1 is 0.
        text = d[0] != 0 ? QString::number(d[0]) : QStringLiteral("..");
    } else if (eventClass <= int(std::size(kControllerTexts))) {
        const ControllerText &entry = kControllerTexts[eventClass - 1];
        text = QString::fromUtf16(entry.text);
        // Example: class 10 with D1 = 2 and D2 = 7 gives "Вход Пользователя7 уровень 2".
        if (entry.namesUser)
            text += QString::number(d[1]) + QStringLiteral(" уровень ") + QString::number(d[0]);
    } else {
        text = kUndefined;
    }
    return DeviceKinds::withRawPart(text, spacedData);
}

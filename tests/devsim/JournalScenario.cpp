/*
 * Turns the plain event lists of a bus unit or controller into scenario lines that the simulated
 * device serves as objects and records. busUnitScenario and controllerScenario each open with
 * "answer-time 0" and append two journals; placed maps the surviving events to ring positions, and
 * the add functions write a header with its check value followed by the lines for each event. Hex
 * digits are upper case and multi-byte words go least significant byte first.
 */
#include "devsim/JournalScenario.h"

#include <QStringList>

namespace JournalScenario {

namespace {

QString hexByte(int value)
{
    // The value is masked to its low byte, so a negative or large value still yields exactly two
    // digits.
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

QString wordLowFirst(int value)
{
    // Low byte first: 0x1234 gives "3412"; bits above 16 are dropped by the masks.
    return hexByte(value) + hexByte(value >> 8);
}

QString twoDigits(int value)
{
    // Unlike hexByte nothing is masked: 0x100 gives "100", three digits.
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

/// Ring positions of the journal's surviving events, newest last: position -> event.
template<typename Event>
QList<QPair<int, Event>> placed(const Journal<Event> &journal, int ringSize)
{
    QList<QPair<int, Event>> result;
    // Only the last ringSize events survive: with 600 events and a ring of 508 the first placed
    // index is 92.
    const qsizetype first = qMax<qsizetype>(0, journal.events.size() - ringSize);
    for (qsizetype i = first; i < journal.events.size(); ++i)
        result.append({int((journal.firstPosition - 1 + i) % ringSize) + 1, journal.events[i]});
    return result;
}

void addBusUnitJournal(QStringList &lines, const QString &address, const Journal<BusUnitEvent> &journal,
                       int headerFirstSub, int firstObject, int objects)
{
    // Each ring object holds 127 events in its sub-indices 01-FE, two per event, so 4 objects give
    // the fire ring of 508 and 2 the main ring of 254.
    const int ringSize = 127 * objects;
    // One past the newest position and not wrapped, so an empty journal writes 1 and a newest
    // event at 508 writes 509.
    const int w = journal.newestPosition(ringSize) + 1;
    // Words 2-4 only enter the sum; the check word's high byte is not compared.
    const int words[4] = {w, int(journal.events.size()), ringSize, 0x0000};
    int sum = 0;
    for (int i = 0; i < 4; ++i) {
        lines << QStringLiteral("object %1 4004.%2 %3").arg(address, twoDigits(headerFirstSub + i),
                                                            wordLowFirst(words[i]));
        sum += words[i];
    }
    // High byte fixed at 0x5A, low byte the low byte of the four words' sum, raised by one for
    // badCheck: w = 3, 2 events, ring 508 sum to 513 = 0x201, giving 0x5A01.
    const int check = 0x5A00 | ((sum + (journal.badCheck ? 1 : 0)) & 0xFF);
    lines << QStringLiteral("object %1 4004.%2 %3").arg(address, twoDigits(headerFirstSub + 4), wordLowFirst(check));

    // Every slot of each ring object is first filled with FFFFFFFF; the event lines below replace
    // their own slots, since a later line for the same key overrides an earlier one.
    for (int object = firstObject; object < firstObject + objects; ++object)
        lines << QStringLiteral("objects %1 %2.01-FE FFFFFFFF").arg(address).arg(object, 4, 16, QLatin1Char('0'));
    for (const auto &[position, event] : placed(journal, ringSize)) {
        // Position p sits in object firstObject + (p - 1) / 127 with its record at sub-index 2k +
        // 1 and its stamp at 2k + 2, k = (p - 1) % 127: position 128 lands in the second object at
        // 01 and 02.
        const int object = firstObject + (position - 1) / 127;
        const int stampSub = 2 * ((position - 1) % 127) + 2;
        // Four bytes: loop address, kind, number, event code.
        const QString record = hexByte(event.address) + hexByte(event.kind) + hexByte(event.number) + hexByte(event.code);
        lines << QStringLiteral("object %1 %2.%3 %4").arg(address).arg(object, 4, 16, QLatin1Char('0'))
                     .arg(twoDigits(stampSub - 1), record);
        lines << QStringLiteral("object %1 %2.%3 %4").arg(address).arg(object, 4, 16, QLatin1Char('0'))
                     .arg(twoDigits(stampSub), packStamp(event.time));
    }
}

void addControllerJournal(QStringList &lines, const QString &address, const Journal<ControllerEvent> &journal,
                          int headerSub, int journalNumber)
{
    const int w = journal.newestPosition(kControllerRing) + 1;
    // Bytes 1-2 and 5-14 are the device's own; they only enter the sum.
    const int words[7] = {0x1000 | journalNumber, w, int(journal.events.size()), kControllerRing, 0, 0, 0x00A5};
    QString header;
    int sum = 0;
    for (int word : words) {
        header += wordLowFirst(word);
        sum += word;
    }
    // The eighth word is the plain sum of the seven, plus one for badCheck, cut to its low 16 bits
    // by wordLowFirst: seven words and the sum make a 16-byte header.
    header += wordLowFirst(sum + (journal.badCheck ? 1 : 0));
    lines << QStringLiteral("object %1 2501.%2 %3").arg(address, twoDigits(headerSub), header);
    for (const auto &[position, event] : placed(journal, kControllerRing)) {
        // Selector data is "001010", the journal number as two digits and the position as four:
        // journal 2, position 5 gives "001010020005", which a write to 2623.01 must carry for this
        // record to answer.
        const QString selector = QStringLiteral("001010") + twoDigits(journalNumber)
                                 + QStringLiteral("%1").arg(position, 4, 16, QLatin1Char('0')).toUpper();
        lines << QStringLiteral("record %1 2623.03 %2 %3").arg(address, selector, controllerRecordData(event));
    }
}

} // namespace

QString packStamp(const Stamp &stamp)
{
    // Bits 0-5 second, 6-11 minute, 12-15 month, 16-20 hour, 21-25 day, 26-31 years since 2000;
    // each field is masked, so an out-of-range value wraps inside its own bits instead of spilling
    // into its neighbour.
    const quint32 value = quint32(stamp.second & 0x3F) | quint32(stamp.minute & 0x3F) << 6
                          | quint32(stamp.month & 0x0F) << 12 | quint32(stamp.hour & 0x1F) << 16
                          | quint32(stamp.day & 0x1F) << 21 | quint32((stamp.year - 2000) & 0x3F) << 26;
    return hexByte(int(value)) + hexByte(int(value >> 8)) + hexByte(int(value >> 16)) + hexByte(int(value >> 24));
}

QString controllerRecordData(const ControllerEvent &event)
{
    // The byte 0x10, unit, sub-type, code, six data bytes and a four-byte stamp make 14 bytes (28
    // digits); the two-byte sum brings the record to 32 digits.
    QString bytes = hexByte(0x10) + hexByte(event.unit) + hexByte(event.subType) + hexByte(event.code);
    for (int d : event.data)
        bytes += hexByte(d);
    bytes += packStamp(event.time);
    int sum = 0;
    // Sums the byte values of the 14 bytes; wordLowFirst keeps the sum's low 16 bits.
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        sum += bytes.mid(i, 2).toInt(nullptr, 16);
    return bytes + wordLowFirst(sum + (event.badChecksum ? 1 : 0));
}

QString busUnitScenario(const BusUnit &unit)
{
    QStringList lines{QStringLiteral("answer-time 0")};
    addBusUnitJournal(lines, unit.address, unit.fire, 0x01, 0x4005, 4);
    addBusUnitJournal(lines, unit.address, unit.main, 0x06, 0x4009, 2);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString controllerScenario(const Controller &controller)
{
    QStringList lines{QStringLiteral("answer-time 0"),
                      QStringLiteral("select %1 2623.01 2623.03").arg(controller.address)};
    // Fire is journal 2 in header 2501.03 and main is journal 1 in 2501.04; the number enters both
    // the header's first word and every record's selector.
    addControllerJournal(lines, controller.address, controller.fire, 3, 2);
    addControllerJournal(lines, controller.address, controller.main, 4, 1);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace JournalScenario

// Journal records and headers of both layouts from random bytes. The first byte
// chooses what the rest is:
//   0  layout-1 record digits, a line break, its time-stamp digits
//   1  layout-2 record digits
//   2  layout-1 header replies, one per line
//   3  layout-2 header data
//   4  a reply text, whose data is then decoded as a record of both layouts

#include "journal/JournalHeader.h"
#include "journal/TDataTransfer.h"
#include "journal/TLogReaderType1.h"
#include "journal/TLogReaderType2.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Readers
{
    Readers()
    {
        for (const char *code : {"00", "2A", "30", "FF"}) {
            type1.Events->Add(QLatin1String(code), new TEvent(QStringLiteral("Fire"), QStringLiteral("Пожар")));
            type2.Events->Add(QLatin1String(code), new TEvent(QStringLiteral("Fire"), QStringLiteral("Пожар")));
        }
    }
    TLogReaderType1 type1{nullptr, QString()};
    TLogReaderType2 type2{nullptr, QString()};
};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void decodeType1(const Readers &r, const QString &record, const QString &stamp)
{
    const auto event = r.type1.DecodeRecord(record, stamp, r.type1.DecodeTime(stamp));
    // The raw bytes always close the text, so it is never empty.
    require(event->ObjectText.endsWith(QLatin1Char(')')) && event->ObjectText.size() >= 55);
    // A stamp that came short names no time, so its record is never valid.
    require(event->Invalid || (record.size() >= 8 && stamp.size() >= 8 && !event->Time.isNull()));
}

void decodeType2(const Readers &r, const QString &record)
{
    const auto event = r.type2.DecodeRecord(record);
    require(event->Invalid || (record.size() >= 32 && !event->Time.isNull() && !event->ObjectText.isEmpty()));
    require(event->TimeStampText.size() == 8 && event->CodeText.size() == 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Readers readers;
    if (size == 0)
        return 0;
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    quint16 position = 0;
    switch (data[0] % 5) {
    case 0: {
        const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
        decodeType1(readers, text.left(lineBreak), lineBreak < 0 ? QString() : text.mid(lineBreak + 1));
        break;
    }
    case 1:
        decodeType2(readers, text);
        break;
    case 2:
        JournalHeader::checkType1(text.split(QLatin1Char('\n')), 1, 5, position);
        break;
    case 3:
        JournalHeader::checkType2(text, position);
        break;
    default: {
        quint16 index = 0;
        quint8 subIndex = 0;
        quint8 length = 0;
        QString replyData;
        if (chronika::TDataTransfer::ParseReply(text, index, subIndex, length, replyData)) {
            require(replyData.size() <= 2 * length);
            decodeType1(readers, replyData, replyData.mid(8));
            decodeType2(readers, replyData);
        }
        break;
    }
    }
    return 0;
}

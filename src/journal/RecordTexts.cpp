/*
 * Builds the four display texts of one record, showing the received digits in brackets wherever a
 * decoded value is missing.
 */
#include "journal/RecordTexts.h"

#include "journal/TLogEvent.h"
#include "platform/DateTimeText.h"

namespace {

QString bracketed(const QString &text)
{
    return QStringLiteral("[ ") + text + QStringLiteral(" ]");
}

} // namespace

RecordTexts RecordTexts::of(const TLogEvent &record)
{
    RecordTexts texts;
    if (record.Time.isNull()) {
        texts.time = bracketed(record.TimeStampText);
    } else {
        const QDate date = record.Time.date();
        const QTime time = record.Time.time();
        texts.time = DateTimeText::format(QStringLiteral("hh:nn:ss"), date, time);
        texts.date = DateTimeText::format(QStringLiteral("dd mmm yyyy"), date, time);
    }
    // A null Event means the code is not in the table, so the bracketed raw code is shown instead,
    // e.g. "[ 0A ]".
    texts.event = record.Event ? record.Event->Text : bracketed(record.CodeText);
    texts.object = record.ObjectText.isEmpty() ? bracketed(record.AddressText) : record.ObjectText;
    return texts;
}

#pragma once
// The four texts a journal record shows, the same in the grids and in the
// exported page:
//   time    "hh:nn:ss", or "[ " + the time-stamp digits as received + " ]" without
//           a time (fewer than eight when the stamp came short)
//   date    "dd mmm yyyy" (Russian month abbreviation), or empty without a time
//   event   the event text, or "[ " + the code + " ]" for a code not in the table
//   object  the object text, or "[ " + the address digits + " ]" when it is empty

#include <QString>

class TLogEvent;

struct RecordTexts
{
    QString time;
    QString date;
    QString event;
    QString object;

    static RecordTexts of(const TLogEvent &record);
};

#pragma once
// The read wizard's note on the newest event of a journal, as rich text:
//   the title underlined, then the newest event's time "hh:nn:ss,  dd mmm yyyy"
//   and "прочитано" in black when the last complete read already had that event,
//   "не прочитано" in blue when it is new, or "Не известно" in dark red when the
//   header gave no time.

#include "journal/DeviceTime.h"

#include <QString>

QString BuildLastEventHtml(const QString &title, const DeviceTime &newTime, const DeviceTime &previousTime);

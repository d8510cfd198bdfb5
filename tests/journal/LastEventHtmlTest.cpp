// The read wizard's note on the newest event of a journal.

#include "journal/LastEventHtml.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The expected note: the underlined title, then the text in the given colour; the title passed to
// the function must match the one written here.
QString note(const QString &colour, const QString &text)
{
    return QStringLiteral("<P ALIGN='CENTER'><B><FONT SIZE=+1 COLOR=#000000><U>Журнал пожаров:</U></FONT><BR><BR>"
                          "<FONT COLOR='")
           + colour + QStringLiteral("'>") + text + QStringLiteral("</FONT></B></P>");
}

} // namespace

// A newest time that differs from the last read one, or where nothing was read, is shown as
// unread. A matching time is shown as read in black, and an unknown newest time gives only "Не
// известно". Two spaces follow the comma.
TEST(BuildLastEventHtml, NewReadAndUnknownTimes)
{
    const DeviceTime time = *DeviceTime::fromFields(2024, 5, 3, 9, 7, 5);
    const DeviceTime earlier = *DeviceTime::fromFields(2024, 5, 3, 9, 7, 4);
    const QString title = QStringLiteral("Журнал пожаров:");

    // The first read after start-up: nothing was read before.
    EXPECT_EQ(BuildLastEventHtml(title, time, DeviceTime()),
              note("#0050FF", QStringLiteral("09:07:05,  03 май 2024<BR>не прочитано")));
    // A read time just one second earlier still counts as unread.
    EXPECT_EQ(BuildLastEventHtml(title, time, earlier),
              note("#0050FF", QStringLiteral("09:07:05,  03 май 2024<BR>не прочитано")));
    EXPECT_EQ(BuildLastEventHtml(title, time, time),
              note("#000000", QStringLiteral("09:07:05,  03 май 2024<BR>прочитано")));
    EXPECT_EQ(BuildLastEventHtml(title, DeviceTime(), DeviceTime()), note("#800020", QStringLiteral("Не известно")));
}

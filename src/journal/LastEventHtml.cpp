/*
 * Builds the centred rich-text note from the newest event time. A known time is formatted and
 * marked read or unread by comparing it with the previous read's time; an unknown time gets a
 * fixed text.
 */
#include "journal/LastEventHtml.h"

#include "platform/DateTimeText.h"

QString BuildLastEventHtml(const QString &title, const DeviceTime &newTime, const DeviceTime &previousTime)
{
    QString colour;
    QString text;
    if (!newTime.isNull()) {
        text = DateTimeText::format(QStringLiteral("hh:nn:ss,  dd mmm yyyy"), newTime.date(), newTime.time());
        // Equal times mean the newest event was already in the last complete read.
        if (newTime == previousTime) {
            colour = QStringLiteral("#000000");
            text += QStringLiteral("<BR>прочитано");
        } else {
            colour = QStringLiteral("#0050FF");
            text += QStringLiteral("<BR>не прочитано");
        }
    } else {
        colour = QStringLiteral("#800020");
        text = QStringLiteral("Не известно");
    }
    return QStringLiteral("<P ALIGN='CENTER'><B><FONT SIZE=+1 COLOR=#000000><U>") + title
           + QStringLiteral("</U></FONT><BR><BR><FONT COLOR='") + colour + QStringLiteral("'>") + text
           + QStringLiteral("</FONT></B></P>");
}

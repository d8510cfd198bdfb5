#pragma once
// Builds the designer's read requests and takes its replies apart. A request is
// upper-case hex: command "01", controller, bus, node, index (4 digits), sub-index,
// length; a reply repeats the first 14 characters, then the length and the data:
//   01010000242001 12                   request (without the blank)
//   0101000024200112 0100000000...      reply: length 0x12, 18 data bytes

#include <QString>
#include <QStringList>

class TMsgHandler
{
public:
    quint8 Bus = 0;
    quint8 Node = 0;
    quint8 Ctrlr = 0;

    void AddReadRequest(quint16 index, quint8 subIndex, QStringList &list, quint8 length) const;
    /// False when a field is no hex number. `data` holds the 2 x length characters
    /// from character 17, fewer when the reply is shorter, never more.
    static bool ParseReply(const QString &reply, quint16 &index, QString &data, quint8 &length, quint8 &subIndex);
};

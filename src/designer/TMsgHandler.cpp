/*
 * Formats read requests as fixed-width upper-case hex strings and reads a reply's fields back at
 * fixed character offsets.
 */
#include "designer/TMsgHandler.h"

namespace {

QString hex(unsigned value, int width)
{
    // Pads on the left with zeros to the width, so 10 with width 2 gives "0A".
    return QString::number(value, 16).toUpper().rightJustified(width, u'0');
}

bool readHex(const QString &text, qsizetype from, qsizetype width, unsigned &value)
{
    if (text.size() < from + width)
        return false;
    bool ok = false;
    value = text.mid(from, width).toUInt(&ok, 16);
    return ok;
}

} // namespace

void TMsgHandler::AddReadRequest(quint16 index, quint8 subIndex, QStringList &list, quint8 length) const
{
    // The fields are 2, 2, 2, 2, 4, 2 and 2 characters wide, so the index starts at character 8.
    list.append(QStringLiteral("01") + hex(Ctrlr, 2) + hex(Bus, 2) + hex(Node, 2) + hex(index, 4) + hex(subIndex, 2) +
                hex(length, 2));
}

bool TMsgHandler::ParseReply(const QString &reply, quint16 &index, QString &data, quint8 &length, quint8 &subIndex)
{
    unsigned indexValue = 0;
    unsigned subValue = 0;
    unsigned lengthValue = 0;
    // The index is read at 8, the sub-index at 12 and the length at 14. In the header's reply
    // these read 0x2420, 0x01 and 0x12, so 36 data characters follow from character 16.
    if (!readHex(reply, 8, 4, indexValue) || !readHex(reply, 12, 2, subValue) || !readHex(reply, 14, 2, lengthValue))
        return false;
    index = quint16(indexValue);
    subIndex = quint8(subValue);
    length = quint8(lengthValue);
    data = reply.mid(16, 2 * qsizetype(length));
    return true;
}

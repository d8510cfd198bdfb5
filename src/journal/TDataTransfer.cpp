/*
 * Builds request texts for object reads and writes, addressed by Ctrlr, Bus and Node, and sends
 * them one at a time through the connection it owns, collecting each reply. send is the single
 * loop behind both SendAndCollect and SendRequests. It checks the cancel flag before each request
 * and passes the flag to the connection, so a wait can end early. ParseReply reads back the fields
 * that a reply echoes.
 */
#include "journal/TDataTransfer.h"

#include "journal/JournalHex.h"
#include "dictionary/LinkVariant.h"
#include "dictionary/TConnection.h"

namespace chronika {

TDataTransfer::TDataTransfer(SerialCapture *capture, RunControl *runControl)
    : Connection(new TConnection(capture, LinkVariant::reader(), runControl))
{
}

TDataTransfer::~TDataTransfer()
{
    delete Connection;
}

QString TDataTransfer::requestHead(const char *command, quint16 index, quint8 subIndex, quint8 length) const
{
    // Every object the reader asks for has a four-digit index, so the head is always
    // the 14 characters the link matches replies against.
    return QLatin1String(command) + JournalHex::text(Ctrlr, 2) + JournalHex::text(Bus, 2) + JournalHex::text(Node, 2)
           + JournalHex::text(index, 4) + JournalHex::text(subIndex, 2) + JournalHex::text(length, 2);
}

void TDataTransfer::AddReadRequest(quint16 index, quint8 subIndex, QStringList &requests, quint8 length) const
{
    requests.append(requestHead("01", index, subIndex, length));
}

void TDataTransfer::AddWriteRequest(quint16 index, quint8 subIndex, QStringList &requests, const QString &data,
                                    quint8 length) const
{
    requests.append(requestHead("02", index, subIndex, length) + data);
}

bool TDataTransfer::SendAndCollect(const QStringList &requests, QStringList &replies, const bool &cancel)
{
    replies.clear();
    return send(requests, &replies, cancel);
}

bool TDataTransfer::SendRequests(const QStringList &requests, const bool &cancel)
{
    return send(requests, nullptr, cancel);
}

bool TDataTransfer::send(const QStringList &requests, QStringList *replies, const bool &cancel)
{
    if (!Connection->Open())
        return false;
    bool sent = true;
    // The loop stops at the first failed request or once cancel is set, so replies holds answers
    // only for the requests sent before that point.
    for (qsizetype i = 0; i < requests.size() && sent && !cancel; ++i) {
        sent = Connection->SendRequest(requests[i], &cancel);
        // Without an OnError handler, a failed request does not return here: the loop ends on the
        // false result and the link stays open.
        if (!sent && OnError) {
            OnError(Connection->GetError());
            Connection->Close();
            return false;
        }
        if (OnStep)
            OnStep();
        // A wait ended by Cancel also reports success but brings no reply.
        if (sent && !cancel && replies)
            replies->append(Connection->GetReply());
    }
    return sent && !cancel;
}

void TDataTransfer::CloseLink()
{
    Connection->Close();
}

bool TDataTransfer::ParseReply(const QString &reply, quint16 &index, quint8 &subIndex, quint8 &length, QString &data)
{
    // Each field is read only when the reply is long enough to hold it; e.g. a 14-character reply
    // has an index and a sub-index but no length, so parsing fails.
    const auto indexValue = reply.size() >= 12 ? JournalHex::value(QStringView(reply).mid(8, 4)) : std::nullopt;
    const auto subValue = reply.size() >= 14 ? JournalHex::value(QStringView(reply).mid(12, 2)) : std::nullopt;
    const auto lengthValue = reply.size() >= 16 ? JournalHex::value(QStringView(reply).mid(14, 2)) : std::nullopt;
    if (!indexValue || !subValue || !lengthValue)
        return false;
    index = quint16(*indexValue);
    subIndex = quint8(*subValue);
    length = quint8(*lengthValue);
    data = reply.mid(16, 2 * length);
    return true;
}

} // namespace chronika

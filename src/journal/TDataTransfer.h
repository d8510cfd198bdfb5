#pragma once
// The journal reader's request layer: builds read and write request texts for
// single device objects, sends a list of them over the serial link, collects the
// replies and splits a reply into its fields. The port stays open across the
// lists of one header or journal read; the reader closes it with CloseLink.
//
//   read request   "01" Ctrlr Bus Node index(4) sub-index(2) length(2)
//   write request  "02" Ctrlr Bus Node index(4) sub-index(2) length(2) data
//   reply          the request's first 14 characters, length n (2), n bytes as 2n digits

#include <QString>
#include <QStringList>

#include <functional>

class RunControl;
class SerialCapture;
class TConnection;

namespace chronika {

class TDataTransfer
{
public:
    using StepHandler = std::function<void()>;
    using ErrorHandler = std::function<void(const QString &text)>;

    /// The link works on the window's capture and port with the reader's five
    /// attempts; it reports an unavailable port through runControl when given.
    explicit TDataTransfer(SerialCapture *capture, RunControl *runControl = nullptr);
    ~TDataTransfer();
    TDataTransfer(const TDataTransfer &) = delete;
    TDataTransfer &operator=(const TDataTransfer &) = delete;

    void AddReadRequest(quint16 index, quint8 subIndex, QStringList &requests, quint8 length) const;
    /// The length goes out as the caller gives it: the record selector announces the
    /// hex digits of its data, not its bytes, and devices expect exactly that.
    void AddWriteRequest(quint16 index, quint8 subIndex, QStringList &requests, const QString &data,
                         quint8 length) const;

    /// Opens the link when needed and sends the requests in order, one reply text
    /// per answered request. False on an unavailable port, a failed request (the
    /// link is then closed when OnError is set) or a cancel; an empty list is true
    /// unless cancelled.
    bool SendAndCollect(const QStringList &requests, QStringList &replies, const bool &cancel);
    /// As SendAndCollect, keeping no replies (for writes).
    bool SendRequests(const QStringList &requests, const bool &cancel);
    void CloseLink();

    /// Splits a reply: index (characters 9-12), sub-index (13-14), length (15-16),
    /// then up to 2 * length data digits (fewer when the reply is shorter). False
    /// when one of the three fields is not hex; the data is taken as it stands.
    static bool ParseReply(const QString &reply, quint16 &index, quint8 &subIndex, quint8 &length, QString &data);

    TConnection *Connection;
    quint8 Bus = 0;
    quint8 Node = 0;
    quint8 Ctrlr = 0;
    /// Called once per request sent.
    StepHandler OnStep;
    /// Called with the link's error text when a request fails.
    ErrorHandler OnError;

private:
    QString requestHead(const char *command, quint16 index, quint8 subIndex, quint8 length) const;
    bool send(const QStringList &requests, QStringList *replies, const bool &cancel);
};

} // namespace chronika

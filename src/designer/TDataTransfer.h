#pragma once
// The designer's own small request layer: it runs a list of read requests over the
// serial link of a structure window, with a progress step and an error callback. The
// designer asks devices for nothing but the topology tables.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class SerialCapture;
class TConnection;

namespace planora {

class TDataTransfer
{
public:
    /// The link is created over the window's capture (5 attempts of 2000 ms) and owned.
    explicit TDataTransfer(SerialCapture *capture);
    ~TDataTransfer();
    TDataTransfer(const TDataTransfer &) = delete;
    TDataTransfer &operator=(const TDataTransfer &) = delete;

    /// Sends the requests in order until one fails or `cancel` is set; the replies
    /// of those that succeeded are in `replies`. True when all were answered and no
    /// cancel came. A failed request calls the error callback with the link's text.
    bool ReadList(const QStringList &requests, QStringList &replies, const bool &cancel);

    std::function<void()> OnStep;
    std::function<void(const QString &error)> OnError;

    TConnection &connection() { return *Connection; }

private:
    std::unique_ptr<TConnection> Connection;
};

} // namespace planora

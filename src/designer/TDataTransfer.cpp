/*
 * Runs a list of requests over one owned TConnection. After a successful open, the link is closed
 * on every exit.
 */
#include "designer/TDataTransfer.h"

#include "dictionary/LinkVariant.h"
#include "dictionary/TConnection.h"

namespace planora {

TDataTransfer::TDataTransfer(SerialCapture *capture)
    : Connection(std::make_unique<TConnection>(capture, LinkVariant::designer(), nullptr))
{
}

TDataTransfer::~TDataTransfer() = default;

bool TDataTransfer::ReadList(const QStringList &requests, QStringList &replies, const bool &cancel)
{
    replies.clear();
    // An open that fails returns false without calling OnError.
    if (!Connection->Open())
        return false;
    bool succeeded = true;
    for (qsizetype i = 0; i < requests.size() && succeeded && !cancel; ++i) {
        succeeded = Connection->SendRequest(requests[i], &cancel);
        if (!succeeded) {
            if (OnError)
                OnError(Connection->GetError());
            Connection->Close();
            return false;
        }
        if (OnStep)
            OnStep();
        // When a cancel is set during a request, that request's reply is dropped even if the
        // request succeeded.
        if (!cancel)
            replies.append(Connection->GetReply());
    }
    Connection->Close();
    return succeeded && !cancel;
}

} // namespace planora

#pragma once
// The serial link of all three programs: frames one request text, writes it,
// waits for the reply whose head repeats the request's first 14 characters,
// retries, and keeps the accepted reply and the last error text. It also opens
// and closes the window's port and echoes frames to a terminal when one is set.

#include "dictionary/LinkVariant.h"
#include "dictionary/RunControl.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class SerialCapture;
class SerialPort;

class TConnection : public QObject
{
    Q_OBJECT

public:
    /// Receives each terminal line: "<- TX\t " + request, "-> RX\t " + received data.
    using TerminalLines = std::function<void(const QString &line)>;

    /// The capture and its port belong to the caller's window. runControl may be
    /// null (the designer): port errors are then always shown and leave no code.
    TConnection(SerialCapture *capture, LinkVariant variant = LinkVariant::configurator(),
                RunControl *runControl = nullptr);
    ~TConnection() override;

    bool Open();
    bool Close();
    /// Sends one request with its retries. True when a reply was accepted, and also
    /// when *cancel was set meanwhile (callers tell the two apart by the flag).
    bool SendRequest(const QString &text, const bool *cancel);
    QString GetReply() const { return Reply; }
    QString GetError() const { return ErrorText; }

    /// Set by the caller before each operation; ignored by the designer's variant.
    TerminalLines Terminal;
    int Attempts;
    /// Milliseconds per attempt.
    int Timeout;

private:
    void receiveFrame(const QByteArray &data);
    void portFailed();
    void wait(const bool *cancel);
    void reportPortUnavailable();
    void echo(const QString &prefix, const QString &text);

    SerialPort *Comm;
    SerialCapture *Capture;
    RunControl *m_runControl;
    LinkVariant m_variant;
    bool PortOpen = false;
    bool Awaiting = false;
    bool ReplyOk = false;
    bool m_portFailed = false;
    QString Header;
    QString Reply;
    QString ErrorText;
};

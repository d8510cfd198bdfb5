/*
 * Runs one request and reply exchange over the window's serial port. SendRequest frames the text,
 * writes it and waits up to Timeout per attempt in a local event loop. Meanwhile receiveFrame,
 * connected to the capture's signal, stores a reply whose header matches and clears Awaiting, and
 * portFailed marks an error during the wait. The flags Awaiting, ReplyOk and m_portFailed carry
 * this state between the handlers and the loop. Open must succeed first; Close runs again from the
 * destructor, and failures of either are reported through a dialog and the run control.
 */
#include "dictionary/TConnection.h"

#include "platform/Cp1251Codec.h"
#include "platform/DialogService.h"
#include "platform/serial/SerialCapture.h"
#include "dictionary/SerialFrame.h"
#include "platform/serial/SerialPort.h"

#include <QEventLoop>
#include <QTimer>

namespace {

const QString kNoAnswer = QStringLiteral("Прибор не отвечает");
const QString kDamagedReply = QStringLiteral("Нарушение целостности данных при передаче");
const QString kTransferError = QStringLiteral("Ошибка передачи данных");

/// The variant's wait per attempt, unless the environment sets one (see LinkVariant.h).
int answerTimeOf(const LinkVariant &variant)
{
    bool set = false;
    const int ms = qEnvironmentVariableIntValue(LinkVariant::kAnswerTimeVariable, &set);
    // A value of 0, a negative value or text that is no number keeps the variant's wait.
    return set && ms > 0 ? ms : variant.timeoutMs;
}

} // namespace

TConnection::TConnection(SerialCapture *capture, LinkVariant variant, RunControl *runControl)
    : Attempts(variant.attempts), Timeout(answerTimeOf(variant)), Comm(capture->comm()), Capture(capture),
      m_runControl(runControl), m_variant(variant)
{
    // The capture delivers what lies between a 0x02 and a 0x05 as one frame.
    Capture->setDataStart(SerialFrame::kReplyStart);
    Capture->setDataFinish(SerialFrame::kFrameEnd);
    connect(Capture, &SerialCapture::frameReceived, this, &TConnection::receiveFrame);
    connect(Comm, &SerialPort::errorOccurred, this, &TConnection::portFailed);
}

TConnection::~TConnection()
{
    Close();
}

bool TConnection::Open()
{
    if (PortOpen)
        return true;
    // The port is closed again before the report so that a later Open starts from a closed port.
    if (!Comm->open() || !Comm->purge()) {
        Comm->close();
        reportPortUnavailable();
        return false;
    }
    // reset drops bytes captured before this opening.
    Capture->reset();
    Capture->setActive(true);
    PortOpen = true;
    return true;
}

bool TConnection::Close()
{
    if (!PortOpen)
        return true;
    Capture->reset();
    Capture->setActive(false);
    Comm->purge();
    if (!Comm->close()) {
        reportPortUnavailable();
        return false;
    }
    PortOpen = false;
    return true;
}

bool TConnection::SendRequest(const QString &text, const bool *cancel)
{
    // receiveFrame accepts only replies that begin with these 14 characters.
    Header = text.left(SerialFrame::kHeaderLength);
    ReplyOk = false;
    Awaiting = true;
    m_portFailed = false;
    const QString framed = text + SerialFrame::checksum(text);
    const QByteArray frame = SerialFrame::requestFrame(framed);
    const auto cancelled = [cancel] { return cancel && *cancel; };

    // The loop stops after Attempts writes, an accepted reply or a cancel; the configurator waits
    // up to 7 x 2000 ms.
    for (int attempt = 1; attempt <= Attempts && !ReplyOk && !cancelled(); ++attempt) {
        if (!Comm->write(frame)) {
            Awaiting = false;
            ErrorText = kTransferError;
            return false;
        }
        echo(QStringLiteral("<- TX\t "), framed);
        wait(cancel);
        if (m_portFailed) {
            Awaiting = false;
            ErrorText = kTransferError;
            return false;
        }
    }
    // A cancel reports success even if a reply came; callers check the flag.
    if (cancelled()) {
        Awaiting = false;
        return true;
    }
    // Awaiting still set means that no frame ended the last wait.
    if (Awaiting) {
        Awaiting = false;
        ErrorText = kNoAnswer;
        return false;
    }
    // Awaiting is cleared without ReplyOk only by the variant in which any frame ends the wait.
    if (!ReplyOk) {
        ErrorText = kDamagedReply;
        return false;
    }
    return true;
}

void TConnection::wait(const bool *cancel)
{
    // The loop sleeps until something happens: a frame (the handler clears
    // Awaiting), the time-out, a port failure, or the user's Cancel, which runs in
    // a handler of this very loop and sets the flag.
    if (!Awaiting || (cancel && *cancel))
        return;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; a device gets its full time.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, [&timedOut] { timedOut = true; });
    timer.start(Timeout);
    QEventLoop loop;
    // WaitForMoreEvents sleeps until an event arrives; the timer's timeout is one such event, so
    // the loop wakes and sees timedOut.
    while (!timedOut && Awaiting && !m_portFailed && !(cancel && *cancel))
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void TConnection::receiveFrame(const QByteArray &data)
{
    echo(QStringLiteral("-> RX\t "), Cp1251Codec::decode(data));
    // This is done before the header check, so a rejected frame also ends the wait.
    if (m_variant.anyFrameEndsWait)
        Awaiting = false;
    const std::optional<QString> reply = SerialFrame::acceptReply(data, Header);
    // In the other variants a rejected frame leaves Awaiting set, and the wait goes on until
    // time-out or a matching frame.
    if (!reply)
        return;
    Reply = *reply;
    ReplyOk = true;
    Awaiting = false;
}

void TConnection::portFailed()
{
    // Errors outside a wait are dropped; SendRequest clears the flag before each request.
    if (Awaiting)
        m_portFailed = true;
}

void TConnection::reportPortUnavailable()
{
    // With a null run control the message is always shown and no code is left.
    if (!m_runControl || !m_runControl->suppressesMessages()) {
        DialogService::instance().flashWindow();
        DialogService::instance().showError(QStringLiteral("Порт ") + Comm->portName() + QStringLiteral(" недоступен"));
    }
    if (m_runControl)
        m_runControl->setReturnCode(rcPortUnavailable);
}

void TConnection::echo(const QString &prefix, const QString &text)
{
    // A line is written only when the variant echoes and a Terminal callback is set.
    if (m_variant.terminalEcho && Terminal)
        Terminal(prefix + text);
}

// Feeds arbitrary line bytes to the frame receiver, whole and in chunks, and runs
// every frame through the reply check of the serial link.
// The first input byte picks the chunk size of the second pass.

#include "platform/serial/FrameReceiver.h"
#include "dictionary/SerialFrame.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype chunk = data[0] % 17 + 1;
    const QByteArrayView line(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    FrameReceiver whole;
    whole.setActive(true);
    const QList<QByteArray> frames = whole.feed(line);

    FrameReceiver pieces;
    pieces.setActive(true);
    QList<QByteArray> pieceFrames;
    for (qsizetype from = 0; from < line.size(); from += chunk)
        pieceFrames += pieces.feed(line.sliced(from, std::min(chunk, line.size() - from)));
    if (pieceFrames != frames)
        std::abort();

    const QString header = QStringLiteral("01000A0B200100");
    for (const QByteArray &frame : frames) {
        if (frame.contains('\x05') || frame.size() > FrameReceiver::kMaxFrameLength)
            std::abort();
        const std::optional<QString> reply = SerialFrame::acceptReply(frame, header);
        if (reply && !reply->startsWith(header.left(reply->size())))
            std::abort();
    }
    return 0;
}

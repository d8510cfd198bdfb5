#pragma once
// Cuts the byte stream of a serial line into frames: idle until the start byte,
// collecting until the end byte. Fed any chunk, it returns the frames completed
// by that chunk and keeps the rest for the next one. It owns no port and no timer.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class FrameReceiver
{
public:
    /// A reply frame of the devices is at most 530 bytes (16 + 2 x 255 + 2 + 2);
    /// anything longer is line noise: what lies before the frame's last start byte is
    /// dropped, and without one the whole frame.
    static constexpr qsizetype kMaxFrameLength = 1024;

    FrameReceiver(char start = '\x02', char finish = '\x05');

    void setDataStart(char start) { m_start = start; }
    void setDataFinish(char finish) { m_finish = finish; }

    /// Only an active receiver collects; an inactive one drops every byte it is fed.
    void setActive(bool active);
    bool isActive() const { return m_active; }
    /// Forgets a partly collected frame; the next frame begins at the next start byte.
    void reset();

    /// Returns each frame completed within the chunk: the bytes after its start
    /// byte, without the end byte. A further start byte inside a frame is kept as
    /// data. Bytes outside frames are discarded.
    QList<QByteArray> feed(QByteArrayView chunk);

private:
    void dropLineNoise();

    char m_start;
    char m_finish;
    bool m_active = false;
    bool m_collecting = false;
    QByteArray m_frame;
};

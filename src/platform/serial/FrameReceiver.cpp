#include "platform/serial/FrameReceiver.h"

FrameReceiver::FrameReceiver(char start, char finish) : m_start(start), m_finish(finish) {}

void FrameReceiver::setActive(bool active)
{
    m_active = active;
    if (!active)
        reset();
}

void FrameReceiver::reset()
{
    m_collecting = false;
    m_frame.clear();
}

QList<QByteArray> FrameReceiver::feed(QByteArrayView chunk)
{
    QList<QByteArray> frames;
    if (!m_active)
        return frames;
    for (const char byte : chunk) {
        if (!m_collecting) {
            if (byte == m_start) {
                m_collecting = true;
                m_frame.clear();
            }
            continue;
        }
        if (byte == m_finish) {
            frames.append(m_frame);
            reset();
            continue;
        }
        m_frame.append(byte);
        if (m_frame.size() > kMaxFrameLength)
            dropLineNoise();
    }
    return frames;
}

void FrameReceiver::dropLineNoise()
{
    // A reply that follows noise begins at the last start byte: keep it. Without a
    // start byte in what was collected, all of it is noise.
    const qsizetype lastStart = m_frame.lastIndexOf(m_start);
    if (lastStart < 0)
        reset();
    else
        m_frame.remove(0, lastStart + 1);
}

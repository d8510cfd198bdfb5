#pragma once
// Little-endian reads at given offsets of a byte block, for the binary formats we
// parse from outside files. A read past the end gives 0 and marks the reader failed,
// so a parser can read a whole record and check once; offsets are 64-bit, so adding
// two 32-bit file fields never overflows.

#include <QByteArray>
#include <QtGlobal>

class ByteReader
{
public:
    explicit ByteReader(const QByteArray &bytes) : m_bytes(bytes) {}

    qint64 size() const { return m_bytes.size(); }
    /// True when `length` bytes from `offset` lie inside the block.
    bool contains(qint64 offset, qint64 length) const
    {
        return offset >= 0 && length >= 0 && offset <= size() && length <= size() - offset;
    }

    quint8 u8(qint64 offset) { return quint8(read(offset, 1)); }
    quint16 u16(qint64 offset) { return quint16(read(offset, 2)); }
    quint32 u32(qint64 offset) { return quint32(read(offset, 4)); }
    qint32 i32(qint64 offset) { return qint32(u32(offset)); }

    bool failed() const { return m_failed; }
    void clearFailure() { m_failed = false; }

private:
    quint64 read(qint64 offset, int length)
    {
        if (!contains(offset, length)) {
            m_failed = true;
            return 0;
        }
        quint64 value = 0;
        for (int i = length - 1; i >= 0; --i)
            value = (value << 8) | quint8(m_bytes[offset + i]);
        return value;
    }

    const QByteArray &m_bytes;
    bool m_failed = false;
};

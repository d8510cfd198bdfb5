/*
 * Builds a zip archive in memory. add() compresses an entry, appends its local header, name, data
 * and optional data descriptor to m_entries, and keeps what its central header will need in
 * m_central. addAlias() copies the last such record under a new name, so two names share one local
 * header. bytes() changes neither container and lays out m_entries, a central header per record,
 * the end record and the trailing bytes. Every field is little-endian, and every entry carries the
 * same DOS time and date.
 */
#include "support/ZipByteWriter.h"

#include <zlib.h>

namespace ZipTestTools {

namespace {

constexpr quint32 kLocalHeaderSignature = 0x04034b50;
constexpr quint32 kDataDescriptorSignature = 0x08074b50;
constexpr quint32 kCentralHeaderSignature = 0x02014b50;
constexpr quint32 kEndRecordSignature = 0x06054b50;
constexpr quint16 kVersion20 = 20; // deflate and folders
constexpr quint16 kFlagDataDescriptor = 0x0008;
constexpr quint16 kFlagUtf8Name = 0x0800;
constexpr quint16 kMethodStored = 0;
constexpr quint16 kMethodDeflated = 8;
constexpr quint32 kDosFolderAttribute = 0x10;
// 13 December 2026, 18:00 in DOS form.
constexpr quint16 kDosTime = 18 << 11;
// DOS date layout: years since 1980 in bits 9 to 15, month in bits 5 to 8, day in bits 0 to 4.
constexpr quint16 kDosDate = ((2026 - 1980) << 9) | (12 << 5) | 13;

// Low byte first: 0x0800 becomes the bytes 0x00, 0x08.
void put16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, quint16(value & 0xFFFF));
    put16(out, quint16(value >> 16));
}

// A negative window size makes zlib write raw deflate data with no zlib header or checksum, which
// is the form zip method 8 expects. The buffer has room for deflateBound plus a margin, so one
// Z_FINISH call ends the stream, and the unused tail is cut off.
QByteArray rawDeflate(const QByteArray &content)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(content.size()))) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(out.size() - int(stream.avail_out));
    deflateEnd(&stream);
    return out;
}

bool isAscii(const std::string &text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool namesFolder(const std::string &name)
{
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

} // namespace

void ZipByteWriter::add(const RawEntry &entry)
{
    const bool folder = namesFolder(entry.name);
    const QByteArray data = entry.stored || folder ? entry.content : rawDeflate(entry.content);
    Central central;
    central.name = entry.name;
    // Bit 3 tells readers that the crc and sizes follow the data. Bit 11 is set only when some
    // name byte is 0x80 or above.
    central.flags = quint16((m_layout.dataDescriptors ? kFlagDataDescriptor : 0) | (isAscii(entry.name) ? 0 : kFlagUtf8Name));
    central.method = entry.stored || folder ? kMethodStored : kMethodDeflated;
    // The CRC covers the uncompressed content, while compressedSize counts the bytes actually
    // written.
    central.crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(entry.content.constData()), uInt(entry.content.size())));
    central.compressedSize = quint32(data.size());
    central.size = quint32(entry.content.size());
    // bytes() puts m_entries at offset 0, so the current length is where this entry's local header
    // begins.
    central.localOffset = quint32(m_entries.size());

    put32(m_entries, kLocalHeaderSignature);
    put16(m_entries, kVersion20);
    put16(m_entries, central.flags);
    put16(m_entries, central.method);
    put16(m_entries, kDosTime);
    put16(m_entries, kDosDate);
    put32(m_entries, m_layout.dataDescriptors ? 0 : central.crc);
    put32(m_entries, central.compressedSize);
    put32(m_entries, m_layout.dataDescriptors ? 0 : central.size);
    put16(m_entries, quint16(entry.name.size()));
    put16(m_entries, 0);
    m_entries.append(entry.name.data(), qsizetype(entry.name.size()));
    m_entries.append(data);
    if (m_layout.dataDescriptors) {
        put32(m_entries, kDataDescriptorSignature);
        put32(m_entries, central.crc);
        put32(m_entries, central.compressedSize);
        put32(m_entries, central.size);
    }
    m_central.push_back(central);
}

void ZipByteWriter::addAlias(const std::string &name)
{
    // Needs at least one earlier add(). The copied localOffset points the new central record at
    // that entry's header and data.
    Central alias = m_central.back();
    alias.name = name;
    m_central.push_back(alias);
}

void ZipByteWriter::appendCentral(QByteArray &out, const Central &entry) const
{
    put32(out, kCentralHeaderSignature);
    put16(out, kVersion20); // made by: MS-DOS, 2.0
    put16(out, kVersion20);
    put16(out, entry.flags);
    put16(out, entry.method);
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, entry.crc);
    put32(out, entry.compressedSize);
    put32(out, entry.size);
    put16(out, quint16(entry.name.size()));
    put16(out, 0); // extra field
    put16(out, 0); // comment
    put16(out, 0); // disk
    put16(out, 0); // internal attributes
    // Version made by 20 has an upper byte of 0 (MS-DOS), so the external attributes are DOS
    // attributes, where 0x10 marks a directory.
    put32(out, namesFolder(entry.name) ? kDosFolderAttribute : 0);
    put32(out, entry.localOffset);
    out.append(entry.name.data(), qsizetype(entry.name.size()));
}

QByteArray ZipByteWriter::bytes() const
{
    QByteArray out = m_entries;
    const quint32 centralOffset = quint32(out.size());
    for (const Central &entry : m_central)
        appendCentral(out, entry);
    const quint32 centralSize = quint32(out.size()) - centralOffset;
    put32(out, kEndRecordSignature);
    put16(out, 0); // this disk
    put16(out, 0); // the central directory's disk
    // Both counts are equal because there is one disk. Two add() calls and one addAlias() give 3
    // in each.
    put16(out, quint16(m_central.size()));
    put16(out, quint16(m_central.size()));
    put32(out, centralSize);
    put32(out, centralOffset);
    put16(out, 0); // comment
    return out + m_layout.trailing;
}

} // namespace ZipTestTools

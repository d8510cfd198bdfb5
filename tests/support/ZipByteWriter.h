#pragma once
// Writes a zip archive byte by byte (PKWARE's APPNOTE: local headers, data, data
// descriptors, central directory, end record) in layouts of other zip writers and
// of hostile archives that neither libzip nor Info-ZIP makes: a data descriptor
// beside a local header that keeps only the compressed size, bytes after the end
// record, entries that share one local header and its data.

#include "support/ZipTestTools.h"

#include <QByteArray>

#include <string>
#include <utility>
#include <vector>

namespace ZipTestTools {

struct ZipLayout
{
    /// A data descriptor after each entry's data (flag bit 3); the local header then
    /// keeps the compressed size alone, its crc and uncompressed size are 0.
    bool dataDescriptors = false;
    /// Bytes after the end record, as some transfers leave them.
    QByteArray trailing;
};

class ZipByteWriter
{
public:
    explicit ZipByteWriter(ZipLayout layout = {}) : m_layout(std::move(layout)) {}

    /// Adds an entry, deflated unless `stored`; a name ending in a separator is a
    /// folder. The entry's `unixMode` is not written.
    void add(const RawEntry &entry);
    /// Lists the entry added last once more under `name`, on the same local header
    /// and data.
    void addAlias(const std::string &name);
    /// The archive: the entries, their central directory and the end record.
    QByteArray bytes() const;

private:
    struct Central
    {
        std::string name;
        quint16 flags;
        quint16 method;
        quint32 crc;
        quint32 compressedSize;
        quint32 size;
        quint32 localOffset;
    };
    void appendCentral(QByteArray &out, const Central &entry) const;

    ZipLayout m_layout;
    QByteArray m_entries;
    std::vector<Central> m_central;
};

} // namespace ZipTestTools

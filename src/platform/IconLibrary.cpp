/*
 * Reads the icons held in an icon file or in an NE or PE module, working on the file's bytes
 * alone. fromBytes() identifies the format and hands the owned bytes to readIco, readNe or readPe.
 * These fill m_icons with one list of frames per icon, and each frame points into the bytes by
 * offset and length. In modules, icon groups refer to numbered pictures, so the pictures are
 * collected into an id map first and each group's entries are then resolved through readGroup.
 * icon() later picks the frame nearest 32 x 32 and decodes only that slice.
 */
#include "platform/IconLibrary.h"

#include "platform/ByteReader.h"
#include "platform/IconImageDecoder.h"

#include <QFile>
#include <QHash>

#include <cstdlib>

namespace {

// Resource types of both module formats (winuser.h values).
constexpr int kTypeIcon = 3;
constexpr int kTypeGroupIcon = 14;

// MS-DOS header: "MZ", and the offset of the new header at 0x3C.
constexpr qint64 kNewHeaderPointer = 0x3C;

// NE header: the resource table's offset from the header start.
constexpr qint64 kNeResourceTable = 0x24;
constexpr quint16 kNeIntegerId = 0x8000;
constexpr quint16 kNeMaxAlignShift = 24; // keeps offset << shift far inside 64 bits
constexpr qint64 kNeTypeInfoSize = 8;
constexpr qint64 kNeNameInfoSize = 12;

// PE header: "PE\0\0", the file header (20 bytes), then the optional header.
constexpr qint64 kPeSectionCount = 6;
constexpr qint64 kPeOptionalHeaderSize = 20;
constexpr qint64 kPeOptionalHeader = 24;
constexpr quint16 kPe32Magic = 0x10B;
constexpr quint16 kPe32PlusMagic = 0x20B;
constexpr int kPeResourceDirectory = 2;
constexpr qint64 kPeSectionHeaderSize = 40;
constexpr int kPeMaxSections = 96; // the Windows loader refuses more; keeps address lookups cheap
constexpr quint32 kPeHighBit = 0x80000000u;

// Icon group and icon file directories.
constexpr qint64 kIconDirSize = 6;
constexpr qint64 kGroupEntrySize = 14;
constexpr qint64 kFileEntrySize = 16;

QString hex(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

/// An icon directory entry's fields shared by groups and icon files.
IconLibrary::Frame declaredFrame(ByteReader &reader, qint64 entry)
{
    IconLibrary::Frame frame;
    // A stored 0 stands for 256, the one side a single byte cannot hold.
    frame.width = reader.u8(entry) == 0 ? 256 : reader.u8(entry);
    frame.height = reader.u8(entry + 1) == 0 ? 256 : reader.u8(entry + 1);
    frame.bitCount = reader.u16(entry + 6);
    const int colours = reader.u8(entry + 2);
    // For example, 16 colours stop the loop at bitCount 4, since 1 << 4 = 16, and 17 colours would
    // give 5.
    if (frame.bitCount == 0 && colours > 0) {
        // Older files give the palette size instead of the depth.
        while ((1 << frame.bitCount) < colours)
            ++frame.bitCount;
    }
    return frame;
}

/// Where a resource's data lie in the file.
struct Location
{
    qint64 offset;
    qint64 length;
};

/// Points the frame at the data of the icon picture with that id; false when the
/// library has no such picture.
bool findPicture(const QHash<int, Location> &pictures, int id, IconLibrary::Frame &frame)
{
    const auto it = pictures.constFind(id);
    if (it == pictures.constEnd())
        return false;
    frame.offset = it->offset;
    frame.length = it->length;
    return true;
}

} // namespace

Result<IconLibrary> IconLibrary::fromBytes(QByteArray bytes)
{
    ByteReader reader(bytes);
    // Module files start with the letters MZ; an icon file's directory starts with a reserved 0
    // and a type of 1.
    const bool module = bytes.startsWith("MZ");
    const bool iconFile = reader.u16(0) == 0 && reader.u16(2) == 1 && !reader.failed();
    if (!module && !iconFile)
        return Result<IconLibrary>::failure(QStringLiteral("not an icon library"));

    if (iconFile) {
        IconLibrary library(std::move(bytes), Format::Ico);
        if (auto read = library.readIco(); !read)
            return read.error();
        return library;
    }

    // The new header's offset at 0x3C must land inside the file with room for its four signature
    // bytes.
    const qint64 header = reader.u32(kNewHeaderPointer);
    if (reader.failed() || !reader.contains(header, 4))
        return Result<IconLibrary>::failure(QStringLiteral("module header pointer %1 lies outside the file").arg(hex(header)));
    const QByteArray signature = bytes.mid(header, 4);
    // NE is matched on its two letters only, while PE also needs the two zero bytes after them.
    if (signature.startsWith("NE")) {
        IconLibrary library(std::move(bytes), Format::Ne);
        if (auto read = library.readNe(header); !read)
            return read.error();
        return library;
    }
    if (signature == QByteArray("PE\0\0", 4)) {
        IconLibrary library(std::move(bytes), Format::Pe);
        if (auto read = library.readPe(header); !read)
            return read.error();
        return library;
    }
    return Result<IconLibrary>::failure(QStringLiteral("module is neither NE nor PE"));
}

Result<IconLibrary> IconLibrary::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result<IconLibrary>::failure(file.errorString(), path);
    auto library = fromBytes(file.readAll());
    // The error is rebuilt so that it also carries the path.
    if (!library)
        return Result<IconLibrary>::failure(library.error().message, path);
    return library;
}

Result<void> IconLibrary::readIco()
{
    ByteReader reader(m_bytes);
    const int count = reader.u16(4);
    // The whole directory, a 6-byte header plus 16 bytes per entry, is range-checked once, so
    // reading its entries cannot run past the end.
    if (!reader.contains(kIconDirSize, count * kFileEntrySize))
        return Result<void>::failure(QStringLiteral("icon directory of %1 entries runs past the end").arg(count));
    Icon icon;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = kIconDirSize + i * kFileEntrySize;
        Frame frame = declaredFrame(reader, entry);
        // Unlike a group entry, an icon file entry gives the picture's length and file offset
        // directly.
        frame.length = reader.u32(entry + 8);
        frame.offset = reader.u32(entry + 12);
        if (!reader.contains(frame.offset, frame.length))
            return Result<void>::failure(
                QStringLiteral("frame %1 at %2 (%3 bytes) lies outside the file").arg(i).arg(hex(frame.offset)).arg(frame.length));
        icon.push_back(frame);
    }
    // A file without frames holds no icon at all.
    if (!icon.empty())
        m_icons.push_back(std::move(icon));
    return {};
}

Result<IconLibrary::Icon> IconLibrary::readGroup(qint64 offset, qint64 length,
                                                 const std::function<bool(int, Frame &)> &findIcon) const
{
    ByteReader reader(m_bytes);
    // The group's declared length must hold the 6-byte header plus 14 bytes per entry; for
    // example, 3 frames need 48 bytes.
    const int count = reader.u16(offset + 4);
    if (reader.failed() || length < kIconDirSize + count * kGroupEntrySize)
        return Result<Icon>::failure(
            QStringLiteral("icon group at %1 is too short for %2 frames").arg(hex(offset)).arg(count));
    Icon icon;
    for (int i = 0; i < count; ++i) {
        const qint64 entry = offset + kIconDirSize + i * kGroupEntrySize;
        Frame frame = declaredFrame(reader, entry);
        // The last two bytes of a group entry name the picture resource in place of a file offset.
        const int id = reader.u16(entry + 12);
        // One missing picture fails the whole library, not just this icon.
        if (!findIcon(id, frame))
            return Result<Icon>::failure(
                QStringLiteral("icon group at %1 names the missing picture %2").arg(hex(offset)).arg(id));
        icon.push_back(frame);
    }
    return icon;
}

Result<void> IconLibrary::readNe(qint64 header)
{
    // Resource table: an alignment shift, then per type {type id, count, reserved}
    // followed by count entries {offset, length, flags, id, handle, usage}; offsets
    // and lengths are in units of 1 << shift; a type id of 0 ends the table.
    ByteReader reader(m_bytes);
    // The table's offset is counted from the NE header, not from the start of the file.
    const qint64 table = header + reader.u16(header + kNeResourceTable);
    const int shift = reader.u16(table);
    if (reader.failed())
        return Result<void>::failure(QStringLiteral("resource table at %1 lies outside the file").arg(hex(table)));
    if (shift > kNeMaxAlignShift)
        return Result<void>::failure(QStringLiteral("resource alignment shift %1").arg(shift));

    std::vector<Location> groups;
    QHash<int, Location> icons;
    qint64 type = table + 2;
    for (;;) {
        const int typeId = reader.u16(type);
        if (reader.failed())
            return Result<void>::failure(QStringLiteral("resource table at %1 runs past the end").arg(hex(table)));
        if (typeId == 0)
            break;
        const int count = reader.u16(type + 2);
        const qint64 entries = type + kNeTypeInfoSize;
        // All count * 12 bytes of this type's entries must lie inside the file before any of them
        // is read.
        if (!reader.contains(entries, count * kNeNameInfoSize))
            return Result<void>::failure(QStringLiteral("resource type at %1 runs past the end").arg(hex(type)));
        for (int i = 0; i < count; ++i) {
            const qint64 entry = entries + i * kNeNameInfoSize;
            // Offsets and lengths are scaled by the shift; with shift 4, a stored offset of 0x20
            // is byte 0x200.
            const Location where{qint64(reader.u16(entry)) << shift, qint64(reader.u16(entry + 2)) << shift};
            const int id = reader.u16(entry + 6);
            if (!reader.contains(where.offset, where.length))
                return Result<void>::failure(QStringLiteral("resource at %1 (%2 bytes) lies outside the file")
                                                 .arg(hex(where.offset))
                                                 .arg(where.length));
            // Type and picture ids count as numbers only with the high bit set. Named icon
            // pictures are skipped, and only the first picture with a given id is kept, whereas
            // every group entry is collected.
            if (typeId == (kNeIntegerId | kTypeGroupIcon))
                groups.push_back(where);
            else if (typeId == (kNeIntegerId | kTypeIcon) && (id & kNeIntegerId) && !icons.contains(id & ~kNeIntegerId))
                icons.insert(id & ~kNeIntegerId, where);
        }
        // The next type record starts right after this type's entries.
        type = entries + count * kNeNameInfoSize;
    }

    // Groups are resolved only after the whole table has been read, because a group may come
    // before the pictures it names.
    auto findIcon = [&](int id, Frame &frame) { return findPicture(icons, id, frame); };
    for (const Location &group : groups) {
        auto icon = readGroup(group.offset, group.length, findIcon);
        if (!icon)
            return icon.error();
        m_icons.push_back(std::move(icon).value());
    }
    return {};
}

Result<void> IconLibrary::readPe(qint64 header)
{
    ByteReader reader(m_bytes);
    // The section count and the optional header size come from the 20-byte file header that
    // follows the PE signature.
    const int sectionCount = reader.u16(header + kPeSectionCount);
    const int optionalSize = reader.u16(header + kPeOptionalHeaderSize);
    const qint64 optional = header + kPeOptionalHeader;
    const int magic = reader.u16(optional);
    if (reader.failed())
        return Result<void>::failure(QStringLiteral("module header at %1 runs past the end").arg(hex(header)));
    qint64 directories = 0;
    qint64 directoryCount = 0;
    // The data directory count and array lie 92 and 96 bytes into a PE32 optional header, and 16
    // bytes further in a PE32+ one.
    if (magic == kPe32Magic) {
        directoryCount = reader.u32(optional + 92);
        directories = optional + 96;
    } else if (magic == kPe32PlusMagic) {
        directoryCount = reader.u32(optional + 108);
        directories = optional + 112;
    } else {
        return Result<void>::failure(QStringLiteral("optional header magic %1").arg(hex(magic)));
    }
    // The headers must be whole before a missing resource directory may mean "no icons".
    const qint64 sections = optional + optionalSize;
    if (!reader.contains(optional, optionalSize))
        return Result<void>::failure(QStringLiteral("optional header of %1 bytes runs past the end").arg(optionalSize));
    if (sectionCount > kPeMaxSections || !reader.contains(sections, sectionCount * kPeSectionHeaderSize))
        return Result<void>::failure(QStringLiteral("section table of %1 sections runs past the end").arg(sectionCount));
    // Each data directory is an 8-byte address and size pair, and resources are entry 2, so
    // resourceEntry lies 16 bytes into the array.
    const qint64 resourceEntry = directories + kPeResourceDirectory * 8;
    // A count of 2 or less, or an array that would reach into the section table, means the module
    // has no resources; that gives an empty library, not an error.
    if (directoryCount <= kPeResourceDirectory || resourceEntry + 8 > sections)
        return {}; // no resource directory: no icons
    const quint32 resourceRva = reader.u32(resourceEntry);
    if (resourceRva == 0)
        return {};
    // Maps an address of the loaded module to its place in the file; -1 when no
    // section holds it.
    auto fileOffset = [&](quint32 rva) -> qint64 {
        for (int i = 0; i < sectionCount; ++i) {
            const qint64 section = sections + i * kPeSectionHeaderSize;
            const quint32 address = reader.u32(section + 12);
            const quint32 rawSize = reader.u32(section + 16);
            const quint32 rawPointer = reader.u32(section + 20);
            // Only the raw data size counts, so an address in a section's unstored tail maps
            // nowhere. For example, a section at 0x1000 with raw pointer 0x400 maps address 0x1234
            // to file offset 0x634.
            if (rva >= address && qint64(rva) - address < rawSize)
                return qint64(rawPointer) + (rva - address);
        }
        return -1;
    };
    const qint64 base = fileOffset(resourceRva);
    if (base < 0)
        return Result<void>::failure(QStringLiteral("resource directory at %1 lies in no section").arg(hex(resourceRva)));

    // A resource directory: 16 bytes with the named and numbered entry counts, then
    // the entries {name or id, offset}; the high bit of an offset marks a directory
    // below, else it points at a data entry {address, size}. Named entries come first.
    struct Entry
    {
        quint32 name;
        quint32 target;
    };
    auto readDirectory = [&](quint32 offset, std::vector<Entry> &entries) -> bool {
        // Directory offsets are counted from the resource section's place in the file, with the
        // high flag bit stripped.
        const qint64 directory = base + (offset & ~kPeHighBit);
        // The named and numbered entry counts at bytes 12 and 14 are added together; the entries
        // follow at byte 16, eight bytes each.
        const qint64 count = qint64(reader.u16(directory + 12)) + reader.u16(directory + 14);
        if (reader.failed() || !reader.contains(directory + 16, count * 8))
            return false;
        entries.clear();
        for (qint64 i = 0; i < count; ++i)
            entries.push_back({reader.u32(directory + 16 + i * 8), reader.u32(directory + 20 + i * 8)});
        return true;
    };
    // The data of a name entry: its first language.
    auto readData = [&](const Entry &named, Location &where) -> bool {
        std::vector<Entry> languages;
        // The name entry must lead to a language directory whose first entry is a data entry and
        // not another directory; any other shape counts as corrupt.
        if (!(named.target & kPeHighBit) || !readDirectory(named.target, languages) || languages.empty()
            || (languages.front().target & kPeHighBit))
            return false;
        // The data entry itself sits at an offset from the resource base, but the address it holds
        // is a module address, so that address goes through fileOffset.
        const qint64 data = base + languages.front().target;
        const quint32 rva = reader.u32(data);
        where.length = reader.u32(data + 4);
        where.offset = fileOffset(rva);
        return !reader.failed() && where.offset >= 0 && reader.contains(where.offset, where.length);
    };
    auto corrupt = [&](const QString &what) {
        return Result<void>::failure(QStringLiteral("resource directory %1 is corrupt").arg(what));
    };

    std::vector<Entry> types;
    // The root directory lists the resource types and lies at offset 0 of the resource section.
    if (!readDirectory(0, types))
        return corrupt(QStringLiteral("root"));
    std::vector<Entry> groupNames;
    std::vector<Entry> iconNames;
    for (const Entry &type : types) {
        // A named type has the high bit set in its name field, so it can never equal either type
        // number and is skipped.
        if (type.name != kTypeGroupIcon && type.name != kTypeIcon)
            continue;
        if (!(type.target & kPeHighBit))
            return corrupt(QStringLiteral("of type %1").arg(type.name));
        std::vector<Entry> &names = type.name == kTypeGroupIcon ? groupNames : iconNames;
        if (!names.empty())
            continue; // the first directory of a type wins
        if (!readDirectory(type.target, names))
            return corrupt(QStringLiteral("of type %1").arg(type.name));
    }

    QHash<int, Location> icons;
    for (const Entry &named : iconNames) {
        if (named.name & kPeHighBit)
            continue; // a picture is found by its number only
        Location where{};
        if (!readData(named, where))
            return corrupt(QStringLiteral("of picture %1").arg(named.name));
        // Only the first picture with a given id is kept, as in the NE reader.
        if (!icons.contains(int(named.name)))
            icons.insert(int(named.name), where);
    }
    auto findIcon = [&](int id, Frame &frame) { return findPicture(icons, id, frame); };
    // Each group becomes one icon, in the order the type's directory stores the groups.
    for (const Entry &named : groupNames) {
        Location where{};
        if (!readData(named, where))
            return corrupt(QStringLiteral("of an icon group"));
        auto icon = readGroup(where.offset, where.length, findIcon);
        if (!icon)
            return icon.error();
        m_icons.push_back(std::move(icon).value());
    }
    return {};
}

// Picks the frame whose sides are closest to 32 x 32 by summed distance; ties go to the larger
// area, then to the greater bit depth. For example, among 16 x 16 and 48 x 48 (distance 32 each)
// and 24 x 24 (distance 16), the 24 x 24 wins; between the first two alone, 48 x 48 wins on area.
// Returns null for an icon without frames.
const IconLibrary::Frame *IconLibrary::bestFrame(const Icon &icon)
{
    const Frame *best = nullptr;
    auto distance = [](const Frame &f) { return std::abs(f.width - 32) + std::abs(f.height - 32); };
    for (const Frame &frame : icon) {
        // The first frame is replaced only by a strictly better one, so among equal frames the
        // earliest stays.
        if (!best) {
            best = &frame;
            continue;
        }
        const int d = distance(frame);
        const int bestD = distance(*best);
        const int area = frame.width * frame.height;
        const int bestArea = best->width * best->height;
        if (d < bestD || (d == bestD && (area > bestArea || (area == bestArea && frame.bitCount > best->bitCount))))
            best = &frame;
    }
    return best;
}

Result<QImage> IconLibrary::icon(int index, QSize size) const
{
    if (index < 0 || index >= count())
        return Result<QImage>::failure(QStringLiteral("no icon %1 in a library of %2").arg(index).arg(count()));
    // Only the chosen frame's bytes are sliced out and decoded.
    const Frame *frame = bestFrame(frames(index));
    if (!frame)
        return Result<QImage>::failure(QStringLiteral("icon %1 has no pictures").arg(index));
    auto image = IconImageDecoder::decode(m_bytes.mid(frame->offset, frame->length));
    if (!image)
        return Result<QImage>::failure(QStringLiteral("icon %1: %2").arg(index).arg(image.error().message));
    // An image of the requested size is returned as it is; any other is stretched to that size
    // without keeping its aspect ratio, so a 48 x 48 frame asked for at 32 x 16 comes back 32 x
    // 16.
    if (image->size() == size)
        return image;
    return image->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

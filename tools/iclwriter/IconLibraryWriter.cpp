/*
 * Turns icon frames into bytes and packs them into one of three containers. encodeFrame turns each
 * frame into either a PNG stream or a bottom-up DIB with a palette and an AND mask. write checks
 * the counts, encodes every frame into EncodedFrame pairs, and passes them to writeIco, writeNe or
 * writePe. The two module writers first flatten all icons with collectResources into one file-wide
 * list of picture resources, plus one group resource per icon whose entries name those pictures by
 * id. ByteWriter is the shared little-endian sink; writeNe leaves zeros for resource offsets and
 * patches them once the data is placed.
 */
#include "iclwriter/IconLibraryWriter.h"

#include <QBuffer>
#include <QHash>

namespace IconLibraryWriter {

namespace {

// Largest allowed side; directory entries store a side of 256 as 0 because their byte field holds
// at most 255.
constexpr int kMaxSide = 256;
// Resource type numbers for a single icon picture and for an icon group; NE writes them with the
// high bit set, PE uses them as plain ids.
constexpr int kTypeIcon = 3;
constexpr int kTypeGroupIcon = 14;

/// Little-endian output with patching of fields written before their value is known.
class ByteWriter
{
public:
    qint64 size() const { return m_bytes.size(); }
    void u8(int value) { m_bytes.append(char(value & 0xFF)); }
    // Low byte first; bits above 16 are dropped by the mask in u8.
    void u16(int value)
    {
        u8(value);
        u8(value >> 8);
    }
    // 0x12345678 is written as the bytes 78 56 34 12.
    void u32(quint32 value)
    {
        u16(int(value & 0xFFFF));
        u16(int(value >> 16));
    }
    void bytes(const QByteArray &data) { m_bytes.append(data); }
    void zeros(qint64 count) { m_bytes.append(QByteArray(count, '\0')); }
    // Writes nothing when the buffer is already past offset, so it never truncates.
    void padTo(qint64 offset) { zeros(std::max<qint64>(0, offset - size())); }
    // With alignment 16 and size 0x41, (0x41 + 15) / 16 * 16 = 0x50, so 15 zero bytes are added.
    void align(qint64 alignment) { padTo((size() + alignment - 1) / alignment * alignment); }
    // Overwrites bytes already written; offset + 1 must be below size(), so the placeholder must
    // have been appended first.
    void putU16(qint64 offset, int value)
    {
        m_bytes[offset] = char(value & 0xFF);
        m_bytes[offset + 1] = char((value >> 8) & 0xFF);
    }
    void putU32(qint64 offset, quint32 value)
    {
        putU16(offset, int(value & 0xFFFF));
        putU16(offset + 2, int(value >> 16));
    }
    // Moves the buffer out; meant as the writer's last use.
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Bytes per DIB row, rounded up to a multiple of 4: width 5 at 4 bits is 20 bits, giving (20 + 31)
// / 32 * 4 = 4 bytes; width 33 at 1 bit gives 8.
qint64 rowStride(qint64 width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

// One threshold shared by the palette builder, 24-bit clearing and the AND mask, so all three
// agree on which pixels are see-through.
bool transparent(QRgb pixel)
{
    return qAlpha(pixel) < 128;
}

// Directory entries need both the picture's size and depth and the encoded byte length, so the two
// travel together.
struct EncodedFrame
{
    Frame frame;
    QByteArray data;
};
using EncodedIcon = std::vector<EncodedFrame>;

/// The icon directory entry fields before the size (and the id or offset).
void writeDirectoryEntryStart(ByteWriter &out, const EncodedFrame &encoded)
{
    const QImage &image = encoded.frame.image;
    // PNG frames are declared as 32-bit whatever bitCount the frame carries.
    const int bitCount = encoded.frame.png ? 32 : encoded.frame.bitCount;
    out.u8(image.width() >= kMaxSide ? 0 : image.width());
    out.u8(image.height() >= kMaxSide ? 0 : image.height());
    // A colour count only for depths below 8: 4 bits gives 16, 1 bit gives 2, and 8 bits or more
    // store 0.
    out.u8(bitCount < 8 ? 1 << bitCount : 0);
    out.u8(0);
    out.u16(1);
    out.u16(bitCount);
    // Callers append the last field themselves: a 2-byte resource id in a group, or a 4-byte file
    // offset in an .ico.
    out.u32(quint32(encoded.data.size()));
}

// The group resource is the 6-byte icon header followed by 14-byte entries that end in a resource
// id. firstId is the id of this icon's first picture: after two earlier icons of 3 frames each, it
// is 7, and the entries get 7, 8 and so on.
QByteArray groupResource(const EncodedIcon &icon, int firstId)
{
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    // Fits 16 bits because write rejects icons with more than 0xFFFF frames.
    out.u16(int(icon.size()));
    for (std::size_t i = 0; i < icon.size(); ++i) {
        writeDirectoryEntryStart(out, icon[i]);
        out.u16(firstId + int(i));
    }
    return out.take();
}

QByteArray writeIco(const EncodedIcon &icon)
{
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(int(icon.size()));
    // Data begins after the 6-byte header and 16 bytes per entry: with two frames the first starts
    // at 38 and the second at 38 plus the first one's size.
    qint64 offset = 6 + 16 * qint64(icon.size());
    for (const EncodedFrame &frame : icon) {
        writeDirectoryEntryStart(out, frame);
        out.u32(quint32(offset));
        offset += frame.data.size();
    }
    for (const EncodedFrame &frame : icon)
        out.bytes(frame.data);
    return out.take();
}

/// The resources of a module: every frame as a numbered icon picture (numbered from
/// 1 across the file), every icon as a numbered group (from 1) naming its pictures.
struct Resources
{
    // Picture i (0-based) gets resource id i + 1; group i likewise gets id i + 1.
    std::vector<QByteArray> pictures;
    std::vector<QByteArray> groups;
};

Resources collectResources(const std::vector<EncodedIcon> &icons)
{
    Resources resources;
    for (const EncodedIcon &icon : icons) {
        // The group is built before this icon's frames are appended, so pictures.size() + 1 is the
        // id its first frame is about to get.
        resources.groups.push_back(groupResource(icon, int(resources.pictures.size()) + 1));
        for (const EncodedFrame &frame : icon)
            resources.pictures.push_back(frame.data);
    }
    return resources;
}

// Minimal MZ stub: the signature, the relocation offset at 0x18, and at 0x3C the file offset of
// the new header; every other byte is zero.
void writeDosHeader(ByteWriter &out, quint32 newHeader)
{
    out.bytes("MZ");
    out.padTo(0x18);
    out.u16(0x40); // relocation table offset 0x40 marks a new executable
    out.padTo(0x3C);
    out.u32(newHeader);
}

// Builds a 16-bit module with no segments: DOS stub, NE header at 0x40, resource table, resident
// names, an empty entry table, then the resources, each on a 2^shift boundary. Resource offsets
// and lengths count in units of 2^shift, so shift is chosen before writing from an upper estimate
// of the file size.
Result<QByteArray> writeNe(const std::vector<EncodedIcon> &icons)
{
    const Resources resources = collectResources(icons);
    // Names are 15-bit numbers and counts 16-bit.
    if (resources.pictures.size() > 0x7FFF)
        return Result<QByteArray>::failure(QStringLiteral("%1 pictures are too many for a 16-bit module")
                                               .arg(resources.pictures.size()));
    // kHeader is the NE header's file offset; the offsets computed below are relative to it, as
    // the header fields expect.
    constexpr qint64 kHeader = 0x40;
    constexpr qint64 kHeaderSize = 0x40;
    // Shift word, two 8-byte type headers, 12 bytes per resource, and the closing zero word; 3
    // pictures and 1 group give 2 + 16 + 48 + 2 = 68.
    const qint64 tableSize = 2 + 2 * (8 + 0) + 12 * qint64(resources.pictures.size() + resources.groups.size()) + 2;
    const QByteArray moduleName("ICONS");

    // The shift must let every offset and length fit 16 bits.
    qint64 end = kHeader + kHeaderSize + tableSize + 64;
    // Each item is counted with 512 extra bytes as an allowance for its alignment padding.
    for (const QByteArray &data : resources.pictures)
        end += data.size() + 512;
    for (const QByteArray &data : resources.groups)
        end += data.size() + 512;
    // The smallest shift from 4 up that makes end fit 16 bits: end = 2,000,000 gives 125,000 at
    // shift 4, too large, and 62,500 at shift 5, so items align to 32 bytes.
    int shift = 4;
    while ((end >> shift) > 0xFFFF)
        ++shift;
    if (shift > 15)
        return Result<QByteArray>::failure(QStringLiteral("too much picture data for a 16-bit module"));
    const qint64 alignment = qint64(1) << shift;

    ByteWriter out;
    writeDosHeader(out, quint32(kHeader));
    out.padTo(kHeader);
    const qint64 tableOffset = kHeaderSize;
    const qint64 residentOffset = tableOffset + tableSize;
    // The resident names take a length byte, the name, a 2-byte ordinal and an end byte; with a
    // 68-byte table they start at 0x40 + 68 = 132, and the entry table at 132 + 1 + 5 + 2 + 1 =
    // 141.
    const qint64 entryOffset = residentOffset + 1 + moduleName.size() + 2 + 1;
    out.bytes("NE");
    out.u8(5);
    out.u8(10);
    out.u16(int(entryOffset));     // entry table
    // These 2 bytes are the zero word written after the resident names.
    out.u16(2);                    // its length
    out.u32(0);                    // checksum
    out.u16(0x8000);               // library module
    out.u16(0);                    // automatic data segment
    out.u16(0);                    // heap
    out.u16(0);                    // stack
    out.u32(0);                    // CS:IP
    out.u32(0);                    // SS:SP
    out.u16(0);                    // segments
    out.u16(0);                    // module references
    out.u16(0);                    // non-resident names size
    out.u16(int(tableOffset));     // segment table (empty)
    out.u16(int(tableOffset));     // resource table
    out.u16(int(residentOffset));  // resident names
    out.u16(int(entryOffset + 2)); // module references (empty)
    out.u16(int(entryOffset + 2)); // imported names
    out.u32(0);                    // non-resident names, absolute
    out.u16(0);
    out.u16(shift);                // segment alignment
    out.u16(0);
    out.u8(2);                     // Windows
    out.u8(0);
    // Zero-fills up to the field at header offset 0x3E.
    out.padTo(kHeader + 0x3E);
    out.u16(0x030A);               // Windows 3.10

    // Resource table: the alignment shift, the pictures, then the groups.
    const qint64 table = kHeader + tableOffset;
    out.u16(shift);
    std::vector<qint64> pictureEntries;
    std::vector<qint64> groupEntries;
    // Writes a type header and one 12-byte entry per item, recording each entry's absolute
    // position so writeData can fill in the offset and length once the data is placed. The ids run
    // i + 1 within each type, matching the ids that group resources refer to.
    auto writeType = [&](int type, const std::vector<QByteArray> &items, std::vector<qint64> &entries) {
        out.u16(0x8000 | type);
        out.u16(int(items.size()));
        out.u32(0);
        for (std::size_t i = 0; i < items.size(); ++i) {
            entries.push_back(out.size());
            out.u16(0);              // offset, patched below
            out.u16(0);              // length, patched below
            out.u16(0x0C50);         // moveable, pure, discardable
            out.u16(0x8000 | int(i + 1));
            out.u16(0);
            out.u16(0);
        }
    };
    writeType(kTypeIcon, resources.pictures, pictureEntries);
    writeType(kTypeGroupIcon, resources.groups, groupEntries);
    out.u16(0);
    // The header has already published offsets derived from tableSize, so it must equal the bytes
    // actually written.
    Q_ASSERT(out.size() == table + tableSize);

    // Resident names: the module name with ordinal 0, then the end byte; an empty
    // entry table.
    out.u8(int(moduleName.size()));
    out.bytes(moduleName);
    out.u16(0);
    out.u8(0);
    // The empty entry table, the 2 bytes that the header's entry table offset points to.
    out.u16(0);

    // Aligns each item, then patches its entry with its position >> shift and its length rounded
    // up to whole units. With shift 4, an item of 1,150 bytes at 0x200 gets offset 0x20 and length
    // (1150 + 15) >> 4 = 72.
    auto writeData = [&](const std::vector<QByteArray> &items, const std::vector<qint64> &entries) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            out.align(alignment);
            out.putU16(entries[i], int(out.size() >> shift));
            out.putU16(entries[i] + 2, int((items[i].size() + alignment - 1) >> shift));
            out.bytes(items[i]);
        }
    };
    // Pictures before groups, the same order as the entries recorded by writeType.
    writeData(resources.pictures, pictureEntries);
    writeData(resources.groups, groupEntries);
    // Final padding keeps the last item's rounded-up length inside the file.
    out.align(alignment);
    return out.take();
}

// Builds a 32-bit resource-only DLL: DOS stub, PE header at 0x40, and one .rsrc section at RVA
// 0x1000 and file offset 0x200. Every offset in the section is computed first, so directories and
// data are written in one pass without patching.
Result<QByteArray> writePe(const std::vector<EncodedIcon> &icons)
{
    const Resources resources = collectResources(icons);
    constexpr quint32 kPeHeader = 0x40;
    constexpr quint32 kFileAlignment = 0x200;
    constexpr quint32 kSectionAlignment = 0x1000;
    constexpr quint32 kResourceRva = 0x1000;

    // The resource section: root directory (types 3 and 14, ascending), a directory
    // per type with its numbered names, one language directory per resource, the data
    // entries, then the data.
    struct Item
    {
        int type;
        int id;
        const QByteArray *data;
    };
    // Pictures first, then groups, each with ascending ids, the order the directory entries are
    // written in; the pointers stay valid while resources lives.
    std::vector<Item> items;
    for (std::size_t i = 0; i < resources.pictures.size(); ++i)
        items.push_back({kTypeIcon, int(i + 1), &resources.pictures[i]});
    for (std::size_t i = 0; i < resources.groups.size(); ++i)
        items.push_back({kTypeGroupIcon, int(i + 1), &resources.groups[i]});
    const qint64 pictureCount = qint64(resources.pictures.size());
    const qint64 groupCount = qint64(resources.groups.size());

    const qint64 root = 0;
    // The root is a 16-byte header plus two 8-byte entries. With 3 pictures and 1 group:
    // pictureDir 32, groupDir 72, languageDirs 96, dataEntries 96 + 4 * 24 = 192, and data from
    // 192 + 4 * 16 = 256.
    const qint64 pictureDir = root + 16 + 2 * 8;
    const qint64 groupDir = pictureDir + 16 + 8 * pictureCount;
    const qint64 languageDirs = groupDir + 16 + 8 * groupCount;
    const qint64 dataEntries = languageDirs + 24 * qint64(items.size());
    qint64 dataStart = dataEntries + 16 * qint64(items.size());
    std::vector<qint64> dataOffsets;
    for (const Item &item : items) {
        // Each data blob starts on an 8-byte boundary.
        dataStart = (dataStart + 7) / 8 * 8;
        dataOffsets.push_back(dataStart);
        dataStart += item.data->size();
    }
    const qint64 sectionSize = dataStart;
    if (sectionSize > 0x7FFFFFFF)
        return Result<QByteArray>::failure(QStringLiteral("too much picture data for a module"));

    ByteWriter section;
    // A 16-byte directory header announcing only numeric entries.
    auto directoryHeader = [&](int idEntries) {
        section.u32(0);
        section.u32(0);
        section.u16(4);
        section.u16(0);
        section.u16(0); // named entries
        section.u16(idEntries);
    };
    // The high bit marks an entry that points to another directory rather than to a data entry.
    constexpr quint32 kSubdirectory = 0x80000000u;
    directoryHeader(2);
    section.u32(kTypeIcon);
    section.u32(kSubdirectory | quint32(pictureDir));
    section.u32(kTypeGroupIcon);
    section.u32(kSubdirectory | quint32(groupDir));
    for (int type : {kTypeIcon, kTypeGroupIcon}) {
        directoryHeader(int(type == kTypeIcon ? pictureCount : groupCount));
        // Scans every item for each type; index i also selects the item's 24-byte language
        // directory.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].type != type)
                continue;
            section.u32(quint32(items[i].id));
            section.u32(kSubdirectory | quint32(languageDirs + 24 * qint64(i)));
        }
    }
    // Each language directory is a header plus one entry; that entry points at a data entry and
    // has no high bit.
    for (std::size_t i = 0; i < items.size(); ++i) {
        directoryHeader(1);
        section.u32(0x0409); // English (United States)
        section.u32(quint32(dataEntries + 16 * qint64(i)));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Data entries hold RVAs, so the section offset is shifted by kResourceRva.
        section.u32(kResourceRva + quint32(dataOffsets[i]));
        section.u32(quint32(items[i].data->size()));
        section.u32(0);
        section.u32(0);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Pads to the precomputed offset, so the data lands exactly where the data entries say.
        section.padTo(dataOffsets[i]);
        section.bytes(*items[i].data);
    }
    const QByteArray sectionBytes = section.take();
    // The raw size is rounded to the file alignment (1,000 bytes becomes 1,024); the image size
    // adds the section rounded to whole 0x1000 pages.
    const quint32 rawSize = quint32((sectionBytes.size() + kFileAlignment - 1) / kFileAlignment * kFileAlignment);
    const quint32 virtualSize = quint32(sectionBytes.size());
    const quint32 imageSize =
        kResourceRva + (virtualSize + kSectionAlignment - 1) / kSectionAlignment * kSectionAlignment;

    ByteWriter out;
    writeDosHeader(out, kPeHeader);
    out.padTo(kPeHeader);
    out.bytes(QByteArray("PE\0\0", 4));
    // File header: i386, one section, a 32-bit DLL without code.
    out.u16(0x014C);
    out.u16(1);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    // The optional header size: PE32 fields plus 16 data directories.
    out.u16(224);
    out.u16(0x2102);
    // Optional header (PE32).
    out.u16(0x010B);
    out.u8(6);
    out.u8(0);
    out.u32(0);            // code
    out.u32(rawSize);      // initialised data
    out.u32(0);            // uninitialised data
    out.u32(0);            // entry point: none
    out.u32(0);            // base of code
    out.u32(kResourceRva); // base of data
    out.u32(0x10000000);   // image base
    out.u32(kSectionAlignment);
    out.u32(kFileAlignment);
    out.u16(4);
    out.u16(0);
    out.u16(0);
    out.u16(0);
    out.u16(4);
    out.u16(0);
    out.u32(0);
    out.u32(imageSize);
    out.u32(kFileAlignment); // headers
    out.u32(0);              // checksum
    out.u16(2);              // Windows GUI
    out.u16(0);
    out.u32(0x100000);
    out.u32(0x1000);
    out.u32(0x100000);
    out.u32(0x1000);
    out.u32(0);
    out.u32(16);
    for (int i = 0; i < 16; ++i) {
        // Only directory 2, the resource table, is filled.
        out.u32(i == 2 ? kResourceRva : 0);
        out.u32(i == 2 ? virtualSize : 0);
    }
    // The one section.
    out.bytes(QByteArray(".rsrc\0\0\0", 8));
    out.u32(virtualSize);
    out.u32(kResourceRva);
    out.u32(rawSize);
    // Raw data starts at 0x200; the headers end at 0x40 + 4 + 20 + 224 + 40 = 0x160, so the
    // padding below fits.
    out.u32(kFileAlignment);
    out.u32(0);
    out.u32(0);
    out.u16(0);
    out.u16(0);
    out.u32(0x40000040); // initialised data, readable
    out.padTo(kFileAlignment);
    out.bytes(sectionBytes);
    // The file ends exactly at headers plus rawSize.
    out.padTo(kFileAlignment + rawSize);
    return out.take();
}

} // namespace

// Converts to ARGB32 so that pixel() yields comparable values whatever the source format, checks
// the size, then stores the frame as PNG or as a DIB: a 40-byte header, a palette for depths up to
// 8, colour rows, then 1-bit mask rows, both bottom-up.
Result<QByteArray> encodeFrame(const Frame &frame)
{
    const QImage image = frame.image.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // A null image has size 0 x 0 and fails here.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return Result<QByteArray>::failure(QStringLiteral("picture of %1 x %2 pixels").arg(width).arg(height));
    // PNG frames skip the depth check, so their bitCount is not used here.
    if (frame.png) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return Result<QByteArray>::failure(QStringLiteral("png encoding failed"));
        return png;
    }
    const int bitCount = frame.bitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return Result<QByteArray>::failure(QStringLiteral("%1 bits per pixel").arg(bitCount));

    // Palette of the opaque colours, in order of first appearance.
    std::vector<QRgb> palette;
    // Keyed on RGB with alpha removed, so colours that differ only in alpha share a slot; the
    // palette keeps the first such pixel.
    QHash<QRgb, int> paletteIndex;
    if (bitCount <= 8) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (transparent(pixel) || paletteIndex.contains(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel))))
                    continue;
                paletteIndex.insert(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), int(palette.size()));
                palette.push_back(pixel);
            }
        }
        // For example, 17 opaque colours at 4 bits fail.
        if (palette.size() > std::size_t(1) << bitCount)
            return Result<QByteArray>::failure(
                QStringLiteral("%1 colours do not fit %2 bits").arg(palette.size()).arg(bitCount));
        // Unused slots are black; transparent pixels take index 0 and have their mask bit set.
        palette.resize(std::size_t(1) << bitCount, qRgb(0, 0, 0));
    }

    const qint64 colourStride = rowStride(width, bitCount);
    const qint64 maskStride = rowStride(width, 1);
    ByteWriter out;
    out.u32(40);
    out.u32(quint32(width));
    // Doubled height covers the colour rows plus the mask rows.
    out.u32(quint32(height * 2));
    out.u16(1);
    out.u16(bitCount);
    out.u32(0);
    out.u32(quint32((colourStride + maskStride) * height));
    out.u32(0);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    // Palette entries are stored blue, green, red, then a zero byte; alpha is dropped.
    for (QRgb colour : palette) {
        out.u8(qBlue(colour));
        out.u8(qGreen(colour));
        out.u8(qRed(colour));
        out.u8(0);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (bitCount <= 8) {
                const int index =
                    transparent(pixel) ? 0 : paletteIndex.value(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
                const int perByte = 8 / bitCount;
                // At 4 bits, perByte is 2: x = 2 gives shift 4 (high nibble of byte 1) and x = 3
                // gives shift 0 (low nibble).
                const int shift = 8 - bitCount * (1 + x % perByte);
                row[x / perByte] = char(quint8(row[x / perByte]) | (index << shift));
            } else {
                const int bytes = bitCount / 8;
                // At 24 bits, transparent pixels are written black; at 32 bits they keep their
                // colour and alpha.
                const bool clear = transparent(pixel) && bitCount == 24;
                row[x * bytes] = char(clear ? 0 : qBlue(pixel));
                row[x * bytes + 1] = char(clear ? 0 : qGreen(pixel));
                row[x * bytes + 2] = char(clear ? 0 : qRed(pixel));
                if (bitCount == 32)
                    row[x * bytes + 3] = char(qAlpha(pixel));
            }
        }
        out.bytes(row);
    }
    // A set bit means transparent, most significant bit first: x = 9 sets 0x40 in byte 1.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x)
            if (transparent(image.pixel(x, y)))
                row[x / 8] = char(quint8(row[x / 8]) | (0x80 >> (x % 8)));
        out.bytes(row);
    }
    return out.take();
}

// Checks the icon counts, encodes every frame, and stops at the first failure with the icon index
// added to the message.
Result<QByteArray> write(const std::vector<Icon> &icons, Format format)
{
    if (format == Format::Ico && icons.size() != 1)
        return Result<QByteArray>::failure(QStringLiteral("an icon file holds one icon, not %1").arg(icons.size()));
    std::vector<EncodedIcon> encoded;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // An empty icon or more than 0xFFFF frames fails, e.g. "icon 2 has 0 pictures".
        if (icons[i].empty() || icons[i].size() > 0xFFFF)
            return Result<QByteArray>::failure(QStringLiteral("icon %1 has %2 pictures").arg(i).arg(icons[i].size()));
        EncodedIcon icon;
        for (const Frame &frame : icons[i]) {
            auto data = encodeFrame(frame);
            if (!data)
                return Result<QByteArray>::failure(QStringLiteral("icon %1: %2").arg(i).arg(data.error().message));
            icon.push_back({frame, data.value()});
        }
        encoded.push_back(std::move(icon));
    }
    switch (format) {
    case Format::Ne:
        return writeNe(encoded);
    case Format::Pe:
        return writePe(encoded);
    case Format::Ico:
        return writeIco(encoded.front());
    }
    // Reached only when format holds a value outside the enum.
    return Result<QByteArray>::failure(QStringLiteral("unknown format"));
}

} // namespace IconLibraryWriter

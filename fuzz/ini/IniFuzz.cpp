// Random bytes as an ini file: loading never crashes, and what was loaded survives
// a save and a second load unchanged. The bytes after the first NUL are edits
// (writes, deletes, erases) applied to the loaded document: every line written
// stays readable, and a copy taken before the edits keeps what it held.
#include "platform/IniDocument.h"

#include <cstdint>
#include <cstdlib>

namespace {

void checkRoundTrip(const IniDocument &document)
{
    const QByteArray saved = document.toBytes();
    if (IniDocument::fromBytes(saved).toBytes() != saved)
        std::abort();
    for (const QString &section : document.sectionNames())
        for (const QString &key : document.keyNames(section))
            (void)document.readInteger(section, key, 0);
}

/// Names from a small alphabet, so that edits meet the sections and keys they made.
QString shortName(uint8_t byte)
{
    static const char16_t letters[] = u"aAbBcCяЯ";
    QString name;
    name += QChar(letters[byte % 8]);
    if (byte & 0x08)
        name += QChar(letters[(byte >> 4) % 8]);
    return name;
}

void applyEdits(IniDocument &document, const uint8_t *edit, size_t size)
{
    for (size_t at = 0; at + 3 <= size; at += 3) {
        const QString section = shortName(edit[at + 1] & 0x07); // four sections, in either case
        const QString key = shortName(edit[at + 2]);
        switch (edit[at] % 4) {
        case 0:
        case 1:
            document.writeString(section, key, QString::number(edit[at] * 7 + at));
            if (document.readString(section, key) != QString::number(edit[at] * 7 + at))
                std::abort();
            break;
        case 2:
            document.deleteKey(section, key);
            if (document.valueExists(section, key))
                std::abort();
            break;
        default:
            document.eraseSection(section);
            if (document.sectionExists(section))
                std::abort();
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    size_t fileSize = 0;
    while (fileSize < size && data[fileSize] != 0)
        ++fileSize;
    IniDocument document = IniDocument::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(fileSize)));
    checkRoundTrip(document);
    if (fileSize == size)
        return 0;

    const IniDocument before = document;
    const QByteArray beforeBytes = before.toBytes();
    applyEdits(document, data + fileSize + 1, size - fileSize - 1);
    checkRoundTrip(document);
    if (before.toBytes() != beforeBytes)
        std::abort();
    return 0;
}

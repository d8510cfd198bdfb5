/*
 * Turns the stored bytes of a zip entry name into text and then into a safe relative path.
 * decode() tries strict UTF-8 and falls back to code page 866 for the whole name. toRelativePath()
 * unifies separators, rejects absolute names, forbidden characters and ".." parts, and drops empty
 * and "." parts. checkPathLimit() then makes sure the resulting path, placed below the extraction
 * folder, stays within the system's per-name and whole-path byte limits. The extractor calls these
 * three in that order for every entry, and the writer uses the last one for every file it packs.
 */
#include "platform/zip/ZipEntryName.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <climits>

namespace {

// Code points of bytes 0xB0..0xFF of code page 866; 0x80..0xAF are U+0410..U+043F.
constexpr std::array<char16_t, 80> kCp866High = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0, // F8
};

// Each byte yields exactly one UTF-16 unit, so the reserve by byte count is exact.
QString decodeCp866(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            text += QChar(byte);
        else if (byte < 0xB0)
            text += QChar(char16_t(0x0410 + (byte - 0x80)));
        else
            text += QChar(kCp866High[byte - 0xB0]);
    }
    return text;
}

bool isForbiddenCharacter(QChar ch)
{
    // ':' here also refuses drive-relative names such as "C:x", which pass the leading-"/" test.
    return ch.unicode() < 0x20 || ch.unicode() == 0x7F || ch == u':';
}

} // namespace

namespace ZipEntryName {

QString decode(const QByteArray &stored)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder is stateless and reads the whole name at once, so one invalid sequence anywhere
    // sends the entire name to code page 866. Plain ASCII is valid UTF-8 and never reaches the
    // fallback.
    QString text = utf8.decode(stored);
    if (!utf8.hasError())
        return text;
    return decodeCp866(stored);
}

Result<RelativePath> toRelativePath(const QString &name)
{
    using R = Result<RelativePath>;
    QString unified = name;
    // The replacement comes before every test, so "\x" and "\\server\x" both start with "/" here
    // and are refused as absolute.
    unified.replace(u'\\', u'/');
    if (unified.isEmpty())
        return R::failure(QStringLiteral("пустое имя элемента архива"));
    if (unified.startsWith(u'/'))
        return R::failure(QStringLiteral("абсолютный путь в архиве"), name);
    for (QChar ch : unified)
        if (isForbiddenCharacter(ch))
            return R::failure(QStringLiteral("недопустимый знак в имени элемента архива"), name);

    QStringList parts;
    for (const QString &part : unified.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        // Refused even when it would stay inside the folder ("a/../b"), since parts are never
        // resolved against each other.
        if (part == u"..")
            return R::failure(QStringLiteral("путь в архиве выходит за пределы папки"), name);
        parts << part;
    }
    // Reached by names made only of separators and dots, such as "./" or "/./" after unification.
    if (parts.isEmpty())
        return R::failure(QStringLiteral("пустое имя элемента архива"), name);
    // For example, "a\.\b\" becomes "a/./b/", whose parts are "a" and "b", giving the path "a/b"
    // with isFolder true. A name ending in "/." is not marked as a folder.
    return RelativePath{parts.join(u'/'), unified.endsWith(u'/')};
}

Result<void> checkPathLimit(const QString &folder, const QString &relative)
{
    const QByteArray bytes = QFile::encodeName(relative);
    // Lengths are counted in bytes of the local file-name encoding, not in characters: under a
    // UTF-8 locale each Cyrillic letter takes two bytes.
    for (const QByteArray &part : bytes.split('/'))
        if (part.size() > NAME_MAX)
            return Result<void>::failure(QStringLiteral("слишком длинное имя в архиве"), relative);
    const QByteArray base = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    // The "+ 1" is the joining "/". The test uses ">=" because PATH_MAX counts the terminating NUL
    // as well.
    if (base.size() + 1 + bytes.size() >= PATH_MAX)
        return Result<void>::failure(QStringLiteral("слишком длинный путь в архиве"), relative);
    return Result<void>::success();
}

} // namespace ZipEntryName

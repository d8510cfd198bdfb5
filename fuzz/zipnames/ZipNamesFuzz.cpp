// Random bytes as a stored zip entry name: an accepted name always stays below the
// extraction folder, whatever the bytes.
#include "platform/zip/ZipEntryName.h"

#include <QDir>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray stored(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto path = ZipEntryName::toRelativePath(ZipEntryName::decode(stored));
    if (!path.ok())
        return 0;
    const QString &relative = path->path;
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.contains(u'\\') || relative.contains(u':'))
        std::abort();
    for (const QString &part : relative.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            std::abort();
    const QString root = QStringLiteral("/work/tmpprjct");
    if (!QDir::cleanPath(root + u'/' + relative).startsWith(root + u'/'))
        std::abort();
    return 0;
}

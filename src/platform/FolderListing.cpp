#include "platform/FolderListing.h"

#include "platform/Paths.h"

#include <QDir>

#include <algorithm>

namespace FolderListing {

bool windowsNameLess(const QString &a, const QString &b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // One UTF-16 unit at a time, as the file system's upper-case table works.
        const char16_t ua = QChar::toUpper(a[i].unicode());
        const char16_t ub = QChar::toUpper(b[i].unicode());
        if (ua != ub)
            return ua < ub;
    }
    return a.size() < b.size();
}

QStringList filesWithExtension(const QString &folder, const QString &extension)
{
    QDir dir(folder);
    QStringList names;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : entries)
        if (name.endsWith(extension, Qt::CaseInsensitive) && Paths::fileExists(dir.filePath(name)))
            names.append(name);
    // Names that differ in letter case only cannot both exist on Windows; here they
    // can, and they keep a fixed order.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        if (windowsNameLess(a, b) || windowsNameLess(b, a))
            return windowsNameLess(a, b);
        return a < b;
    });
    return names;
}

} // namespace FolderListing

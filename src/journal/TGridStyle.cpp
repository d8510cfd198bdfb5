/*
 * Loads a grid-style file into a named list of colour items and answers lookups by name, falling
 * back to the Default item. The loaded items stay in Items so callers can enumerate them.
 */
#include "journal/TGridStyle.h"

#include "platform/IniDocument.h"
#include "platform/Paths.h"

namespace {

constexpr qint32 kBlack = 0;
constexpr qint32 kWhite = 16777215;

} // namespace

TGridStyle::TGridStyle(const QString &fileName)
{
    // A style file that cannot be read gives the default colours, as a missing one does.
    // The data folder may come from another system with other letter case.
    const QString path = Paths::fileNoCase(fileName);
    // A path that is not found and a file that fails to read both end up as an empty document, so
    // every read below returns its default.
    const Result<IniDocument> read = path.isEmpty() ? Result<IniDocument>(IniDocument()) : IniDocument::fromFile(path);
    const IniDocument file = read ? *read : IniDocument();
    for (int n = 1;; ++n) {
        const QString section = QStringLiteral("Type_%1").arg(n);
        if (!file.sectionExists(section))
            break;
        Items.Add(file.readString(section, QStringLiteral("Type"), QString()),
                  new TGridStyleItem(file.readInteger(section, QStringLiteral("Font"), kBlack),
                                     file.readInteger(section, QStringLiteral("Back"), kWhite)));
    }
    // Ok, Error and Default are always added, even when their sections are absent. m_default ends
    // as the last one added, which is the Default item.
    for (const char *name : {"Ok", "Error", "Default"}) {
        const QString section = QLatin1String(name);
        auto *item = new TGridStyleItem(file.readInteger(section, QStringLiteral("Font"), kBlack),
                                        file.readInteger(section, QStringLiteral("Back"), kWhite));
        Items.Add(section, item);
        m_default = item;
    }
}

TGridStyleItem *TGridStyle::GetStyle(const QString &typeName) const
{
    if (TGridStyleItem *item = FindItem(typeName))
        return item;
    return m_default;
}

TGridStyleItem *TGridStyle::FindItem(const QString &name) const
{
    return Items.find(name);
}

#include "model/TResLib.h"

#include "platform/FolderListing.h"
#include "platform/IconLibrary.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/TransparentBitmap.h"

TResLib *ResLib = nullptr;

namespace {

QString templatesFolder()
{
    return Paths::workingFolder() + QStringLiteral("Templates/");
}

/// The library of that name in the folder; the template set comes from Windows, where
/// "largeicons.icl" is the same file, so the letter case of the name may differ.
QString libraryFile(const QString &folder, const QString &name)
{
    const QString found = Paths::findFileNoCase(folder, name);
    return found.isEmpty() ? folder + name : found;
}

QString stateIconsFile()
{
    return libraryFile(Paths::executableFolder(), QStringLiteral("AddStIcons.icl"));
}

} // namespace

TResLib::TResLib()
    : m_largeIcons(std::make_unique<ImageList>(32, 32))
    , m_smallIcons(std::make_unique<ImageList>(16, 16))
{
    if (Paths::fileExists(stateIconsFile()))
        m_stateIcons = std::make_unique<ImageList>(10, 10);
}

TResLib::~TResLib() = default;

bool TResLib::Load()
{
    m_lastError.clear();
    if (!LoadIconLibrary(m_largeIcons.get(), libraryFile(templatesFolder(), QStringLiteral("LargeIcons.icl"))))
        return false;
    if (!LoadIconLibrary(m_smallIcons.get(), libraryFile(templatesFolder(), QStringLiteral("SmallIcons.icl"))))
        return false;
    if (m_stateIcons && !LoadIconLibrary(m_stateIcons.get(), stateIconsFile()))
        return false;
    return LoadBitmaps(templatesFolder());
}

const QImage *TResLib::GetBitmap(int index) const
{
    if (index < 0 || index >= bitmapCount())
        return nullptr;
    return m_bitmaps[std::size_t(index)].get();
}

bool TResLib::LoadIconLibrary(ImageList *list, const QString &fileName)
{
    if (!list || !Paths::fileExists(fileName)) {
        m_lastError = QStringLiteral("no icon library %1").arg(fileName);
        return false;
    }
    list->clear();
    // A broken library fails the load as a whole: icons past a bad one would
    // otherwise slide onto the wrong device types.
    auto library = IconLibrary::fromFile(fileName);
    if (!library) {
        m_lastError = library.errorText();
        return false;
    }
    for (int i = 0; i < library->count(); ++i) {
        auto icon = library->icon(i, QSize(list->width(), list->height()));
        if (!icon) {
            m_lastError = fileName + QStringLiteral(": ") + icon.errorText();
            list->clear();
            return false;
        }
        list->add(icon.value());
    }
    return true;
}

bool TResLib::LoadBitmaps(const QString &directory)
{
    if (!Paths::directoryExists(directory)) {
        m_lastError = QStringLiteral("no templates folder %1").arg(directory);
        return false;
    }
    m_bitmaps.clear();
    // The template set numbers its pictures by their place in a Windows listing.
    for (const QString &name : FolderListing::filesWithExtension(directory, QStringLiteral(".bmp"))) {
        QImage loaded;
        if (!loaded.load(directory + name, "BMP"))
            throw SystemError(QStringLiteral("Неверный формат рисунка %1").arg(name));
        m_bitmaps.push_back(std::make_unique<QImage>(TransparentBitmap::make(loaded)));
    }
    return true;
}

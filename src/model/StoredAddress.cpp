#include "model/StoredAddress.h"

#include "model/NodeFileLayout.h"
#include "platform/IniDocument.h"
#include "platform/NumberText.h"

using namespace NodeFileLayout;

namespace {

/// A hand-edited value may be of any length; the user is shown its start.
constexpr int kShownCharacters = 16;

} // namespace

StoredAddress StoredAddress::read(const IniDocument &file)
{
    StoredAddress address;
    const std::optional<QStringView> text = file.valueView(subSection(kInfo, kAddressSub), kValue);
    if (!text) {
        address.readable = false;
        return address;
    }
    const std::optional<int> number = NumberText::parseInt32(*text);
    if (number)
        address.value = quint8(*number); // the low 8 bits, as every number of the file
    if (number && *number >= 0 && *number <= 0xFF)
        return address;
    address.readable = false;
    address.unreadText = text->toString();
    return address;
}

QString StoredAddress::unreadDescription() const
{
    if (!unreadText)
        return QStringLiteral("в файле адреса нет");
    const QString shown =
        unreadText->size() <= kShownCharacters ? *unreadText : unreadText->left(kShownCharacters - 1) + u'…';
    return QStringLiteral("в файле «") + shown + u'»';
}

/*
 * Builds every text about a node from the node at call time. columnText picks a column's text,
 * caption guards it against exceptions, and hint and infoPanel join several lines using the same
 * address helper. The tile captions and the tool tip share the label constants, so they read
 * alike.
 */
#include "designer/NodeTexts.h"

#include "model/TAddrNode.h"

namespace NodeTexts {

namespace {

const QString kAddressLabel = QStringLiteral("Vivor:  ");
const QString kTypeLabel = QStringLiteral("Тип:  ");

QString zoneWord(const TAddrNode &node)
{
    // HasZones chooses the plural word; HasZone alone decides whether zones are shown at all.
    return node.HasZones() ? QStringLiteral("Зоны") : QStringLiteral("Зона");
}

QString columnText(const TAddrNode &node, int column, bool tileView)
{
    switch (column) {
    case NameColumn:
        return node.Name();
    case AddressColumn:
        return (tileView ? kAddressLabel : QString()) + address(node);
    case TypeColumn:
        return node.TypeName();
    case ZonesColumn:
        // A node without a zone entry gets an empty zones cell.
        if (!node.HasZone())
            return {};
        return (tileView ? zoneWord(node) + QStringLiteral(":  ") : QString()) + node.GetZonesText();
    default:
        return {};
    }
}

} // namespace

QString address(const TAddrNode &node)
{
    // When addressRead is false, the stored number is not shown.
    return node.addressRead() ? QString::number(node.Address()) : QStringLiteral("?");
}

QString caption(const TAddrNode &node, int column, bool tileView)
{
    // A caption that cannot be computed stays empty; the list goes on drawing.
    try {
        return columnText(node, column, tileView);
    } catch (...) {
        return {};
    }
}

int tileDetailCount(const TAddrNode &node)
{
    // The count matches the columns shown: name, address, type, and zones only with a zone entry.
    return node.HasZone() ? 4 : 3;
}

QString hint(const TAddrNode &node)
{
    QString text = node.Name() + u'\n' + kAddressLabel + address(node) + u'\n' + kTypeLabel
                   + node.TypeName();
    if (node.HasZone())
        text += u'\n' + zoneWord(node) + QStringLiteral(":  ") + node.GetZonesText();
    return text;
}

QString infoPanel(int selectedCount, const TAddrNode *node)
{
    // A count of zero or less gets the no-selection text.
    if (selectedCount <= 0)
        return QStringLiteral("<b><font color='#808080'>Нет выделенных объектов</font></b>");
    // Two or more, or a count of 1 with a null node, shows the number: a count of 3 shows 3.
    if (selectedCount >= 2 || !node)
        return QStringLiteral("<b><font color='#606060'>Выделено объектов: </font>") + QString::number(selectedCount)
               + QStringLiteral("</b>");
    // The address needs no escaping: it is digits or a question mark.
    QString text = QStringLiteral("<b><font color='#606060'>Vivor: </font>") + address(*node);
    if (!node->addressRead())
        text += QStringLiteral(" <font color='#c00000'>(в файле узла не читается)</font>");
    text += QStringLiteral("<br><font color='#606060'>Тип: </font>") + node->TypeName().toHtmlEscaped();
    if (node->HasZone())
        text += QStringLiteral("<br><font color='#606060'>") + zoneWord(*node) + QStringLiteral(": </font>")
                + node->GetZonesText().toHtmlEscaped();
    return text;
}

} // namespace NodeTexts

/*
 * Answers whether a node can reach its device: `on` walks from the node up through `Parent()` and
 * returns the first node whose file gives no address. The two refusal texts are built on that
 * answer. Each returns an empty string when `on` finds nothing, so callers test the text for
 * emptiness.
 */
#include "designer/UnreadAddress.h"

#include "designer/ChildCommandLine.h"
#include "model/TAddrNode.h"

namespace UnreadAddress {

const TAddrNode *on(const TAddrNode &node)
{
    // The node itself is checked first, so it is returned even when its bus unit or controller
    // fails as well.
    for (const TAddrNode *each = &node; each; each = each->Parent())
        if (!each->addressRead())
            return each;
    return nullptr;
}

QString runRefusal(const TAddrNode &node)
{
    const TAddrNode *unread = on(node);
    if (!unread)
        return {};
    // Empty when the node itself is the unread one; otherwise a space and the unread ancestor's
    // display name, so the line names both nodes.
    const QString which = unread == &node ? QString() : u' ' + ChildCommandLine::displayName(*unread);
    return QStringLiteral(" - Адрес в файле узла") + which + QStringLiteral(" не читается, обмен не выполнен. Узел: ") +
           ChildCommandLine::displayName(node);
}

QString commandRefusal(const TAddrNode &node)
{
    const TAddrNode *unread = on(node);
    if (!unread)
        return {};
    const QString quoted = u'"' + unread->Name() + u'"';
    const QString through = unread == &node
                                ? QString()
                                : QStringLiteral(", к которому подключён узел \"") + node.Name() + QStringLiteral("\",");
    return QStringLiteral("Адрес в файле узла ") + quoted + through +
           QStringLiteral(" не читается. Обмен с устройством невозможен, пока узлу ") + quoted +
           QStringLiteral(" не задан адрес командой \"Изменить адрес...\".");
}

} // namespace UnreadAddress

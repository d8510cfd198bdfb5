/*
 * Builds the plan panel's rich text and a device balloon's plain text when asked. PlanInfo::of
 * prefers the selected device, then the plan, then the no-plans note. Project texts are
 * HTML-escaped in the panel, while the plain-text balloon takes them unchanged.
 */
#include "designer/PlanInfo.h"

#include "designer/NodeTexts.h"
#include "model/TAddrNode.h"
#include "model/TPlan.h"

PlanInfo PlanInfo::of(const TPlan *plan, const TPlanObject *selected)
{
    PlanInfo info;
    // A device whose node is gone falls through to the plan's text.
    if (selected && selected->Node) {
        const TAddrNode &node = *selected->Node;
        info.caption = QStringLiteral("<b><font color='blue' size='+2'>") + node.Name().toHtmlEscaped()
                       + QStringLiteral("</font><br><font color='#606060'>Vivor: </font>")
                       + NodeTexts::address(node);
        const QString path = node.GetAncestorsPath();
        // With an empty ancestor path, no placement line is added.
        if (!path.isEmpty())
            info.caption += QStringLiteral("<br><font color='#606060'>Размещение: </font>") + path.toHtmlEscaped();
        info.caption += QStringLiteral("</b>");
        info.picture = Picture::Node;
        info.iconIndex = node.IconIndex();
    } else if (plan) {
        info.caption = QStringLiteral("<b><font color='blue' size='+2'>") + plan->Name.toHtmlEscaped()
                       + QStringLiteral("</font>");
        // With an empty description, only the plan's name is shown.
        if (!plan->Description.isEmpty())
            info.caption += QStringLiteral("<br>") + plan->Description.toHtmlEscaped();
        info.caption += QStringLiteral("</b>");
        info.picture = Picture::Plan;
    } else {
        info.caption = QStringLiteral("<b><font color='#808080'>Нет графических планов</font></b>");
    }
    return info;
}

PlanBalloon PlanBalloon::of(const TAddrNode &node)
{
    PlanBalloon balloon;
    balloon.header = node.Name();
    balloon.text = QStringLiteral("Vivor: ") + NodeTexts::address(node);
    const QString path = node.GetAncestorsPath();
    if (!path.isEmpty())
        balloon.text += QStringLiteral("\nРазмещение: ") + path;
    // Lets the balloon show the same icon as the node's list item.
    balloon.iconIndex = node.IconIndex();
    return balloon;
}

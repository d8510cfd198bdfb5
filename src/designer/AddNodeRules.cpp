/*
 * Checks a device template against the container it would join: a level test that yields a refusal
 * text, a count of how many more nodes fit, and whether the addition alters the structure trees.
 */
#include "designer/AddNodeRules.h"

#include "model/TAddrNodeContainer.h"
#include "model/TNodeTypeData.h"

#include <algorithm>

namespace AddNodeRules {

QString levelRefusal(const TNodeTypeData &type, const TAddrNodeContainer &container)
{
    const int ownerLevel = container.GetOwnerLevel();
    // A template fits only exactly one level below the owner, for example a Level 2 template under
    // an owner at level 1.
    if (ownerLevel + 1 == type.Level)
        return {};
    QString text = QStringLiteral("Компонент \"") + type.Name
                   + QStringLiteral("\" невозможно добавить выбранному к компоненту");
    // The hint about intermediate components is added only when the owner stands above the
    // template, for example owner 0 and template 3; an owner deeper than the template gets the
    // bare refusal.
    if (ownerLevel < type.Level)
        text += QStringLiteral(". Необходимо использовать промежуточные компоненты");
    return text;
}

int addableCount(const TNodeTypeData &type, const TAddrNodeContainer &container)
{
    // The limits are turned into int before subtracting, so the result goes negative when the
    // container already holds more than the limit.
    const int byType = int(type.MaxObjects) - container.CountOfType(type.TypeNumber, type.ClassName);
    const int byClass = int(type.ClassMaxObjects) - container.CountOfClass(type.ClassName);
    // For MinAddr 1 and MaxAddr 10 the range holds 10 addresses, and the free count is capped at
    // that.
    const int rangeSize = int(type.MaxAddr) - int(type.MinAddr) + 1;
    const int byAddress = std::min(rangeSize, container.CountFreeAddresses(type.MinAddr, type.MaxAddr));
    // For example, a type limit leaving 5, a class limit leaving 3 and 8 free addresses give 3.
    return std::min({byType, byClass, byAddress});
}

QString quantityRefusal(const TNodeTypeData &type)
{
    // The text has no blank before its opening quote; the system has always shown it so.
    return QStringLiteral("Невозможно добавить новые компоненты. В родительском компоненте уже содержиться "
                          "максимально возможное количество компонентов типа\"")
           + type.Name + u'"';
}

bool changesTree(const TNodeTypeData &type)
{
    return type.MaxSubs != 0 || type.ClassName == u"TController" || type.ClassName == u"TBusUnit";
}

} // namespace AddNodeRules

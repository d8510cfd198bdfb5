/*
 * Makes a node from a template by its class name, passing the template's section and type number
 * to that class's factory; controllers take no parent.
 */
#include "model/TNodeTypeData.h"

#include "model/TBusUnit.h"
#include "model/TController.h"
#include "model/TDetector.h"
#include "model/TIOUnit.h"

TAddrNode *TNodeTypeData::CreateNode(quint8 address, TAddrNode *parent, const QString &name,
                                     TAddrNodeContainer *siblings) const
{
    if (ClassName == u"TController")
        return TController::CreateFromTemplate(address, name, SectionName, siblings, TypeNumber);
    if (ClassName == u"TBusUnit")
        return TBusUnit::CreateFromTemplate(address, name, SectionName, siblings, parent, TypeNumber);
    if (ClassName == u"TDetector")
        return TDetector::CreateFromTemplate(address, name, SectionName, siblings, parent, TypeNumber);
    if (ClassName == u"TIOUnit")
        return TIOUnit::CreateFromTemplate(address, name, SectionName, siblings, parent, TypeNumber);
    // Any other class name, compared with letter case, gives null.
    return nullptr;
}

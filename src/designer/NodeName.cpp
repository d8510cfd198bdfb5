/*
 * Tells whether a name fits a node file by asking the Windows-1251 codec.
 */
#include "designer/NodeName.h"

#include "platform/Cp1251Codec.h"

bool NodeName::isWritable(const QString &name)
{
    return Cp1251Codec::canEncode(name);
}

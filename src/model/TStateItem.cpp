/*
 * Holds the captions and grouping of one device state and picks the caption that matches its
 * Active flag.
 */
#include "model/TStateItem.h"

#include "model/TAddrNode.h"

TStateItem::TStateItem(TAddrNode *owner, const QString &kind, const QString &key, const QString &caption,
                       const QString &restoreCaption, const QString &sourceName)
    : Owner(owner), Kind(kind), Key(key), Caption(caption), RestoreCaption(restoreCaption),
      SourceName(sourceName.isEmpty() && owner ? owner->Name() : sourceName)
{
}

QString TStateItem::GetText() const
{
    return Active ? Caption : RestoreCaption;
}

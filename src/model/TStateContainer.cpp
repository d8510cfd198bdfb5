/*
 * Builds and queries the state catalogue of one node, bus or channel. addItem creates each
 * TStateItem with this catalogue's owner, and derived catalogues fill themselves through addItem,
 * addUnitItems and channelSourceName. The lookups read item flags that other code sets.
 */
#include "model/TStateContainer.h"

#include "model/TAddrNode.h"

TStateContainer::TStateContainer(TAddrNode *owner, const QString &name) : Owner(owner), Name(name) {}

TStateItem *TStateContainer::FindItem(const QString &key) const
{
    return find(key);
}

bool TStateContainer::IsActive(const QString &key) const
{
    const TStateItem *item = FindItem(key);
    // A key with no item counts as inactive rather than failing.
    return item && item->Active;
}

bool TStateContainer::AnyActiveOfKind(const QString &kind) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Kind == kind && Items(i)->Active)
            return true;
    return false;
}

QString TStateContainer::channelSourceName() const
{
    // An empty result makes each item fall back to its owner's name in the TStateItem constructor.
    // With a catalogue named "Шлейф 1" on node "ИПР 5" the result is "ИПР 5 - Шлейф 1".
    if (Name.isEmpty())
        return {};
    return (Owner ? Owner->Name() : QString()) + QStringLiteral(" - ") + Name;
}

void TStateContainer::addItem(const QString &key, const QString &kind, const QString &caption,
                              const QString &restoreCaption, const QString &sourceName)
{
    Add(key, new TStateItem(Owner, kind, key, caption, restoreCaption, sourceName));
}

QString TStateContainer::standardRestore(const QString &caption)
{
    return QStringLiteral("Восстановление из состояния \"") + caption + u'"';
}

void TStateContainer::addUnitItems()
{
    const QString none;
    addItem("Attention", "Attention", "Внимание", none);
    addItem("Fire", "Fire", "Пожар", standardRestore("Пожар"));
    addItem("Failure", "Failure", "Неисправность", standardRestore("Неисправность"));
    addItem("Disconnect", "Disconnect", "Отключен", none);
    addItem("Lost", "Lost", "Утерян", none);
    // "Absent" is grouped under kind "Lost", so AnyActiveOfKind("Lost") is true when either of
    // these two items is active.
    addItem("Absent", "Lost", "Отсутствует", none);
    addItem("Test", "Test", "Тестирование", none);
    addItem("NotResponse", "NotResponse", "Не отвечает", none);
}

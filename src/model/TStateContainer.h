#pragma once
// A catalogue of the states of one device, bus or channel: a fixed, ordered set of
// state items stored under their keys. Keys and kinds compare as exact text.

#include "model/TStateItem.h"
#include "containers/TmplMapVectorContainer.h"

#include <QString>

class TAddrNode;

class TStateContainer : public TmplMapVectorContainer<QString, TStateItem>
{
public:
    TStateContainer(TAddrNode *owner, const QString &name);

    /// The item stored under that key, or null.
    TStateItem *FindItem(const QString &key) const;
    /// False when no item has that key.
    bool IsActive(const QString &key) const;
    /// True when an item of that kind is active.
    bool AnyActiveOfKind(const QString &kind) const;

    TAddrNode *Owner = nullptr; ///< not owned
    QString Name;               ///< empty for a node's own catalogue
    bool StateKnown = false;    ///< the states of this catalogue are determined

protected:
    /// Source name of the items of bus and channel catalogues: "<node> - <catalogue>".
    QString channelSourceName() const;
    void addItem(const QString &key, const QString &kind, const QString &caption, const QString &restoreCaption,
                 const QString &sourceName = {});
    /// "Восстановление из состояния "<caption>"": the end text of an alarm or failure state.
    static QString standardRestore(const QString &caption);
    /// The items of a detector and of an input/output unit, which share one list.
    void addUnitItems();
};

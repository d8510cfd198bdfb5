#pragma once
// One state a device can be in (fire, a failure, a disconnection ...): its key, the
// kind it is grouped under, and the captions for its start and its end.

#include <QString>

class TAddrNode;

class TStateItem
{
public:
    /// An empty source name takes the owner node's name at this moment.
    TStateItem(TAddrNode *owner, const QString &kind, const QString &key, const QString &caption,
               const QString &restoreCaption, const QString &sourceName);
    virtual ~TStateItem() = default;

    /// Caption while active, else the restore caption (may be empty).
    QString GetText() const;

    bool Active = false;
    TAddrNode *Owner = nullptr; ///< not owned
    QString Kind;
    QString Key;
    QString Caption;
    QString RestoreCaption;
    QString SourceName;
};

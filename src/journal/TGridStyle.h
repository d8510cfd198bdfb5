#pragma once
// The colours of the journal grids (MainGridStyle.ini) or of the exported pages
// (ExportGridStyle.ini), read from a grid-style file of the data folder:
//   [Type_1]  Type=Fire  Font=...  Back=...   one section per event type, numbered from
//   [Type_2]  ...                              1; the first missing number ends the list
//   [Ok]      Font=... Back=...                indicator of a valid record
//   [Error]   Font=... Back=...                indicator of an invalid record
//   [Default] Font=... Back=...                everything without a style of its own
// Font defaults to black (0), Back to white (16777215); a missing file gives the three
// fixed items in those colours. The file's name matches regardless of letter case.

#include "journal/TGridStyleItem.h"
#include "containers/TmplMapVectorContainer.h"

#include <QString>

class TGridStyle
{
public:
    explicit TGridStyle(const QString &fileName);
    TGridStyle(const TGridStyle &) = delete;
    TGridStyle &operator=(const TGridStyle &) = delete;

    /// The item named exactly so (letter case counts, the first of equal names wins),
    /// else the item of the Default section.
    TGridStyleItem *GetStyle(const QString &typeName) const;
    /// The item named exactly so, or null.
    TGridStyleItem *FindItem(const QString &name) const;
    bool HasStyle(const QString &name) const { return FindItem(name) != nullptr; }
    int GetCount() const { return Items.Count(); }
    TGridStyleItem *GetItem(int position) const { return Items.Items(position); }
    QString GetItemName(int position) const { return Items.keyAt(position); }

    /// Style names to items in the order read: the Type_ sections, then Ok, Error, Default.
    TmplMapVectorContainer<QString, TGridStyleItem> Items;

private:
    TGridStyleItem *m_default = nullptr;
};

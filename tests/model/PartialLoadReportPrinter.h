/*
 * Shows a PartialLoadReport entry in GoogleTest messages as one quoted line: file, reason, save
 * effect in words, and the node name when one is set.
 */
#pragma once
// Readable unread-file entries in GoogleTest failure messages.

#include "model/PartialLoadReport.h"

#include <ostream>

inline void PrintTo(const PartialLoadReport::Entry &entry, std::ostream *out)
{
    // Indexed by int(entry.effect), so these strings follow the order of the SaveEffect values.
    static const char *const effects[] = {"node left out", "controller left out", "plan left out",
                                          "plan written empty", "address kept"};
    *out << '"' << entry.file.toStdString() << ": " << entry.reason.toStdString() << " ("
         << effects[int(entry.effect)] << ")";
    if (!entry.node.isEmpty())
        *out << " node " << entry.node.toStdString();
    *out << '"';
}

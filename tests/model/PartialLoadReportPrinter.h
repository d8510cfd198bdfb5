#pragma once
// Readable unread-file entries in GoogleTest failure messages.

#include "model/PartialLoadReport.h"

#include <ostream>

inline void PrintTo(const PartialLoadReport::Entry &entry, std::ostream *out)
{
    *out << '"' << entry.file.toStdString() << ": " << entry.reason.toStdString() << '"';
}

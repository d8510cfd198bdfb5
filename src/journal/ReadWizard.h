#pragma once
// The question a journal read asks between the headers and the records: how many
// of the newest events to read from each journal, shown beside the newest event of
// each journal. The read wizard window answers it; tests answer it themselves.

#include "journal/DeviceTime.h"

namespace chronika {

class ReadWizard
{
public:
    virtual ~ReadWizard() = default;

    /// Asks with the count limited to maximumCount; true when the user confirmed.
    virtual bool Execute(quint16 maximumCount, const DeviceTime &previousMainTime, const DeviceTime &newMainTime,
                         const DeviceTime &previousFireTime, const DeviceTime &newFireTime) = 0;
    /// The count chosen, at least 1.
    virtual quint16 GetCount() const = 0;
};

} // namespace chronika

#pragma once
// The three journals the reader shows and exports, and the newest times of the
// last complete read of each journal, which mark events as already read.

#include "journal/DeviceTime.h"
#include "journal/TLog.h"

#include <memory>

namespace chronika {

struct ReaderJournals
{
    static QString FireLogName() { return QStringLiteral("Журнал пожаров"); }
    static QString MainLogName() { return QStringLiteral("Основной журнал"); }
    static QString CompositeLogName() { return QStringLiteral("Составной журнал"); }

    std::unique_ptr<TLog> FireLog = std::make_unique<TLog>(FireLogName());
    std::unique_ptr<TLog> MainLog = std::make_unique<TLog>(MainLogName());
    std::unique_ptr<TLog> CompositeLog = std::make_unique<TLog>(CompositeLogName());
    /// Null until a read of that journal completes.
    DeviceTime LastFireTime;
    DeviceTime LastMainTime;
};

} // namespace chronika

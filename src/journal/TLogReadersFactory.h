#pragma once
// Makes the reader of a journal layout with its event-type table from the data
// folder: layout 1 reads EventsType1.ini, layout 2 EventsType2.ini.

#include "journal/TCustomLogReader.h"

#include <QString>

#include <memory>

class TLogReadersFactory
{
public:
    /// Null for a layout other than 1 or 2: there is then nothing to read with, and
    /// every command that needs a reader reports NoReaderText instead.
    std::unique_ptr<TCustomLogReader> CreateReader(int layoutType, chronika::TDataTransfer *transfer,
                                                   const QString &dataFolder) const;

    /// What the user is told when a command needs the reader of an unknown layout.
    static QString NoReaderText(int layoutType);
};

#pragma once
// One entry of an event-type table: what a record's event code means.

#include <QString>

#include <memory>

class TEvent
{
public:
    TEvent(QString typeName, QString text) : TypeName(std::move(typeName)), Text(std::move(text)) {}

    /// Event type name; it picks the record's colours in the grids and its class in the export.
    QString TypeName;
    /// Shown in the "Событие" column.
    QString Text;
};

/// A record's hold on its table entry. It keeps the whole table alive, so records
/// read under one layout stay readable after the reader is replaced.
using EventRef = std::shared_ptr<const TEvent>;

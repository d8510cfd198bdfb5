#pragma once
// A named journal of decoded records, newest first as the readers deliver them.
// It owns its records: removing or clearing deletes them.

#include "journal/TLogEvent.h"
#include "containers/TmplVectorContainer.h"

#include <QString>

class TLog : public TmplVectorContainer<TLogEvent>
{
public:
    explicit TLog(QString name) : Name(std::move(name)) {}

    QString Name;
};

#pragma once
// A small argument database written by the tests: device types with two indices, one
// index (address or loop) and none, a type hidden by Permission, a type whose states
// table is missing, duplicate rows, and states tables with and without Permission.

#include "configurator/TDataBase.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class ArgumentDataBaseFixture
{
public:
    /// withPermission: whether `Root` has the Permission and Sorting columns.
    explicit ArgumentDataBaseFixture(bool withPermission = true);

    QString path() const { return m_path; }
    /// A connected database over the file.
    std::unique_ptr<TDataBase> connect(RunControl *run = nullptr) const;

    /// Writes an SQLite file from SQL statements; used for one-off databases.
    static bool writeDatabase(const QString &path, const QString &sql);

private:
    QTemporaryDir m_folder;
    QString m_path;
};

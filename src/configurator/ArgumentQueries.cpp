/*
 * Builds each lookup as an SQL text with numbered parameters and passes it, with its values and
 * table name, to the database's Query, so the rows stay on the database for the caller to read.
 * Every lookup first asks hasPermission about its table. When that test fails, the lookup returns
 * false before any query runs. When the table has a Permission column, the lookup keeps only rows
 * whose Permission is nonzero.
 */
#include "configurator/ArgumentQueries.h"

#include "configurator/TDataBase.h"

namespace {

// Types live in this one table, and each type's states live in the table its StatesTable field
// names, so only the type lookups query it.
const QString kRoot = QStringLiteral("Root");
// Begins with AND, so it can only follow an existing WHERE clause; the two listing queries end in
// ORDER BY and write their filter inline instead.
const QString kPermitted = QStringLiteral(" AND Permission <> 0");

} // namespace

std::optional<bool> ArgumentQueries::hasPermission(const QString &table)
{
    const bool has = m_dataBase.HasColumn(QStringLiteral("Permission"), table);
    // HasColumn's false is ambiguous: only when an error is recorded did the test itself fail, and
    // only then does the lookup give up.
    if (!has && !m_dataBase.lastError().isEmpty())
        return std::nullopt;
    return has;
}

bool ArgumentQueries::typeOfDenotation(const QString &denotation)
{
    const auto permission = hasPermission(kRoot);
    if (!permission)
        return false;
    return m_dataBase.Query(QStringLiteral("SELECT BusMin, BusMax, AddrMin, AddrMax, StatesTable, TypeNum FROM {table} "
                                           "WHERE Denotation = ?1 COLLATE ru_ci")
                                + (*permission ? kPermitted : QString()),
                            {denotation}, kRoot);
}

bool ArgumentQueries::rangesOfDenotation(const QString &denotation)
{
    const auto permission = hasPermission(kRoot);
    if (!permission)
        return false;
    return m_dataBase.Query(QStringLiteral("SELECT BusMin, BusMax, AddrMin, AddrMax FROM {table} "
                                           "WHERE Denotation = ?1 COLLATE ru_ci")
                                + (*permission ? kPermitted : QString()),
                            {denotation}, kRoot);
}

bool ArgumentQueries::typeOfCode(int loop, int address, int typeNumber)
{
    const auto permission = hasPermission(kRoot);
    if (!permission)
        return false;
    // ?1 appears twice so one loop value bounds both BusMin and BusMax; a code may match several
    // types, and ArgumentCodec accepts only a single row.
    return m_dataBase.Query(QStringLiteral("SELECT Denotation, StatesTable, BusMin, BusMax, AddrMin, AddrMax FROM {table} "
                                           "WHERE BusMin <= ?1 AND BusMax >= ?1 AND AddrMin <= ?2 AND AddrMax >= ?2 "
                                           "AND TypeNum = ?3")
                                + (*permission ? kPermitted : QString()),
                            {loop, address, typeNumber}, kRoot);
}

bool ArgumentQueries::allTypes()
{
    const auto permission = hasPermission(kRoot);
    if (!permission)
        return false;
    // With a Permission column the table supplies its own Sorting order; without it the list falls
    // back to denotations in case-blind order.
    return m_dataBase.Query(*permission
                                ? QStringLiteral("SELECT Denotation, Description FROM {table} WHERE Permission <> 0 ORDER BY Sorting")
                                : QStringLiteral("SELECT Denotation, Description FROM {table} ORDER BY Denotation COLLATE ru_ci"),
                            {}, kRoot);
}

bool ArgumentQueries::idOfState(const QString &statesTable, const QString &state)
{
    const auto permission = hasPermission(statesTable);
    if (!permission)
        return false;
    return m_dataBase.Query(QStringLiteral("SELECT ID FROM {table} WHERE Denotation = ?1 COLLATE ru_ci")
                                + (*permission ? kPermitted : QString()),
                            {state}, statesTable);
}

bool ArgumentQueries::stateOfId(const QString &statesTable, const QString &id)
{
    const auto permission = hasPermission(statesTable);
    if (!permission)
        return false;
    // IDs compare without case, so an ID written as "00A" finds a row stored as "00a".
    return m_dataBase.Query(QStringLiteral("SELECT Denotation FROM {table} WHERE ID = ?1 COLLATE ru_ci")
                                + (*permission ? kPermitted : QString()),
                            {id}, statesTable);
}

bool ArgumentQueries::statesOf(const QString &statesTable)
{
    const auto permission = hasPermission(statesTable);
    if (!permission)
        return false;
    return m_dataBase.Query(*permission ? QStringLiteral("SELECT Denotation, Description FROM {table} WHERE Permission <> 0 "
                                                         "ORDER BY Sorting")
                                        : QStringLiteral("SELECT Denotation, Description FROM {table} "
                                                         "ORDER BY Denotation COLLATE ru_ci"),
                            {}, statesTable);
}

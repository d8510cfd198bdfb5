#pragma once
// The lookups of the formula language over the argument database. Each first tests
// whether its table has a `Permission` column and, when it does, uses only the rows
// marked true. Every call runs its query on the database and leaves the rows there
// to be read with FieldAsString/FieldAsInteger/Next; a false result means a failed
// query (the database has shown its box and set the result code).
//
// Tables: `Root` (Denotation, Description, Permission?, Sorting, BusMin, BusMax,
// AddrMin, AddrMax, StatesTable, TypeNum) and one states table per type (ID,
// Denotation, Description, Permission?, Sorting). Text comparisons ignore letter case.

#include <QString>

#include <optional>

class TDataBase;

class ArgumentQueries
{
public:
    explicit ArgumentQueries(TDataBase &dataBase) : m_dataBase(dataBase) {}

    TDataBase &dataBase() const { return m_dataBase; }

    /// BusMin, BusMax, AddrMin, AddrMax, StatesTable, TypeNum of a denotation template.
    bool typeOfDenotation(const QString &denotation);
    /// BusMin, BusMax, AddrMin, AddrMax of a denotation template.
    bool rangesOfDenotation(const QString &denotation);
    /// Denotation, StatesTable, BusMin, BusMax, AddrMin, AddrMax of the types whose
    /// ranges hold the loop and the address and whose type number is given.
    bool typeOfCode(int loop, int address, int typeNumber);
    /// Denotation, Description of every type, in completion order.
    bool allTypes();
    /// ID of a state denotation.
    bool idOfState(const QString &statesTable, const QString &state);
    /// Denotation of a state ID.
    bool stateOfId(const QString &statesTable, const QString &id);
    /// Denotation, Description of every state of a table, in completion order.
    bool statesOf(const QString &statesTable);

private:
    /// The column test; nothing when it failed.
    std::optional<bool> hasPermission(const QString &table);

    TDataBase &m_dataBase;
};

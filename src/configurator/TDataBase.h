#pragma once
// The argument database: device types, their index ranges and their states, which the
// formula language names its operands by. Read-only; one query in flight at a time:
// every query replaces the rows of the previous one, and field reads refer to the
// current row of the most recent query.
//
// An SQLite file is opened read-only; a Jet (Access) file is copied table by table
// into an in-memory SQLite database (out of process, see JetImport) and the same
// statements run there. Either way the connection runs nothing but reads. Text from
// formulas, codes or the database itself enters a statement only as a bound parameter;
// a table name is first matched against the tables that exist.
//
// Every query is bounded in time, rows and temporary storage: a database that comes
// inside a project may hold a view that never ends. A query over a bound fails as a
// failed query does, and the database has failed for the rest of the run.

#include "configurator/BoundedTemporaryFiles.h"
#include "configurator/RunFailure.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <vector>

class RunControl;
struct sqlite3;
struct sqlite3_stmt;

/// A real argument table holds some hundred rows of short texts, and a query over
/// it answers within milliseconds: no real database comes near these.
struct QueryLimits
{
    std::chrono::milliseconds time{2000};
    qsizetype rows = 100'000;
    /// The longest text or blob a query may make or read.
    int valueBytes = 1 << 20;
    /// The largest temporary file (sorting, a view's rows) of a query.
    qint64 temporaryFileBytes = 64LL << 20;
};

class TDataBase
{
public:
    explicit TDataBase(QString path, RunControl *run = nullptr, QueryLimits limits = {});
    ~TDataBase();
    TDataBase(const TDataBase &) = delete;
    TDataBase &operator=(const TDataBase &) = delete;

    /// Opens the file at the path; false when it is missing, unreadable or of no known form.
    bool Connect();
    bool Disconnect();

    /// Runs a select. "{table}" in the statement stands for `table`, which must name an
    /// existing table (matched ignoring letter case). On any error shows
    /// "Ошибка чтения базы данных" (not in a batch run), sets the result code 6, leaves no
    /// rows and returns false. After a query over a bound every query fails at once
    /// with the code, without another box.
    bool Query(const QString &statement, const QVariantList &parameters = {}, const QString &table = {});
    int RecordCount() const;
    /// The named column (ignoring letter case) of the current row; empty or 0 past the
    /// last row, for a missing column or a NULL.
    QString FieldAsString(const QString &column) const;
    int FieldAsInteger(const QString &column) const;
    void Next();
    /// Whether the table's column test returns a column of that name. A missing table
    /// is a failed query (box, result code) and gives false.
    bool HasColumn(const QString &column, const QString &table);

    /// Names of the tables of the open database, in SQLite's catalogue order.
    QStringList tableNames() const;
    /// The driver message of a failed query or connection; empty after a query that ran.
    QString lastError() const { return m_lastError; }
    /// A query went over a bound: the connection is closed for the rest of the run.
    bool overBound() const { return m_overBound; }

private:
    // Statements kept prepared at most; more are a sign of texts built from data.
    static constexpr qsizetype kMaxPreparedStatements = 256;

    sqlite3_stmt *preparedStatement(const QString &text);
    QStringList readTableNames() const;
    int columnIndex(const QString &column) const;
    QVariant field(const QString &column) const;
    bool fail(const QString &message);
    bool failOverBound(const QString &message);
    void bound(sqlite3 *connection);
    static int onProgress(void *dataBase);

    QString m_path;
    RunControl *m_run = nullptr;
    QueryLimits m_limits;
    BoundedTemporaryFiles m_temporaryFiles;
    QElapsedTimer m_queryClock;
    bool m_overBound = false;
    sqlite3 *m_connection = nullptr;
    /// The database is only read: its tables are listed once, when it is connected.
    QStringList m_tableNames;
    QHash<QString, sqlite3_stmt *> m_statements;
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
    qsizetype m_current = 0;
    QString m_lastError;
};

/*
 * Copies a Jet file into SQLite in one transaction. copyInto opens the file with libmdb, walks its
 * catalogue and hands each user table to copyTable. copyTable creates a table whose columns take
 * an SQLite affinity from their Jet types, binds one buffer per column, and inserts each fetched
 * row through one prepared statement. A failure rolls the copy back and returns a Result naming
 * the table or the path.
 */
#include "configurator/jetimport/JetTables.h"

#include <QStringList>

#include <mdbtools.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace JetTables {

namespace {

// These deleters let unique_ptr free libmdb and SQLite objects on every return path.
struct MdbClose
{
    void operator()(MdbHandle *handle) const { mdb_close(handle); }
};
struct TableFree
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
struct StatementFinalize
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

// Quotes inside the name are doubled, so any Jet name stays one identifier: a"b becomes "a""b".
QString quotedName(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Any type not listed here, text and memo among them, gets TEXT affinity.
const char *columnAffinity(int type)
{
    switch (type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return "INTEGER";
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return "REAL";
    case MDB_BINARY:
    case MDB_OLE:
        return "BLOB";
    default:
        return "TEXT";
    }
}

Result<void> execute(sqlite3 *target, const QString &sql)
{
    // sqlite3_exec allocates the message; it is freed after being copied, and the failure keeps
    // the SQL that failed.
    char *message = nullptr;
    if (sqlite3_exec(target, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : "unknown error");
        sqlite3_free(message);
        return Result<void>::failure(QStringLiteral("cannot copy a table: ") + text, sql);
    }
    return {};
}

Result<void> copyTable(MdbCatalogEntry *entry, sqlite3 *target)
{
    std::unique_ptr<MdbTableDef, TableFree> table(mdb_read_table(entry));
    const QString tableName = QString::fromUtf8(entry->object_name);
    if (!table)
        return Result<void>::failure(QStringLiteral("cannot read the table definition"), tableName);
    // Reading the columns fills num_cols and the columns array that binding uses; the rewind makes
    // fetching start at the first row.
    mdb_read_columns(table.get());
    mdb_rewind_table(table.get());

    const int columnCount = int(table->num_cols);
    QStringList columnDefinitions;
    QStringList placeholders;
    std::vector<int> types;
    for (int i = 0; i < columnCount; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        columnDefinitions << quotedName(QString::fromUtf8(column->name)) + u' ' + QLatin1String(columnAffinity(column->col_type));
        placeholders << QStringLiteral("?");
        types.push_back(column->col_type);
    }
    // A table with no columns is skipped, since SQLite cannot create a table without one.
    if (columnCount == 0)
        return {};
    if (auto created = execute(target, QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedName(tableName), columnDefinitions.join(u", "))); !created)
        return created;

    const size_t bindSize = table->entry->mdb->bind_size;
    // Each column gets one buffer of bind_size bytes plus one spare; each fetch writes its value
    // there and its length into lengths.
    std::vector<std::vector<char>> buffers(columnCount, std::vector<char>(bindSize + 1));
    std::vector<int> lengths(columnCount, 0);
    for (int i = 0; i < columnCount; ++i)
        mdb_bind_column(table.get(), i + 1, buffers[i].data(), &lengths[i]);

    const QByteArray insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quotedName(tableName), placeholders.join(u", ")).toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(target, insert.constData(), -1, &raw, nullptr) != SQLITE_OK)
        return Result<void>::failure(QStringLiteral("cannot prepare the copy"), tableName);
    std::unique_ptr<sqlite3_stmt, StatementFinalize> statement(raw);

    while (mdb_fetch_row(table.get())) {
        // The statement is reset before each row so it can run again, and every column is bound
        // anew.
        sqlite3_reset(statement.get());
        for (int i = 0; i < columnCount; ++i) {
            const char *value = buffers[i].data();
            // The length is clamped so no value is read past bindSize bytes.
            const int length = std::min<int>(lengths[i], int(bindSize));
            if (types[i] == MDB_BOOL) {
                // libmdb binds yes/no as "1" or "0"; a yes/no column is never empty.
                sqlite3_bind_int(statement.get(), i + 1, length > 0 && value[0] != '0' ? 1 : 0);
            } else if (length == 0 && types[i] != MDB_TEXT && types[i] != MDB_MEMO) {
                // An empty value that is not text or memo becomes NULL, while an empty text or
                // memo stays an empty string.
                sqlite3_bind_null(statement.get(), i + 1);
            } else {
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because the next fetch overwrites
                // the buffer.
                sqlite3_bind_text(statement.get(), i + 1, value, length, SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(statement.get()) != SQLITE_DONE)
            return Result<void>::failure(QStringLiteral("cannot copy a row"), tableName);
    }
    return {};
}

} // namespace

Result<void> copyInto(const QString &path, sqlite3 *target)
{
    // Jet 3 files carry 8-bit text; ours are Russian. Jet 4 text is UCS-2 and needs nothing.
    setenv("MDB_JET3_CHARSET", "CP1251", 0);

    // The charset above is set before mdb_open; with overwrite 0, a value already in the
    // environment is kept.
    std::unique_ptr<MdbHandle, MdbClose> mdb(mdb_open(path.toLocal8Bit().constData(), MDB_NOFLAGS));
    if (!mdb)
        return Result<void>::failure(QStringLiteral("not a readable Jet database"), path);
    GPtrArray *catalog = mdb_read_catalog(mdb.get(), MDB_TABLE);
    if (!catalog)
        return Result<void>::failure(QStringLiteral("cannot read the table catalogue"), path);

    // All tables share one transaction, so a failed table also undoes every table copied before
    // it.
    if (auto begun = execute(target, QStringLiteral("BEGIN")); !begun)
        return begun;
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        // Other catalogue objects and system tables are skipped.
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        if (auto copied = copyTable(entry, target); !copied) {
            execute(target, QStringLiteral("ROLLBACK"));
            return copied;
        }
    }
    return execute(target, QStringLiteral("COMMIT"));
}

} // namespace JetTables

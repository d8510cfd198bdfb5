/*
 * Opens an argument database read-only and runs select statements on it with bounds on rows, time,
 * temporary-file bytes and value length. An SQLite file is opened directly; a Jet file is imported
 * into an in-memory SQLite copy. Connect must succeed first. Query then loads every result row
 * into memory and resets the cursor, FieldAsString and FieldAsInteger read the current row, and
 * Next advances it. Each failure keeps its details in m_lastError and reports one general error
 * with rcDatabaseError. A query over a bound also disconnects and marks the database, so later
 * queries fail at once without another box.
 */
#include "configurator/TDataBase.h"

#include "configurator/JetImport.h"
#include "configurator/RussianCollation.h"
#include "dictionary/RunControl.h"

#include <QFile>

#include <memory>

#include <sqlite3.h>

namespace {

// The only text the user sees for any failure; the specific reason stays in m_lastError.
const QString kReadError = QStringLiteral("Ошибка чтения базы данных");
// The 16-byte SQLite file header, including its terminating NUL, which Connect compares with the
// file's start.
const QByteArray kSqliteMagic("SQLite format 3\0", 16);
// How often a running statement looks at its clock, in virtual machine steps: a
// step takes nanoseconds, so the clock is read some thousand times a second.
constexpr int kStepsBetweenClockReads = 1000;

// Inner double quotes are doubled, so a"b becomes "a""b".
QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Integer types and bool are bound as 64-bit integers; everything else, doubles included, is bound
// as text. SQLITE_TRANSIENT makes SQLite copy the local UTF-8 buffer before it goes away.
bool bindValue(sqlite3_stmt *statement, int position, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, position, value.toLongLong()) == SQLITE_OK;
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

// Text and blob columns both fall to the default branch and are read as UTF-8 text using their
// byte count.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    }
}

/// Whatever reaches the connection may read and nothing else: no ATTACH (which would
/// create a file at any path), no PRAGMA, no transaction, no change.
int onlyReading(void *, int action, const char *, const char *, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

// The name of m_temporaryFiles is passed as the SQLite VFS on every open, together with the byte
// bound it was built with.
TDataBase::TDataBase(QString path, RunControl *run, QueryLimits limits)
    : m_path(std::move(path)), m_run(run), m_limits(limits), m_temporaryFiles(limits.temporaryFileBytes)
{
}

TDataBase::~TDataBase()
{
    Disconnect();
}

bool TDataBase::Connect()
{
    // Reconnecting drops the old connection and clears the over-bound mark, so a new Connect is
    // the only way back after a bounded failure.
    Disconnect();
    m_overBound = false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("cannot open %1: %2").arg(m_path, file.errorString());
        return false;
    }
    const QByteArray head = file.read(64);
    file.close();

    sqlite3 *connection = nullptr;
    if (head.startsWith(kSqliteMagic)) {
        const int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &connection, SQLITE_OPEN_READONLY,
                                       m_temporaryFiles.name());
        // Bounds are applied before the sqlite_master probe. Opening alone need not read the file,
        // so the probe is what detects a file that is not a usable database. A failed open can
        // still return a handle, which is closed; a null handle means SQLite had no memory.
        if (rc == SQLITE_OK)
            bound(connection);
        if (rc != SQLITE_OK || sqlite3_exec(connection, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            m_lastError = QString::fromUtf8(connection ? sqlite3_errmsg(connection) : "out of memory");
            sqlite3_close(connection);
            return false;
        }
    } else if (JetImport::looksLikeJet(head)) {
        // The in-memory copy has to be writable while the import fills it; query_only is set only
        // after the import.
        if (sqlite3_open_v2(":memory:", &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_temporaryFiles.name())
            != SQLITE_OK) {
            sqlite3_close(connection);
            m_lastError = QStringLiteral("cannot create the in-memory copy");
            return false;
        }
        if (auto imported = JetImport::importInto(m_path, connection); !imported) {
            m_lastError = imported.errorText();
            sqlite3_close(connection);
            return false;
        }
        sqlite3_exec(connection, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
        bound(connection);
    } else {
        m_lastError = QStringLiteral("%1 is neither an SQLite nor a Jet database").arg(m_path);
        return false;
    }
    // Installed before the authorizer, on both the SQLite and the Jet path, because table-name
    // matching and the queries use this collation.
    if (!RussianCollation::install(connection)) {
        m_lastError = QStringLiteral("cannot install the text collation");
        sqlite3_close(connection);
        return false;
    }
    m_connection = connection;
    m_tableNames = readTableNames();
    // The authorizer governs statements prepared from here on. The statement cache starts empty
    // because Disconnect cleared it.
    sqlite3_set_authorizer(connection, onlyReading, nullptr);
    return true;
}

void TDataBase::bound(sqlite3 *connection)
{
    // Longer strings or blobs make a statement fail with SQLITE_TOOBIG, which Query maps to an
    // over-bound failure.
    sqlite3_limit(connection, SQLITE_LIMIT_LENGTH, m_limits.valueBytes);
    // Temporary tables go to files, which the file system bounds, never to memory.
    sqlite3_exec(connection, "PRAGMA temp_store = FILE", nullptr, nullptr, nullptr);
    // Every 1000 virtual-machine steps SQLite calls onProgress; a non-zero answer interrupts the
    // statement with SQLITE_INTERRUPT.
    sqlite3_progress_handler(connection, kStepsBetweenClockReads, &TDataBase::onProgress, this);
    // Starting the clock here bounds the sqlite_master probe too; each Query restarts it.
    m_queryClock.start();
}

int TDataBase::onProgress(void *dataBase)
{
    const auto *self = static_cast<const TDataBase *>(dataBase);
    // Compares elapsed milliseconds with the time bound: with 500 ms, a check at 501 ms returns 1
    // and interrupts.
    return self->m_queryClock.elapsed() > self->m_limits.time.count() ? 1 : 0;
}

bool TDataBase::Disconnect()
{
    m_columns.clear();
    m_rows.clear();
    m_current = 0;
    m_tableNames.clear();
    // Statements are finalized before the close, because sqlite3_close refuses with SQLITE_BUSY
    // while any remain.
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
    if (!m_connection)
        return true;
    const bool closed = sqlite3_close(m_connection) == SQLITE_OK;
    m_connection = nullptr;
    return closed;
}

// Clears the results so that a failed query reads as zero rows, and returns false so callers can
// return it directly.
bool TDataBase::fail(const QString &message)
{
    m_lastError = message;
    m_columns.clear();
    m_rows.clear();
    m_current = 0;
    reportRunFailure(m_run, kReadError, rcDatabaseError);
    return false;
}

bool TDataBase::failOverBound(const QString &message)
{
    fail(message);
    // Every lookup of a formula queries the same tables: one box, one wait.
    m_overBound = true;
    // m_overBound stays set after the disconnect, so Query refuses without a box until the next
    // Connect.
    Disconnect();
    return false;
}

bool TDataBase::Query(const QString &statement, const QVariantList &parameters, const QString &table)
{
    m_lastError.clear();
    m_columns.clear();
    m_rows.clear();
    m_current = 0;
    // Sets the return code again without showing a box, so a batch run still ends with the
    // database error.
    if (m_overBound) {
        m_lastError = QStringLiteral("the database failed with an earlier query over its bounds");
        if (m_run)
            m_run->setReturnCode(rcDatabaseError);
        return false;
    }
    if (!m_connection)
        return fail(QStringLiteral("the database is not connected"));
    m_queryClock.start();

    QString text = statement;
    // A null table means no substitution. Otherwise the name is matched against the existing
    // tables with the collation, and the stored spelling, quoted, replaces every {table}.
    if (!table.isNull()) {
        QString existing;
        for (const QString &name : tableNames())
            if (RussianCollation::compare(name, table) == 0) {
                existing = name;
                break;
            }
        if (existing.isEmpty())
            return fail(QStringLiteral("no table %1").arg(table));
        text.replace(QStringLiteral("{table}"), quotedIdentifier(existing));
    }

    sqlite3_stmt *prepared = preparedStatement(text);
    if (!prepared)
        return fail(m_lastError);
    // Reset whatever way the query ends, so no read stays open between queries.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(prepared, sqlite3_reset);
    sqlite3_clear_bindings(prepared);
    for (int i = 0; i < parameters.size(); ++i)
        if (!bindValue(prepared, i + 1, parameters[i]))
            return fail(QString::fromUtf8(sqlite3_errmsg(m_connection)));

    const int columnCount = sqlite3_column_count(prepared);
    QStringList columns;
    for (int i = 0; i < columnCount; ++i)
        columns << QString::fromUtf8(sqlite3_column_name(prepared, i));
    std::vector<QVariantList> rows;
    int rc;
    // The step runs before the row check. With a limit of 100, a 101st step that returns a row
    // ends the loop with SQLITE_ROW and an over-bound failure, while exactly 100 rows end with
    // SQLITE_DONE.
    while ((rc = sqlite3_step(prepared)) == SQLITE_ROW && qsizetype(rows.size()) < m_limits.rows) {
        QVariantList row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row << columnValue(prepared, i);
        rows.push_back(std::move(row));
    }
    // The message is read before the reset, so it belongs to the failing step.
    const QString driverMessage = QString::fromUtf8(sqlite3_errmsg(m_connection));
    guard.reset();
    switch (rc) {
    case SQLITE_DONE:
        break;
    case SQLITE_ROW:
        return failOverBound(QStringLiteral("the query returns more than %1 rows").arg(m_limits.rows));
    case SQLITE_INTERRUPT:
        return failOverBound(QStringLiteral("the query ran over %1 ms").arg(m_limits.time.count()));
    case SQLITE_FULL:
        return failOverBound(QStringLiteral("the query's temporary file grew over %1 bytes").arg(m_limits.temporaryFileBytes));
    case SQLITE_TOOBIG:
        return failOverBound(QStringLiteral("the query made a value over %1 bytes").arg(m_limits.valueBytes));
    default:
        return fail(driverMessage);
    }
    // Columns and rows replace the previous results only when the query finished without error.
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    return true;
}

int TDataBase::RecordCount() const
{
    return int(m_rows.size());
}

// The first column whose name matches case-insensitively wins; no match gives -1.
int TDataBase::columnIndex(const QString &column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TDataBase::field(const QString &column) const
{
    const int index = columnIndex(column);
    // After Next has passed the last row, or for an unknown column, the result is an invalid
    // QVariant.
    if (index < 0 || m_current >= qsizetype(m_rows.size()))
        return {};
    return m_rows[m_current][index];
}

QString TDataBase::FieldAsString(const QString &column) const
{
    const QVariant value = field(column);
    return value.isNull() ? QString() : value.toString();
}

int TDataBase::FieldAsInteger(const QString &column) const
{
    const QVariant value = field(column);
    // Text is trimmed and parsed, and text that does not parse gives 0. A null value gives 0 too.
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toInt();
    return value.isNull() ? 0 : int(value.toLongLong());
}

void TDataBase::Next()
{
    // Stops one past the last row, where field returns an empty value.
    if (m_current < qsizetype(m_rows.size()))
        ++m_current;
}

// Runs a full Query, so it replaces the current results. A missing table reports the failure box
// and the result code.
bool TDataBase::HasColumn(const QString &column, const QString &table)
{
    if (!Query(QStringLiteral("SELECT * FROM {table} LIMIT 1"), {}, table))
        return false;
    return columnIndex(column) >= 0;
}

sqlite3_stmt *TDataBase::preparedStatement(const QString &text)
{
    // A formula names each operand through the same few statements: each is prepared
    // once per connection. The texts come from a fixed set and the tables that exist.
    if (sqlite3_stmt *known = m_statements.value(text))
        return known;
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(m_connection, text.toUtf8().constData(), -1, &prepared, nullptr) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_connection));
        sqlite3_finalize(prepared);
        return nullptr;
    }
    // An empty or comment-only text prepares to a null statement. Writing statements are refused
    // here, before they can run.
    if (!prepared || !sqlite3_stmt_readonly(prepared)) {
        m_lastError = QStringLiteral("only select statements are run");
        sqlite3_finalize(prepared);
        return nullptr;
    }
    // When the cache is full, all cached statements are finalized at once rather than one at a
    // time.
    if (m_statements.size() >= kMaxPreparedStatements) {
        for (sqlite3_stmt *statement : std::as_const(m_statements))
            sqlite3_finalize(statement);
        m_statements.clear();
    }
    m_statements.insert(text, prepared);
    return prepared;
}

QStringList TDataBase::tableNames() const
{
    return m_tableNames;
}

// Lists tables and views in creation order. A failed prepare leaves the list empty, and then every
// named-table query fails with "no table".
QStringList TDataBase::readTableNames() const
{
    QStringList names;
    if (!m_connection)
        return names;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_connection, "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY rowid", -1,
                           &statement, nullptr) != SQLITE_OK)
        return names;
    while (sqlite3_step(statement) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names;
}

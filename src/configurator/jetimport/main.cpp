// JetImport <Jet file> <SQLite file>: copies the tables of a Jet (Access) database into
// a new SQLite file. The configurator runs it as a child bounded in time and memory,
// because a damaged Jet file can make libmdb loop; exit code 0 means the file is whole.

#include "configurator/jetimport/JetTables.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return fail(QStringLiteral("usage: JetImport <Jet file> <SQLite file>"));
    const QString source = QFile::decodeName(argv[1]);
    const QString target = QFile::decodeName(argv[2]);

    sqlite3 *connection = nullptr;
    if (sqlite3_open_v2(argv[2], &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(connection);
        return fail(QStringLiteral("cannot create %1").arg(target));
    }
    // The file is thrown away on any failure: no journal is needed.
    sqlite3_exec(connection, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    const Result<void> copied = JetTables::copyInto(source, connection);
    const bool closed = sqlite3_close(connection) == SQLITE_OK;
    if (!copied)
        return fail(copied.errorText());
    if (!closed)
        return fail(QStringLiteral("cannot finish %1").arg(target));
    return 0;
}

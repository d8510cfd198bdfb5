/*
 * Builds a throw-away SQLite database from SQL text for the argument-database tests. The
 * constructor writes one of two Root tables, followed by the shared states tables, into a file in
 * its own temporary folder, and connect() opens a TDataBase over that file. writeDatabase runs any
 * script as one transaction and also serves one-off databases.
 */
#include "support/ArgumentDataBaseFixture.h"

#include <sqlite3.h>

namespace {

// Codes that the tests rely on: Дат[3,17].Пожар = 03 11 3 001, Блок[7].Ток = 05 07 2 802,
// Шлейф[4].Обрыв = 06 00 4 001, Пульт.ДЫМ = 01 00 0 004.
const char *const kStates = R"sql(
CREATE TABLE StatesDet (ID TEXT, Denotation TEXT, Description TEXT, Permission INTEGER, Sorting INTEGER);
INSERT INTO StatesDet VALUES ('001', 'Пожар', 'Пожар обнаружен', 1, 2);
INSERT INTO StatesDet VALUES ('002', 'Неисправность', 'Неисправность датчика', 1, 1);
INSERT INTO StatesDet VALUES ('801', 'Запыленность', 'Уровень запыленности', 1, 3);
INSERT INTO StatesDet VALUES ('003', 'Отключен', 'Скрытое состояние', 0, 4);
CREATE TABLE StatesBlock (ID TEXT, Denotation TEXT, Description TEXT);
INSERT INTO StatesBlock VALUES ('001', 'Норма', 'Блок в норме');
INSERT INTO StatesBlock VALUES ('802', 'Ток', 'Ток шлейфа');
INSERT INTO StatesBlock VALUES ('003', 'Вскрытие', 'Корпус вскрыт');
CREATE TABLE StatesLoop (ID TEXT, Denotation TEXT, Description TEXT);
INSERT INTO StatesLoop VALUES ('001', 'Обрыв', 'Обрыв шлейфа');
CREATE TABLE StatesPanel (ID TEXT, Denotation TEXT, Description TEXT);
INSERT INTO StatesPanel VALUES ('004', 'ДЫМ', 'Дым в зале');
INSERT INTO StatesPanel VALUES ('005', 'Тревога', 'Общая тревога');
INSERT INTO StatesPanel VALUES ('005', 'Тревога2', 'Второе состояние с тем же ID');
)sql";

// Rows the tests probe: Скрытый has Permission 0, Сирена[] names a states table that does not
// exist, Дубль appears twice with TypeNum 8, and Sorting differs from insertion order. Блок[] has
// bus 2..2 and addresses 1..32, while Шлейф[] has buses 1..4 and address 0..0, so their single
// index falls on the address and on the bus respectively.
const char *const kRootWithPermission = R"sql(
CREATE TABLE Root (Denotation TEXT, Description TEXT, Permission INTEGER, Sorting INTEGER,
                   BusMin INTEGER, BusMax INTEGER, AddrMin INTEGER, AddrMax INTEGER, StatesTable TEXT, TypeNum INTEGER);
INSERT INTO Root VALUES ('Дат[,]', 'Адресный датчик', 1, 3, 1, 8, 1, 250, 'StatesDet', 3);
INSERT INTO Root VALUES ('Блок[]', 'Блок шлейфа', 1, 1, 2, 2, 1, 32, 'StatesBlock', 5);
INSERT INTO Root VALUES ('Шлейф[]', 'Шлейф', 1, 2, 1, 4, 0, 0, 'StatesLoop', 6);
INSERT INTO Root VALUES ('Пульт', 'Пульт', 1, 4, 0, 0, 0, 0, 'StatesPanel', 1);
INSERT INTO Root VALUES ('Скрытый', 'Не разрешён', 0, 5, 0, 0, 0, 0, 'StatesPanel', 9);
INSERT INTO Root VALUES ('Сирена[]', 'Без таблицы состояний', 1, 6, 1, 1, 1, 10, 'NoSuchTable', 7);
INSERT INTO Root VALUES ('Дубль', 'Первый', 1, 7, 0, 0, 0, 0, 'StatesPanel', 8);
INSERT INTO Root VALUES ('Дубль', 'Второй', 1, 8, 0, 0, 0, 0, 'StatesPanel', 8);
)sql";

// The same kind of device types without Permission and Sorting columns, so Скрытый cannot be
// hidden here, and Пульт comes first instead of Дат.
const char *const kRootWithoutPermission = R"sql(
CREATE TABLE Root (Denotation TEXT, Description TEXT,
                   BusMin INTEGER, BusMax INTEGER, AddrMin INTEGER, AddrMax INTEGER, StatesTable TEXT, TypeNum INTEGER);
INSERT INTO Root VALUES ('Пульт', 'Пульт', 0, 0, 0, 0, 'StatesPanel', 1);
INSERT INTO Root VALUES ('Дат[,]', 'Адресный датчик', 1, 8, 1, 250, 'StatesDet', 3);
INSERT INTO Root VALUES ('Скрытый', 'Без Permission виден', 0, 0, 0, 0, 'StatesPanel', 9);
INSERT INTO Root VALUES ('Блок[]', 'Блок шлейфа', 2, 2, 1, 32, 'StatesBlock', 5);
)sql";

} // namespace

// Root comes first and the states tables after it in one script. StatesDet alone has Permission
// and Sorting, with 003 hidden, and StatesPanel repeats ID 005.
ArgumentDataBaseFixture::ArgumentDataBaseFixture(bool withPermission)
{
    m_path = m_folder.filePath(QStringLiteral("ArgDef.mdb"));
    writeDatabase(m_path, QString::fromUtf8(withPermission ? kRootWithPermission : kRootWithoutPermission)
                              + QString::fromUtf8(kStates));
}

// Returns nullptr when Connect() fails, so a test can assert on the pointer; run is handed on to
// TDataBase.
std::unique_ptr<TDataBase> ArgumentDataBaseFixture::connect(RunControl *run) const
{
    auto db = std::make_unique<TDataBase>(m_path, run);
    if (!db->Connect())
        return nullptr;
    return db;
}

bool ArgumentDataBaseFixture::writeDatabase(const QString &path, const QString &sql)
{
    sqlite3 *connection = nullptr;
    // sqlite3_open can hand back a connection even when it fails, so the connection is closed on
    // that path too.
    if (sqlite3_open(path.toUtf8().constData(), &connection) != SQLITE_OK) {
        sqlite3_close(connection);
        return false;
    }
    // synchronous OFF skips syncing the throw-away file. BEGIN and COMMIT wrap the script in one
    // transaction, and sqlite3_exec stops at the first failing statement, so a broken script
    // commits nothing and returns false.
    const QByteArray script = "PRAGMA synchronous = OFF; BEGIN;" + sql.toUtf8() + "COMMIT;";
    const bool ok = sqlite3_exec(connection, script.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(connection);
    return ok;
}

/*
 * Tests the argument database layer: the ArgumentQueries lookups over the fixture database, the
 * read-only TDataBase wrapper with its bounds on time, temporary file, rows and value size, the
 * Russian case-insensitive collation, how openArgumentDataBase finds and refuses files, and Jet
 * files read through a helper program. Failures are checked through recorded dialogs and run
 * controls, where an interactive run shows one error box and a quiet run only sets
 * rcDatabaseError. Each test that sets the executable folder clears it again, because Paths holds
 * the folder for the whole process.
 */
#include "support/ArgumentDataBaseFixture.h"
#include "configurator/ArgumentQueries.h"
#include "support/QtPrinters.h"
#include "configurator/OpenArgumentDataBase.h"
#include "platform/Paths.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingRunControl.h"
#include "configurator/RussianCollation.h"
#include "configurator/TDataBase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace {

// Reads RecordCount values of one column, calling Next after each, and assumes the cursor stands
// on the first row, so call it right after a query.
QStringList column(TDataBase &db, const QString &name)
{
    QStringList values;
    for (int i = 0; i < db.RecordCount(); ++i, db.Next())
        values << db.FieldAsString(name);
    return values;
}

// One lookup: which fixture database to use, the query to run, and the column whose values the
// result must list in order.
struct LookupCase
{
    const char *name;
    // Picks the fixture built with a Permission column or the one built without it.
    bool withPermission;
    // Returns whether the query ran, and its rows are then read from the same TDataBase.
    std::function<bool(ArgumentQueries &)> lookup;
    const char *column;
    QStringList expected;
};

} // namespace

TEST(ArgumentQueries, Lookups_ReturnTheRowsInOrder)
{
    // The cases cover matching in another case (дат[,] finds Дат[,]), rows hidden by Permission,
    // duplicate rows kept as two, and a denotation with quotes that must match nothing instead of
    // changing the statement.
    const std::vector<LookupCase> cases = {
        {"type of a denotation in another case", true, [](auto &q) { return q.typeOfDenotation(u"дат[,]"_qs); }, "TypeNum", {"3"}},
        {"type hidden by Permission", true, [](auto &q) { return q.typeOfDenotation(u"Скрытый"_qs); }, "TypeNum", {}},
        {"type without Permission column", false, [](auto &q) { return q.typeOfDenotation(u"скрытый"_qs); }, "TypeNum", {"9"}},
        {"duplicate denotation", true, [](auto &q) { return q.typeOfDenotation(u"Дубль"_qs); }, "StatesTable",
         {"StatesPanel", "StatesPanel"}},
        {"ranges of a denotation", true, [](auto &q) { return q.rangesOfDenotation(u"БЛОК[]"_qs); }, "AddrMax", {"32"}},
        {"type of a code", true, [](auto &q) { return q.typeOfCode(3, 17, 3); }, "Denotation", {"Дат[,]"}},
        {"code outside the ranges", true, [](auto &q) { return q.typeOfCode(9, 17, 3); }, "Denotation", {}},
        {"code of a hidden type", true, [](auto &q) { return q.typeOfCode(0, 0, 9); }, "Denotation", {}},
        {"code of two types", true, [](auto &q) { return q.typeOfCode(0, 0, 8); }, "Denotation", {"Дубль", "Дубль"}},
        {"all types by Sorting", true, [](auto &q) { return q.allTypes(); }, "Denotation",
         {"Блок[]", "Шлейф[]", "Дат[,]", "Пульт", "Сирена[]", "Дубль", "Дубль"}},
        {"all types by Denotation", false, [](auto &q) { return q.allTypes(); }, "Denotation",
         {"Блок[]", "Дат[,]", "Пульт", "Скрытый"}},
        {"ID of an upper-case state typed in lower case", true,
         [](auto &q) { return q.idOfState(u"StatesPanel"_qs, u"дым"_qs); }, "ID", {"004"}},
        {"ID of a state hidden by Permission", true, [](auto &q) { return q.idOfState(u"statesdet"_qs, u"Отключен"_qs); },
         "ID", {}},
        {"state of an ID", true, [](auto &q) { return q.stateOfId(u"StatesDet"_qs, u"801"_qs); }, "Denotation",
         {"Запыленность"}},
        {"state of a duplicate ID", true, [](auto &q) { return q.stateOfId(u"StatesPanel"_qs, u"005"_qs); }, "Denotation",
         {"Тревога", "Тревога2"}},
        {"states by Sorting", true, [](auto &q) { return q.statesOf(u"StatesDet"_qs); }, "Denotation",
         {"Неисправность", "Пожар", "Запыленность"}},
        {"states by Denotation", true, [](auto &q) { return q.statesOf(u"StatesBlock"_qs); }, "Denotation",
         {"Вскрытие", "Норма", "Ток"}},
        {"quote in a denotation is only text", true,
         [](auto &q) { return q.typeOfDenotation(u"x' OR '1'='1"_qs); }, "TypeNum", {}},
    };
    // Both databases are built once and each case connects anew, so the cursor of one case never
    // carries into the next.
    const ArgumentDataBaseFixture withPermission(true);
    const ArgumentDataBaseFixture withoutPermission(false);
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        auto db = (row.withPermission ? withPermission : withoutPermission).connect();
        ASSERT_TRUE(db);
        ArgumentQueries queries(*db);
        // ASSERT stops the case before a failed query's columns are read, and an empty expected
        // list means a query that ran and returned no rows.
        ASSERT_TRUE(row.lookup(queries));
        EXPECT_EQ(column(*db, QString::fromUtf8(row.column)), row.expected);
    }
}

TEST(ArgumentQueries, MissingStatesTable_FailsWithBoxAndCode6)
{
    const ArgumentDataBaseFixture fixture;
    // The same failure runs twice: the return code is set either way, but the box appears only
    // when the run is not quiet.
    for (const bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet run" : "interactive run");
        RecordingDialogs dialogs;
        RecordingRunControl run;
        run.quiet = quiet;
        auto db = fixture.connect(&run);
        ArgumentQueries queries(*db);
        // A states table that doesn't exist makes the lookup fail instead of returning no rows.
        EXPECT_FALSE(queries.idOfState(u"NoSuchTable"_qs, u"Пожар"_qs));
        EXPECT_EQ(run.returnCode, rcDatabaseError);
        ASSERT_EQ(dialogs->shown.size(), quiet ? 0u : 1u);
        if (!quiet) {
            EXPECT_EQ(dialogs->shown[0].text, u"Ошибка чтения базы данных"_qs);
            EXPECT_EQ(dialogs->shown[0].icon, DialogService::Icon::Error);
        }
        // A table name is never pasted into the statement as it stands.
        EXPECT_FALSE(queries.statesOf(u"StatesDet\"; DROP TABLE Root; --"_qs));
        // A lookup after the refused one still runs and finds exactly one row, so the Root table
        // is intact.
        EXPECT_TRUE(queries.typeOfDenotation(u"Пульт"_qs));
        EXPECT_EQ(db->RecordCount(), 1);
    }
}

TEST(TDataBase, StatementsThatWrite_AreRefused)
{
    const ArgumentDataBaseFixture fixture;
    RecordingDialogs dialogs;
    RecordingRunControl run;
    run.quiet = true;
    auto db = fixture.connect(&run);
    // Only reading statements run, so DELETE is refused with the database error code and Root
    // still holds all 8 rows afterwards.
    EXPECT_FALSE(db->Query(u"DELETE FROM Root"_qs));
    EXPECT_EQ(run.returnCode, rcDatabaseError);
    ASSERT_TRUE(db->Query(u"SELECT * FROM Root"_qs));
    EXPECT_EQ(db->RecordCount(), 8);
}

TEST(TDataBase, FieldsAndHasColumn)
{
    const ArgumentDataBaseFixture fixture;
    auto db = fixture.connect();
    // {table} is replaced by the third argument and ?1 is bound to 5, and root matches the table
    // Root in another case.
    ASSERT_TRUE(db->Query(u"SELECT * FROM {table} WHERE TypeNum = ?1"_qs, {5}, u"root"_qs));
    ASSERT_EQ(db->RecordCount(), 1);
    EXPECT_EQ(db->FieldAsString(u"denotation"_qs), u"Блок[]"_qs);
    EXPECT_EQ(db->FieldAsInteger(u"BusMax"_qs), 2);
    // A missing column reads as 0, and past the last row a string reads as empty, instead of the
    // call failing.
    EXPECT_EQ(db->FieldAsInteger(u"NoColumn"_qs), 0);
    db->Next();
    EXPECT_EQ(db->FieldAsString(u"Denotation"_qs), QString()); // past the last row
    EXPECT_TRUE(db->HasColumn(u"permission"_qs, u"Root"_qs));
    // HasColumn asks about one table: Root has Permission in any case of the name, and StatesBlock
    // has no such column.
    EXPECT_FALSE(db->HasColumn(u"Permission"_qs, u"StatesBlock"_qs));
}

namespace {

/// `Root` of the fixture replaced by a view; the old table stays as RootOld.
const char *const kRootAsView = "ALTER TABLE Root RENAME TO RootOld; CREATE VIEW Root AS ";
// The view of a hostile database: an endless recursive query, whose rows SQLite
// gathers in a temporary file that grew to 3.8 GB in 90 s.
const char *const kEndless =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT r.* FROM c, RootOld r";

// One bounded query: the SQL that takes Root's place, the limits to enforce, and the exact
// lastError text expected.
struct BoundCase
{
    const char *name;
    const char *view;
    QueryLimits limits;
    const char *message;
};

} // namespace

TEST(TDataBase, QueryOverABound_FailsOnceWithBoxAndCode6AndTheDatabaseHasFailed)
{
    // A view that never ended kept the configurator, and the designer waiting for
    // it, at 100 % CPU for ever while its temporary file filled the disk.
    QueryLimits shortTime;
    // Each limits object sets one bound low, and smallFiles raises the time bound to ten minutes
    // so that the temporary file bound trips first.
    shortTime.time = std::chrono::milliseconds(200);
    QueryLimits smallFiles;
    smallFiles.time = std::chrono::minutes(10);
    // 1 << 20 is 1048576 bytes, the number the expected message prints.
    smallFiles.temporaryFileBytes = 1 << 20;
    QueryLimits fewRows;
    fewRows.rows = 100;
    // The rows case joins 101 counter rows with the RootOld rows of TypeNum 3, at least one of
    // which exists, giving at least 101 rows against the 100 allowed, while the value case's
    // zeroblob of 2000000 bytes exceeds the default bound of 1048576.
    const std::vector<BoundCase> cases = {
        {"endless view, time", kEndless, shortTime, "the query ran over 200 ms"},
        {"endless view, temporary file", kEndless, smallFiles, "the query's temporary file grew over 1048576 bytes"},
        {"rows", "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 101) "
                 "SELECT r.* FROM c, RootOld r WHERE r.TypeNum = 3",
         fewRows, "the query returns more than 100 rows"},
        {"value", "SELECT zeroblob(2000000) AS Big, * FROM RootOld", QueryLimits{},
         "the query made a value over 1048576 bytes"},
    };
    for (const BoundCase &row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh fixture for each case, since writeDatabase turns Root into a view over RootOld.
        const ArgumentDataBaseFixture fixture;
        ASSERT_TRUE(ArgumentDataBaseFixture::writeDatabase(
            fixture.path(), QString::fromUtf8(kRootAsView) + QString::fromUtf8(row.view) + u';'));
        RecordingDialogs dialogs;
        RecordingRunControl run;
        // The limits are given to the constructor, so they hold for every query on this
        // connection.
        TDataBase db(fixture.path(), &run, row.limits);
        ASSERT_TRUE(db.Connect()) << db.lastError().toStdString();
        ArgumentQueries queries(db);

        // allTypes reads Root, which is now the view, so the bound trips on this first lookup.
        EXPECT_FALSE(queries.allTypes());
        EXPECT_EQ(db.lastError(), QString::fromUtf8(row.message));
        // overBound belongs to the connection and not to the failed query alone.
        EXPECT_TRUE(db.overBound());
        EXPECT_EQ(run.returnCode, rcDatabaseError);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, u"Ошибка чтения базы данных"_qs);

        // Every later lookup fails at once, also over a sound table, with no second box.
        run.returnCode = 0;
        EXPECT_FALSE(queries.statesOf(u"StatesDet"_qs));
        EXPECT_FALSE(queries.typeOfDenotation(u"Пульт"_qs));
        EXPECT_EQ(run.returnCode, rcDatabaseError);
        EXPECT_EQ(dialogs->shown.size(), 1u);
    }
}

TEST(TDataBase, QueriesWithinTheBounds_RunAsBefore)
{
    // The shipped databases and the fixture stay far inside every bound.
    const ArgumentDataBaseFixture fixture;
    // 8 rows is exactly Root's count, so a result equal to the row bound must pass, and 64 << 10
    // is 65536 bytes of temporary file for the sort by Description to stay within.
    QueryLimits tight;
    tight.rows = 8;
    tight.temporaryFileBytes = 64 << 10;
    RecordingRunControl run;
    TDataBase db(fixture.path(), &run, tight);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.Query(u"SELECT * FROM Root ORDER BY Description"_qs));
    EXPECT_EQ(db.RecordCount(), 8);
    EXPECT_FALSE(db.overBound());
    EXPECT_EQ(run.returnCode, 0);
}

TEST(RussianCollation, Order_IsCaseInsensitiveRussianAlphabet)
{
    // ё stands between е and ж; Latin before Cyrillic; digits before letters.
    const QStringList sorted = {u"10"_qs, u"alpha"_qs, u"Zeta"_qs, u"абрикос"_qs, u"Ель"_qs, u"ёж"_qs,
                                u"Ёлка"_qs, u"жук"_qs, u"Яблоко"_qs};
    // Each neighbouring pair is compared both ways, so the order is checked as strict in either
    // direction.
    for (int i = 0; i + 1 < sorted.size(); ++i) {
        SCOPED_TRACE(sorted[i].toStdString());
        EXPECT_LT(RussianCollation::compare(sorted[i], sorted[i + 1]), 0);
        EXPECT_GT(RussianCollation::compare(sorted[i + 1], sorted[i]), 0);
    }
    // Case alone never tells two strings apart, but е and ё remain distinct letters.
    EXPECT_EQ(RussianCollation::compare(u"ДЫМ"_qs, u"дым"_qs), 0);
    EXPECT_NE(RussianCollation::compare(u"ель"_qs, u"ёль"_qs), 0);

    // The same order through a query without Permission.
    QTemporaryDir folder;
    const QString path = folder.filePath(u"order.db"_qs);
    QString sql = u"CREATE TABLE Root (Denotation TEXT, Description TEXT);"_qs;
    // The rows go in reversed, so output matching sorted can come only from the query's ordering,
    // not from the order of insertion.
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it)
        sql += u"INSERT INTO Root VALUES ('%1', '');"_qs.arg(*it);
    ASSERT_TRUE(ArgumentDataBaseFixture::writeDatabase(path, sql));
    TDataBase db(path);
    ASSERT_TRUE(db.Connect());
    ArgumentQueries queries(db);
    // Without a Permission column allTypes orders by Denotation, as the lookup cases showed.
    ASSERT_TRUE(queries.allTypes());
    EXPECT_EQ(column(db, u"Denotation"_qs), sorted);
}

TEST(OpenArgumentDataBase, OpenRules)
{
    QTemporaryDir programFolder;
    // The folder is given with a trailing slash, as BuiltProgramFolder also gives it.
    Paths::setExecutableFolder(programFolder.path() + u'/');
    const ArgumentDataBaseFixture fixture;
    ASSERT_TRUE(QFile::copy(fixture.path(), programFolder.filePath(u"Beside.mdb"_qs)));
    QFile junk(programFolder.filePath(u"Junk.mdb"_qs));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A file with the database extension but no database inside, to show that it is refused the
    // same way as a missing one.
    junk.write("not a database at all, just some text");
    junk.close();

    {
        SCOPED_TRACE("the file as given");
        RecordingDialogs dialogs;
        RecordingRunControl run;
        EXPECT_TRUE(openArgumentDataBase(fixture.path(), &run));
        EXPECT_EQ(run.returnCode, 0);
    }
    {
        SCOPED_TRACE("a name that exists only beside the program, in another case");
        RecordingDialogs dialogs;
        RecordingRunControl run;
        // beside.MDB differs in case from the copied Beside.mdb and is not a path, so it is found
        // only by a case-insensitive lookup in the program folder.
        EXPECT_TRUE(openArgumentDataBase(u"beside.MDB"_qs, &run));
    }
    {
        // A configurator started by hand ended at once, without a word, when the
        // database was missing.
        SCOPED_TRACE("missing everywhere: the user is told before the program ends");
        RecordingDialogs dialogs;
        RecordingRunControl run;
        EXPECT_FALSE(openArgumentDataBase(u"Missing.mdb"_qs, &run));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, u"Не удается подключиться к базе данных. Работа приложения будет завершена"_qs);
        EXPECT_EQ(run.returnCode, rcDatabaseError);
    }
    {
        SCOPED_TRACE("missing in a batch run: the code alone");
        RecordingDialogs dialogs;
        RecordingRunControl run;
        run.quiet = true;
        EXPECT_FALSE(openArgumentDataBase(u"Missing.mdb"_qs, &run));
        EXPECT_TRUE(dialogs->shown.empty());
        EXPECT_EQ(run.returnCode, rcDatabaseError);
    }
    {
        SCOPED_TRACE("not a database");
        RecordingDialogs dialogs;
        RecordingRunControl run;
        EXPECT_FALSE(openArgumentDataBase(u"Junk.mdb"_qs, &run));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, u"Не удается подключиться к базе данных. Работа приложения будет завершена"_qs);
        EXPECT_EQ(run.returnCode, rcDatabaseError);
    }
    // Cleared so that later tests resolve names as though no program folder were set.
    Paths::setExecutableFolder(QString());
}

namespace {

// The tests that need this file skip when it is absent.
const QString kFruit = QStringLiteral(TEST_BINARY_DIR "/fixtures/fruit.mdb");

/// The program folder of the build, where the Jet helper lies, for one test.
class BuiltProgramFolder
{
public:
    // Set in the constructor and cleared in the destructor, so the folder is restored even when an
    // ASSERT leaves the test early.
    BuiltProgramFolder() { Paths::setExecutableFolder(QStringLiteral(BUILT_PROGRAM_DIR "/")); }
    ~BuiltProgramFolder() { Paths::setExecutableFolder(QString()); }
};

/// The first bytes of fruit.mdb in a file of its own.
QString cutFruit(const QTemporaryDir &folder, qint64 length)
{
    // Returns an empty path when either file fails to open, and the caller asserts on that.
    QFile source(kFruit);
    const QString path = folder.filePath(u"cut%1.mdb"_qs.arg(length));
    QFile target(path);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return {};
    target.write(source.read(length));
    return path;
}

} // namespace

TEST(TDataBase, JetFile_ListsTablesAndAnswersNumericComparison)
{
    const QString path = kFruit;
    if (!QFile::exists(path))
        GTEST_SKIP() << "fruit.mdb not fetched (scripts/fetch-fixtures needs npm): " << path.toStdString();
    const BuiltProgramFolder programFolder;
    TDataBase db(path);
    ASSERT_TRUE(db.Connect()) << db.lastError().toStdString();
    // The expected list is not alphabetical, so this is the order tableNames gives, with names
    // containing a space or a slash kept as they are.
    EXPECT_EQ(db.tableNames(), (QStringList{u"Fruit"_qs, u"Fruit Salad"_qs, u"Veggie Salad"_qs, u"Muffin/Bread"_qs, u"Dried"_qs}));
    // The comparison with the bound 17 must be numeric, since ordered as text a value such as 9
    // would rank above 17.
    ASSERT_TRUE(db.Query(u"SELECT Fruit, Sugar FROM {table} WHERE Sugar > ?1 ORDER BY Fruit"_qs, {17}, u"fruit"_qs));
    EXPECT_EQ(column(db, u"Fruit"_qs), (QStringList{u"Banana"_qs, u"Date"_qs, u"Fig"_qs, u"Lychee"_qs, u"Persimmon"_qs}));
    // COLLATE ru_ci lets the upper-case literal match the row whatever its case.
    ASSERT_TRUE(db.Query(u"SELECT Sugar FROM Fruit WHERE Fruit = ?1 COLLATE ru_ci"_qs, {u"GRAPEFRUIT, RED"_qs}));
    EXPECT_EQ(db.FieldAsInteger(u"Sugar"_qs), 7);
}

TEST(TDataBase, Connection_RunsNothingButReads)
{
    // On a Jet file's in-memory copy ATTACH created an empty file at any path.
    const BuiltProgramFolder programFolder;
    const ArgumentDataBaseFixture fixture;
    QStringList files{fixture.path()};
    if (QFile::exists(kFruit))
        files << kFruit;
    for (const QString &path : files) {
        SCOPED_TRACE(path.toStdString());
        QTemporaryDir folder;
        const QString attached = folder.filePath(u"attached.db"_qs);
        RecordingRunControl run;
        run.quiet = true;
        TDataBase db(path, &run);
        ASSERT_TRUE(db.Connect()) << db.lastError().toStdString();
        const QString table = db.tableNames().value(0);
        for (const QString &statement : {u"ATTACH DATABASE ?1 AS other"_qs, u"PRAGMA query_only = 0"_qs,
                                         u"PRAGMA table_info(\"%1\")"_qs.arg(table), u"BEGIN"_qs,
                                         u"DELETE FROM \"%1\""_qs.arg(table)}) {
            SCOPED_TRACE(statement.toStdString());
            EXPECT_FALSE(db.Query(statement, {attached}));
            EXPECT_EQ(run.returnCode, rcDatabaseError);
            EXPECT_FALSE(QFile::exists(attached));
        }
        // {table} is filled with the first table's name, showing that an ordinary read still works
        // after the five refusals.
        ASSERT_TRUE(db.Query(u"SELECT count(*) AS n FROM {table}"_qs, {}, table));
        EXPECT_GT(db.FieldAsInteger(u"n"_qs), 0);
    }
}

TEST(OpenArgumentDataBase, DamagedJetFile_FailsAsAConnection)
{
    // Cut short at 210944 bytes, fruit.mdb made libmdb loop with its memory growing,
    // and the configurator never came back from connecting.
    if (!QFile::exists(kFruit))
        GTEST_SKIP() << "fruit.mdb not fetched (scripts/fetch-fixtures needs npm)";
    const BuiltProgramFolder programFolder;
    QTemporaryDir folder;
    // Each cut, from a few header bytes up to the length in the comment above, must end as a
    // failed connection with the usual box and code.
    for (const qint64 length : {19, 4096, 65536, 210944}) {
        SCOPED_TRACE(length);
        const QString path = cutFruit(folder, length);
        ASSERT_FALSE(path.isEmpty());
        RecordingDialogs dialogs;
        RecordingRunControl run;
        EXPECT_FALSE(openArgumentDataBase(path, &run));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, u"Не удается подключиться к базе данных. Работа приложения будет завершена"_qs);
        EXPECT_EQ(run.returnCode, rcDatabaseError);
    }
}

TEST(TDataBase, JetFileWithoutItsHelper_DoesNotConnect)
{
    if (!QFile::exists(kFruit))
        GTEST_SKIP() << "fruit.mdb not fetched (scripts/fetch-fixtures needs npm)";
    QTemporaryDir emptyProgramFolder;
    // An empty program folder holds no Jet helper, so Connect fails and the error names JetImport.
    Paths::setExecutableFolder(emptyProgramFolder.path() + u'/');
    TDataBase db(kFruit);
    EXPECT_FALSE(db.Connect());
    EXPECT_TRUE(db.lastError().contains(u"JetImport"_qs)) << db.lastError().toStdString();
    Paths::setExecutableFolder(QString());
}

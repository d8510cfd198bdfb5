// The argument databases of the built set against the formula language: every default
// formula of the templates compiles against the database its template names, and
// every type and state a database offers converts to an argument code and back to the
// same text, so no two rows claim one denotation or one code.
#include "BuiltTemplateSet.h"

#include "configurator/ArgumentCodec.h"
#include "configurator/ArgumentQueries.h"
#include "configurator/FormulaCompiler.h"
#include "configurator/OpenArgumentDataBase.h"
#include "support/RecordingRunControl.h"
#include "configurator/TDataBase.h"
#include "dictionary/TDictionary.h"
#include "model/TNodesClasses.h"

#include <map>

namespace {

// Each test starts from the unpacked archive, with the template list of m_classes loaded, so
// dictionaries and databases are read from templates().
class ArgumentDataTest : public BuiltTemplateSet
{
protected:
    void SetUp() override
    {
        BuiltTemplateSet::SetUp();
        // unpackTemplates fails through ASSERT inside a void function, which only returns from
        // that function; ASSERT_NO_FATAL_FAILURE stops SetUp here as well.
        ASSERT_NO_FATAL_FAILURE(unpackTemplates());
        ASSERT_TRUE(m_classes.LoadTemplates());
    }

    // Collects the templates of every class position into one list, position by position.
    std::vector<const TNodeTypeData *> allTemplates() const
    {
        std::vector<const TNodeTypeData *> all;
        for (int position = 0; position < TNodesClasses::ClassCount(); ++position)
            for (int i = 0; i < m_classes.GetClassTypes(position)->Count(); ++i)
                all.push_back(m_classes.GetClassTypes(position)->Items(i));
        return all;
    }

    TNodesClasses m_classes;
};

TEST_F(ArgumentDataTest, EveryDefaultFormulaCompilesAgainstItsTemplatesDatabase)
{
    int compiled = 0;
    for (const TNodeTypeData *type : allTemplates()) {
        SCOPED_TRACE(qPrintable(type->Template));
        TDictionary dictionary;
        ASSERT_TRUE(dictionary.LoadFromFile(templates() + type->Template).ok());
        RecordingRunControl run;
        run.quiet = true;
        TDataBase dataBase(templates() + type->ArgsBase, &run);
        ASSERT_TRUE(dataBase.Connect()) << qPrintable(dataBase.lastError());
        ArgumentQueries queries(dataBase);
        ArgumentCodec codec(queries);
        FormulaCompiler compiler(dictionary, codec, &run);

        for (int i = 0; i < dictionary.IndexCount(); ++i) {
            TIndex *index = dictionary.GetIndex(i);
            // Only indices whose DataType is 0xF0 are compiled, with their ParameterValue as the
            // source text.
            if (index->DataType != 0xF0)
                continue;
            const QString text = index->ParameterValue;
            index->Changed = true;
            const CompileResult result = compiler.Compile(*index, text, false);
            EXPECT_TRUE(result.ok) << QString::number(index->IndexNumber, 16).toStdString() << ": " << qPrintable(text)
                                   << "\n  fails at \"" << qPrintable(result.words.value(result.errorIndex))
                                   << "\", expected:" << qPrintable(result.expected);
            // A successful compile must also leave tokens on the index.
            EXPECT_FALSE(index->Tokens.isEmpty());
            ++compiled;
        }
        // Run control must still hold return code 0 after this template's database and
        // compilations.
        EXPECT_EQ(run.returnCode, 0);
    }
    // Guards against passing when no index was compiled at all.
    EXPECT_GT(compiled, 0);
}

TEST_F(ArgumentDataTest, EveryTypeAndStateOfEachDatabaseConvertsToItsOwnCodeAndBack)
{
    std::set<QString> databases;
    // Templates that name the same database collapse into one set entry, so each database is
    // opened and checked once.
    for (const TNodeTypeData *type : allTemplates())
        databases.insert(type->ArgsBase);

    for (const QString &name : databases) {
        SCOPED_TRACE(qPrintable(name));
        RecordingRunControl run;
        run.quiet = true;
        TDataBase dataBase(templates() + name, &run);
        ASSERT_TRUE(dataBase.Connect());
        ArgumentQueries queries(dataBase);
        ArgumentCodec codec(queries);

        // One query is in flight at a time: collect before converting.
        QStringList denotations;
        ASSERT_TRUE(queries.allTypes());
        // The row counter and Next advance together, so Denotation is read from every row the
        // query returned.
        for (int row = 0; row < dataBase.RecordCount(); ++row, dataBase.Next())
            denotations << dataBase.FieldAsString(QStringLiteral("Denotation"));
        ASSERT_FALSE(denotations.isEmpty());

        for (const QString &denotation : denotations) {
            ASSERT_TRUE(queries.typeOfDenotation(denotation));
            // Each denotation must find exactly one type row; two rows would make the lookup
            // ambiguous.
            ASSERT_EQ(dataBase.RecordCount(), 1) << qPrintable(denotation);
            const int busMax = dataBase.FieldAsInteger(QStringLiteral("BusMax"));
            const int addrMin = dataBase.FieldAsInteger(QStringLiteral("AddrMin"));
            const int addrMax = dataBase.FieldAsInteger(QStringLiteral("AddrMax"));
            const int typeNumber = dataBase.FieldAsInteger(QStringLiteral("TypeNum"));
            const QString statesTable = dataBase.FieldAsString(QStringLiteral("StatesTable"));

            // The last loop and address of the type's ranges, as a formula writes them.
            QString named = denotation;
            // Placeholders get the upper ends of the type's ranges: [,] becomes [BusMax,AddrMax],
            // and [] becomes [AddrMax] when the address range spans more than one address, else
            // [BusMax]; with AddrMin 1 and AddrMax 127, [] turns into [127].
            if (named.contains(QLatin1String("[,]")))
                named.replace(QLatin1String("[,]"), QStringLiteral("[%1,%2]").arg(busMax).arg(addrMax));
            else if (named.contains(QLatin1String("[]")))
                named.replace(QLatin1String("[]"), QStringLiteral("[%1]").arg(addrMin != addrMax ? addrMax : busMax));

            QStringList states;
            ASSERT_TRUE(queries.statesOf(statesTable)) << qPrintable(statesTable);
            for (int row = 0; row < dataBase.RecordCount(); ++row, dataBase.Next())
                states << dataBase.FieldAsString(QStringLiteral("Denotation"));
            EXPECT_FALSE(states.isEmpty()) << qPrintable(statesTable);

            for (const QString &state : states) {
                const QString text = named + QLatin1Char('.') + state;
                QString code, back;
                ASSERT_TRUE(codec.ArgumentTextToCode(text, code)) << qPrintable(text);
                // The code's first two characters, read as hex, must equal TypeNum; for example, a
                // code starting with 1A reads as 26.
                EXPECT_EQ(code.left(2).toInt(nullptr, 16), typeNumber) << qPrintable(text);
                EXPECT_TRUE(codec.ArgumentCodeToText(code, back)) << qPrintable(text) << " " << qPrintable(code);
                // Comparing as std::string lets a mismatch print both texts.
                EXPECT_EQ(back.toStdString(), text.toStdString()) << qPrintable(code);
            }
        }
        EXPECT_EQ(run.returnCode, 0);
    }
}

// A configurator started by hand with a device file ended at once: no ArgDef.mdb lay
// beside the programs. The controllers' database of the set serves there.
TEST_F(ArgumentDataTest, ArgDefBesideThePrograms_IsTheControllersDatabaseOfTheSet)
{
    // readFile returns an empty array when the file cannot be opened, so an empty result means the
    // file is missing.
    const QByteArray beside = readFile(builtProgramFolder() + QStringLiteral("ArgDef.mdb"));
    ASSERT_FALSE(beside.isEmpty()) << "ArgDef.mdb was not built beside the programs";
    EXPECT_TRUE(beside == readFile(templates() + QStringLiteral("ArgDefASK.mdb")));

    // The lookup runs with the build's program folder as the executable folder, and the fixture's
    // folder is restored before the first ASSERT, so a failure cannot leave the folder switched.
    Paths::setExecutableFolder(builtProgramFolder());
    RecordingRunControl run;
    const std::unique_ptr<TDataBase> dataBase = openArgumentDataBase(QStringLiteral("ArgDef.mdb"), &run);
    Paths::setExecutableFolder(programFolder());
    ASSERT_NE(dataBase, nullptr);
    EXPECT_EQ(run.returnCode, 0);
}

} // namespace

// Event-type tables, the readers factory, and how long table entries live.

#include "journal/TLog.h"
#include "journal/TLogReaderType1.h"
#include "journal/TLogReadersFactory.h"

#include "platform/IniDocument.h"

#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class EventTableTest : public ::testing::Test
{
protected:
    /// Writes the text as a Windows-1251 file in the data folder.
    void writeFile(const QString &name, const QString &text)
    {
        IniDocument::fromText(text).saveToFile(folder.filePath(name));
    }
    std::unique_ptr<TCustomLogReader> reader(int layout)
    {
        return TLogReadersFactory().CreateReader(layout, nullptr, folder.path());
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(EventTableTest, LoadEvents_SectionsUpToTheFirstGapWithDefaults)
{
    writeFile(QStringLiteral("EventsType1.ini"), QStringLiteral(
        "[Event_1]\nID=0A\nText=Пожар\nType=Fire\n"
        "[Event_2]\nID=1F\n"                        // text and type by default
        "[Event_3]\nText=Без кода\n"                // ID by default
        "[event_4]\nID=0A\nText=Второй 0A\n"        // a duplicate code: the first wins
        "[Event_5]\nID=1f\nText=Строчные\n"         // codes arrive upper-case: never found
        "[Event_7]\nID=77\nText=После пропуска\n")); // after the gap at 6: not loaded
    const auto table = reader(1);

    ASSERT_EQ(table->Events->Count(), 5);
    const struct
    {
        const char *code;
        const char *text; // null: not found
        const char *type;
    } rows[] = {
        {"0A", "Пожар", "Fire"},
        {"1F", "1F", "Other"},
        {"0", "Без кода", "Other"},
        {"1f", "Строчные", "Other"},
        {"0a", nullptr, nullptr},
        {"77", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        const EventRef event = table->FindEvent(QString::fromLatin1(row.code));
        if (!row.text) {
            EXPECT_FALSE(event);
            continue;
        }
        ASSERT_TRUE(event);
        EXPECT_EQ(event->Text, QString::fromUtf8(row.text));
        EXPECT_EQ(event->TypeName, QString::fromUtf8(row.type));
    }
}

TEST_F(EventTableTest, MissingOrEmptyFile_GivesAnEmptyTable)
{
    EXPECT_EQ(reader(1)->Events->Count(), 0);
    writeFile(QStringLiteral("EventsType2.ini"), QStringLiteral("[Event_2]\nID=01\n"));
    EXPECT_EQ(reader(2)->Events->Count(), 0);
}

TEST_F(EventTableTest, Factory_MakesTheReaderOfEachLayoutWithItsOwnTable)
{
    writeFile(QStringLiteral("EventsType1.ini"), QStringLiteral("[Event_1]\nID=01\nText=Один\n"));
    // Another system may have written the name in other letter case.
    writeFile(QStringLiteral("eventstype2.INI"), QStringLiteral("[Event_1]\nID=01\nText=Два\n"));

    const auto first = reader(1);
    const auto second = reader(2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->LayoutType, 1);
    EXPECT_EQ(second->LayoutType, 2);
    EXPECT_EQ(first->FindEvent(QStringLiteral("01"))->Text, QStringLiteral("Один"));
    EXPECT_EQ(second->FindEvent(QStringLiteral("01"))->Text, QStringLiteral("Два"));
    EXPECT_EQ(first->GetFireCapacity(), 500);
    // The folder may end in "/" or "\\" as well as in no separator.
    for (const QString &dataFolder : {folder.path() + "/", folder.path() + "\\"}) {
        const auto again = TLogReadersFactory().CreateReader(1, nullptr, dataFolder);
        EXPECT_EQ(again->Events->Count(), 1) << dataFolder.toStdString();
    }
    EXPECT_EQ(second->GetFireCapacity(), 16380);

    for (int layout : {0, 3, -1}) {
        SCOPED_TRACE(layout);
        EXPECT_EQ(reader(layout), nullptr);
    }
    EXPECT_EQ(TLogReadersFactory::NoReaderText(3), QStringLiteral("Неизвестный тип журналов: 3"));
}

// Replacing the reader (a change of layout) freed the table that shown records
// still pointed into.
TEST_F(EventTableTest, RecordsKeepTheirTableAfterTheReaderIsReplaced)
{
    writeFile(QStringLiteral("EventsType1.ini"), QStringLiteral("[Event_1]\nID=2A\nText=Пожар\nType=Fire\n"));
    auto reader1 = std::make_unique<TLogReaderType1>(nullptr, folder.filePath(QStringLiteral("EventsType1.ini")));
    TLog log(QStringLiteral("Журнал пожаров"));
    log.Add(reader1->DecodeRecord(QStringLiteral("05000A2A"), QStringLiteral("AD37EA61"),
                                  reader1->DecodeTime(QStringLiteral("AD37EA61"))).release());
    log.Add(new TLogEvent(*log.First())); // the copy shares the entry
    const std::weak_ptr<EventTable> table = reader1->Events;

    reader1.reset();
    ASSERT_FALSE(table.expired());
    EXPECT_EQ(log.Items(1)->Event->Text, QStringLiteral("Пожар"));
    EXPECT_EQ(log.Items(1)->Event, log.Items(0)->Event);

    log.Clear();
    EXPECT_TRUE(table.expired());
}

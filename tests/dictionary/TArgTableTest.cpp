/*
 * Tests TArgTable, the formula argument table, where equal texts share one entry and an entry
 * becomes free, with text 00000000, once its use count drops to zero. Its size in bytes sets the
 * entry count at four bytes an entry, capped at 255 entries. The tests follow entries through
 * adding, sharing, releasing, clearing, copying and comparing.
 */
#include "dictionary/TArgTable.h"

#include <gtest/gtest.h>

namespace {

// Adds a text and returns the entry it landed in; a refused add counts as a test failure and
// returns -1.
int add(TArgTable &table, const QString &text)
{
    int entry = -1;
    EXPECT_TRUE(table.AddArgument(text, entry)) << text.toStdString();
    return entry;
}

} // namespace

TEST(TArgTable, NewTable_HasAllEntriesFree)
{
    TArgTable table;
    EXPECT_EQ(table.IndexNumber, 0);
    EXPECT_EQ(table.TableSize(), 1020);
    EXPECT_EQ(table.EntryCount(), 255);
    EXPECT_EQ(table.UsedCount(), 0);
    EXPECT_TRUE(TArgTable::IsFree(table.GetArgument(254).Text));
}

TEST(TArgTable, AddArgument_EqualTextsShareOneEntry)
{
    TArgTable table;
    EXPECT_EQ(add(table, QStringLiteral("01020800")), 0);
    EXPECT_EQ(add(table, QStringLiteral("01030800")), 1);
    // A repeated text returns entry 0 and raises its use count instead of taking a new entry.
    EXPECT_EQ(add(table, QStringLiteral("01020800")), 0);
    EXPECT_EQ(table.GetArgument(0).UseCount, 2);
    EXPECT_EQ(table.UsedCount(), 2);
    // letter case counts: another operand code
    EXPECT_EQ(add(table, QStringLiteral("0102080a")), 2);
}

TEST(TArgTable, AddArgument_FullTableRefusesAndChangesNothing)
{
    TArgTable table;
    table.SetSize(8); // two entries
    add(table, QStringLiteral("0000000A"));
    add(table, QStringLiteral("0000000B"));
    // entry is preset to 77 to show that a refused add leaves the output argument untouched.
    int entry = 77;
    EXPECT_FALSE(table.AddArgument(QStringLiteral("0000000C"), entry));
    EXPECT_EQ(entry, 77);
    EXPECT_EQ(table.GetArgument(0).Text, u"0000000A");
    EXPECT_EQ(table.GetArgument(1).Text, u"0000000B");
    EXPECT_TRUE(TArgTable::IsFree(table.GetArgument(2).Text));
    // a text already in use is still shared when the table is full
    EXPECT_EQ(add(table, QStringLiteral("0000000B")), 1);
}

TEST(TArgTable, ReleaseArgument_FreesAndReusesTheEntry)
{
    TArgTable table;
    add(table, QStringLiteral("0000000A"));
    add(table, QStringLiteral("0000000B"));
    add(table, QStringLiteral("0000000A"));
    // The value is set to show that it survives while the entry is still in use and is reset to 0
    // once the entry is freed.
    table.SetArgumentValue(0, 5);

    table.ReleaseArgument(0); // use count 2 -> 1: still there
    EXPECT_EQ(table.GetArgument(0).Text, u"0000000A");
    EXPECT_EQ(table.GetArgument(0).Value, 5);

    // The second release takes the use count to zero: the text becomes the free marker and the
    // used count drops to 1.
    table.ReleaseArgument(0);
    EXPECT_EQ(table.GetArgument(0).Text, u"00000000");
    EXPECT_EQ(table.GetArgument(0).Value, 0);
    EXPECT_EQ(table.UsedCount(), 1);
    // The freed entry 0 is the first free entry, so it is taken again.
    EXPECT_EQ(add(table, QStringLiteral("0000000C")), 0);
}

TEST(TArgTable, ReleaseArgument_OfAFreeEntryKeepsTheCount)
{
    // The count of used entries once wrapped below zero to 255 here.
    TArgTable table;
    add(table, QStringLiteral("0000000A"));
    // Releasing an entry that was never used, or one already freed, must not lower the used count.
    table.ReleaseArgument(3);
    table.ReleaseArgument(0);
    table.ReleaseArgument(0);
    EXPECT_EQ(table.UsedCount(), 0);
}

TEST(TArgTable, AddArgument_TakesAnUnusedEntryWhoseTextWasNeverReset)
{
    TArgTable table;
    // Entry 0 gets a text but no use count, so it counts as unused and the add overwrites it.
    table.SetArgumentText(0, QStringLiteral("0000000F"));
    EXPECT_EQ(add(table, QStringLiteral("0000000A")), 0);
    EXPECT_EQ(table.GetArgument(0).Text, u"0000000A");
    EXPECT_EQ(table.GetArgument(0).UseCount, 1);
}

TEST(TArgTable, SetSize_GivesEntryCountClampedTo255)
{
    const struct
    {
        int size;
        quint16 tableSize;
        int entries;
    } rows[] = {
        {1020, 1020, 255}, {1022, 1022, 255}, {16, 16, 4}, {18, 18, 4}, {3, 3, 0}, {0, 0, 0},
        // 1024 bytes and more once gave 0 entries, as the count was a byte
        {1024, 1024, 255}, {4096, 4096, 255}, {70000, 0xFFFF, 255}, {-4, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.size);
        TArgTable table;
        table.SetSize(row.size);
        EXPECT_EQ(table.TableSize(), row.tableSize);
        EXPECT_EQ(table.EntryCount(), row.entries);
    }
}

TEST(TArgTable, Clear_TouchesOnlyTheFirstEntryCountEntries)
{
    TArgTable table;
    // Entries 3 and 5 are set before the shrink to 16 bytes; only 4 entries remain, so Clear
    // resets entry 3 and leaves entry 5 as it was.
    table.SetArgumentText(3, QStringLiteral("00000003"));
    table.SetArgumentText(5, QStringLiteral("00000005"));
    table.SetArgumentUseCount(3, 1);
    table.SetSize(16);
    table.Clear();
    EXPECT_EQ(table.GetArgument(3).Text, u"00000000");
    EXPECT_EQ(table.GetArgument(3).UseCount, 0);
    EXPECT_EQ(table.GetArgument(5).Text, u"00000005");
}

TEST(TArgTable, SetArgumentText_EmptyStoresFreeMarker)
{
    TArgTable table;
    table.SetArgumentText(2, QStringLiteral("01020800"));
    table.SetArgumentText(2, QString());
    EXPECT_EQ(table.GetArgument(2).Text, u"00000000");
}

TEST(TArgTable, Assign_CopiesSizeIndexAndEntries)
{
    TArgTable source;
    source.SetSize(40);
    source.IndexNumber = 0x2500;
    source.SetArgumentText(1, QStringLiteral("01020800"));
    source.SetArgumentUseCount(1, 2);
    source.SetArgumentValue(1, -7);
    TArgTable copy;
    copy.SetArgumentText(0, QStringLiteral("0000000A"));
    // Assign replaces all of copy's entries, so the text set on entry 0 becomes free again; the
    // used count follows the source's single used entry.
    copy.Assign(source);
    EXPECT_TRUE(copy.IsEqual(source));
    EXPECT_EQ(copy.EntryCount(), 10);
    EXPECT_EQ(copy.GetArgument(1).Value, -7);
    EXPECT_EQ(copy.GetArgument(0).Text, u"00000000");
    EXPECT_EQ(copy.UsedCount(), 1);
}

TEST(TArgTable, IsEqual_ComparesWhatTheDeviceHolds)
{
    const struct
    {
        const char *name;
        void (*change)(TArgTable &);
        bool equal;
    } rows[] = {
        {"nothing", [](TArgTable &) {}, true},
        // trying a formula in the emulator once made a later compare report a difference
        {"emulator value", [](TArgTable &t) { t.SetArgumentValue(0, 1); }, true},
        {"text", [](TArgTable &t) { t.SetArgumentText(0, QStringLiteral("0000000B")); }, false},
        {"use count", [](TArgTable &t) { t.SetArgumentUseCount(0, 2); }, false},
        {"table size", [](TArgTable &t) { t.SetSize(1021); }, false},
        {"index", [](TArgTable &t) { t.IndexNumber = 0x2501; }, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TArgTable a;
        TArgTable b;
        // Both tables get the same index and the same single entry, so only the row's change to b
        // can tell them apart.
        for (TArgTable *t : {&a, &b}) {
            t->IndexNumber = 0x2500;
            add(*t, QStringLiteral("0000000A"));
        }
        row.change(b);
        EXPECT_EQ(a.IsEqual(b), row.equal);
    }
}

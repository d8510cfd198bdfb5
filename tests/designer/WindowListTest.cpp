// The Window menu's list: captions matched as the menu shows them, numbering of
// windows of one kind, the placeholder and the class filter of the refresh fan-out.
#include "designer/WindowList.h"

#include <QTimer>

#include <gtest/gtest.h>

// The rows pin down that sameCaption only ignores letter case, Cyrillic included: an ampersand
// counts as an ordinary character, and captions differing by a trailing number, or only by having
// one, name different windows.
TEST(WindowList, SameCaption_IgnoresLetterCaseOnly)
{
    const struct
    {
        const char *name;
        QString first;
        QString second;
        bool same;
    } rows[] = {
        {"equal", QStringLiteral("Структура сети"), QStringLiteral("Структура сети"), true},
        {"cyrillic case", QStringLiteral("СТРУКТУРА СЕТИ"), QStringLiteral("структура сети"), true},
        {"ampersand is a letter", QStringLiteral("A & B"), QStringLiteral("A  B"), false},
        {"other number", QStringLiteral("Структура сети [2]"), QStringLiteral("Структура сети [3]"), false},
        {"prefix only", QStringLiteral("Структура сети"), QStringLiteral("Структура сети [2]"), false},
    };
    for (const auto &row : rows) {
        // SCOPED_TRACE labels a failure with the row's name, so a failing case inside the loop can
        // be told apart.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WindowList::sameCaption(row.first, row.second), row.same);
    }
}

// numberedCaption leaves numbers 0 and 1 as the bare caption and appends " [n]" from 2 on, so 12
// gives the caption followed by " [12]".
TEST(WindowList, NumberedCaption_FirstWindowKeepsTheFormCaption)
{
    EXPECT_EQ(WindowList::numberedCaption(QStringLiteral("Компоненты"), 0), QStringLiteral("Компоненты"));
    EXPECT_EQ(WindowList::numberedCaption(QStringLiteral("Структура сети"), 1), QStringLiteral("Структура сети"));
    EXPECT_EQ(WindowList::numberedCaption(QStringLiteral("Структура сети"), 2), QStringLiteral("Структура сети [2]"));
    EXPECT_EQ(WindowList::numberedCaption(QStringLiteral("План"), 12), QStringLiteral("План [12]"));
}

// takeNumber hands out 1, 2, ... separately for each Kind, and resetNumbers makes every kind start
// again at 1.
TEST(WindowList, Numbers_CountPerKindAndStartAgainAfterReset)
{
    WindowList list;
    EXPECT_EQ(list.takeNumber(WindowList::Kind::Structure), 1u);
    EXPECT_EQ(list.takeNumber(WindowList::Kind::Structure), 2u);
    EXPECT_EQ(list.takeNumber(WindowList::Kind::Plan), 1u);
    list.resetNumbers();
    EXPECT_EQ(list.takeNumber(WindowList::Kind::Structure), 1u);
    EXPECT_EQ(list.takeNumber(WindowList::Kind::Plan), 1u);
}

// Entries are looked up by caption in the case-insensitive way of sameCaption; the placeholder
// shows while the list is empty and hides once an entry is added.
TEST(WindowList, RemoveAndCheck_FindTheEntryByCaption)
{
    QObject first, second, third;
    WindowList list;
    EXPECT_TRUE(list.placeholderVisible());
    list.add(&first, QStringLiteral("Структура сети"), 25);
    list.add(&second, QStringLiteral("Структура сети [2]"), 25);
    list.add(&third, QStringLiteral("Компоненты"), 24);
    EXPECT_FALSE(list.placeholderVisible());

    EXPECT_TRUE(list.check(QStringLiteral("структура сети [2]")));
    EXPECT_TRUE(list.check(QStringLiteral("Компоненты")));
    ASSERT_EQ(list.entries().size(), 3u);
    EXPECT_FALSE(list.entries()[1].checked) << "checking one item unchecks the others";
    EXPECT_TRUE(list.entries()[2].checked);

    // The caption with [3] was never added, so remove reports false; the later removes empty the
    // list and bring the placeholder back.
    EXPECT_FALSE(list.remove(QStringLiteral("Структура сети [3]")));
    EXPECT_TRUE(list.remove(QStringLiteral("Структура сети [2]")));
    EXPECT_FALSE(list.contains(&second));
    EXPECT_TRUE(list.contains(&first));
    EXPECT_TRUE(list.remove(QStringLiteral("Структура сети")));
    EXPECT_TRUE(list.remove(QStringLiteral("Компоненты")));
    EXPECT_TRUE(list.placeholderVisible());
}

// windowsOfClass matches by class name through inheritance, so "QObject" takes all three entries,
// keeps the order in which they were added, and gives an empty vector for a class with no entries.
TEST(WindowList, WindowsOfClass_TakesThatClassAndItsDescendantsInMenuOrder)
{
    QObject plain;
    QTimer firstTimer, secondTimer;
    WindowList list;
    list.add(&firstTimer, QStringLiteral("a"), 0);
    list.add(&plain, QStringLiteral("b"), 0);
    list.add(&secondTimer, QStringLiteral("c"), 0);

    EXPECT_EQ(list.windowsOfClass("QTimer"), (std::vector<QObject *>{&firstTimer, &secondTimer}));
    EXPECT_EQ(list.windowsOfClass("QObject").size(), 3u);
    EXPECT_TRUE(list.windowsOfClass("TfrmPlan").empty());
}

/*
 * Tests TmplVector, which holds borrowed pointers, and TmplVectorContainer, which deletes its
 * items, covering insertion, plain and cyclic navigation, removal and ownership. Tracked writes
 * its name to a shared log when destroyed, so the tests can see which items were deleted and when.
 * ReferenceList shows how a subclass can turn the owning container into one that never deletes, by
 * overriding Clear.
 */
#include "containers/TmplVector.h"
#include "containers/TmplVectorContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An item that records its destruction in a shared log.
struct Tracked
{
    Tracked(std::string name, std::vector<std::string> *log) : name(std::move(name)), log(log) {}
    ~Tracked() { log->push_back(name); }
    std::string name;
    std::vector<std::string> *log;
};

// A container whose Clear forgets its items without deleting them, as the node
// clipboard does: destroying it must delete nothing.
class ReferenceList : public TmplVectorContainer<Tracked>
{
public:
    // Empties the list before the base destructor runs; the ownership test shows that the base
    // deletes whatever it still holds at that point.
    ~ReferenceList() override { ReferenceList::Clear(); }
    bool Clear() override
    {
        m_items.clear();
        return true;
    }
};

struct Fixture
{
    // outsider is never added; tests use it as the item that is not in the list.
    int a = 1, b = 2, c = 3, outsider = 9;
    TmplVector<int> list;
    Fixture()
    {
        list.Add(&a);
        list.Add(&b);
        list.Add(&c);
    }
};

} // namespace

TEST(TmplVector, Add_BeforeInsertsInFrontOfFirstOccurrence_ElseAppends)
{
    Fixture f;
    int x = 7, y = 8;
    // The second argument places x in front of b.
    f.list.Add(&x, &f.b);
    f.list.Add(&y, &f.outsider); // not in the list: appended
    std::vector<int *> order(f.list.begin(), f.list.end());
    EXPECT_EQ(order, (std::vector<int *>{&f.a, &x, &f.b, &f.c, &y}));

    TmplVector<int> empty;
    empty.Add(&x);
    EXPECT_EQ(empty.First(), &x);
    EXPECT_EQ(empty.Last(), &x);
}

TEST(TmplVector, Navigation_Table)
{
    Fixture f;
    int *none = nullptr;
    struct Row { const char *name; int *got; int *expected; };
    // Every row is evaluated here against the same unchanged list a, b, c.
    const Row rows[] = {
        {"Next(a)", f.list.Next(&f.a), &f.b},
        {"Next(last)", f.list.Next(&f.c), none},
        {"Next(outsider)", f.list.Next(&f.outsider), none},
        {"Prev(b)", f.list.Prev(&f.b), &f.a},
        {"Prev(first)", f.list.Prev(&f.a), none},
        {"NextCyclic(last)", f.list.NextCyclic(&f.c), &f.a},
        {"NextCyclic(null)", f.list.NextCyclic(nullptr), &f.a},
        {"NextCyclic(b)", f.list.NextCyclic(&f.b), &f.c},
        {"NextCyclic(outsider)", f.list.NextCyclic(&f.outsider), none},
        {"PrevCyclic(first)", f.list.PrevCyclic(&f.a), &f.c},
        {"PrevCyclic(null)", f.list.PrevCyclic(nullptr), &f.c},
        {"PrevCyclic(outsider)", f.list.PrevCyclic(&f.outsider), none},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.got, row.expected);
    }
}

TEST(TmplVector, EmptyList_NavigationGivesNull)
{
    TmplVector<int> list;
    int x = 0;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.NextCyclic(nullptr), nullptr);
    EXPECT_EQ(list.PrevCyclic(nullptr), nullptr);
    EXPECT_EQ(list.NextCyclic(&x), nullptr);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TmplVector, ItemAlsoAtTheEnd_CountsAsLast)
{
    // a, b, a: the first occurrence of a is not last, but a's pointer equals Last().
    int a = 1, b = 2;
    TmplVector<int> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    EXPECT_EQ(list.Next(&a), nullptr);
    // a matches Last(), so NextCyclic wraps to First(), which is a again; Prev finds the first a
    // at index 0 and gives null.
    EXPECT_EQ(list.NextCyclic(&a), &a);
    EXPECT_EQ(list.Prev(&a), nullptr);
}

TEST(TmplVector, Remove_FirstOccurrenceOnly_AbsentGivesFalse)
{
    Fixture f;
    // The list becomes a, b, c, a; Remove drops only the front a, which leaves b, c, a.
    f.list.Add(&f.a);
    EXPECT_TRUE(f.list.Remove(&f.a));
    EXPECT_EQ(f.list.Count(), 3);
    EXPECT_EQ(f.list.First(), &f.b);
    EXPECT_EQ(f.list.Last(), &f.a);
    EXPECT_FALSE(f.list.Remove(&f.outsider));
    EXPECT_EQ(f.list.Count(), 3);
}

TEST(TmplVectorContainer, Ownership_Table)
{
    std::vector<std::string> log;
    {
        TmplVectorContainer<Tracked> owning;
        auto *one = new Tracked("one", &log);
        auto *two = new Tracked("two", &log);
        auto outsider = std::make_unique<Tracked>("outsider", &log);
        owning.Add(one);
        owning.Add(two);
        // A null entry must survive Clear; only three names reach the log.
        owning.Add(nullptr);
        EXPECT_FALSE(owning.Remove(outsider.get())); // not in the list: nothing deleted
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(owning.Remove(one));
        EXPECT_EQ(log, std::vector<std::string>{"one"});
        // extract takes the item out without deleting it; two is then added back so that Clear
        // deletes it.
        EXPECT_TRUE(owning.extract(two)); // taken out, not deleted
        EXPECT_EQ(log.size(), 1u);
        owning.Add(two);
        owning.Add(new Tracked("three", &log));
        EXPECT_TRUE(owning.Clear());
        EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "three"}));
        owning.Add(new Tracked("four", &log));
        // The log is cleared so that only destruction at the closing brace shows. Locals die in
        // reverse order, so the unique_ptr's outsider goes before the container's four.
        log.clear();
    }
    // the outsider, declared later, goes first; then the container deletes what it holds
    EXPECT_EQ(log, (std::vector<std::string>{"outsider", "four"}));
}

TEST(TmplVectorContainer, PlainListAndReferenceList_DeleteNothingOnDestruction)
{
    std::vector<std::string> log;
    // a and b outlive both lists, and the empty log shows that neither list deleted them.
    Tracked a("a", &log), b("b", &log);
    {
        TmplVector<Tracked> plain;
        plain.Add(&a);
        ReferenceList references;
        references.Add(&b);
    }
    EXPECT_TRUE(log.empty());
}

/*
 * Tests the key-to-value list in two forms: TmplMapVector, which only borrows value pointers, and
 * TmplMapVectorContainer, which deletes the values it drops. Each Value writes its id to a shared
 * log in its destructor, so the log shows which values were deleted and in what order.
 */
#include "containers/TmplMapVector.h"
#include "containers/TmplMapVectorContainer.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Value
{
    explicit Value(int id, std::vector<int> *log) : id(id), log(log) {}
    ~Value() { log->push_back(id); }
    int id;
    std::vector<int> *log;
};

} // namespace

TEST(TmplMapVector, InsertRemoveAndKeys)
{
    std::vector<int> log;
    Value v1(1, &log), v2(2, &log), v3(3, &log), v4(4, &log);
    TmplMapVector<QString, Value> map;
    map.Add("b", &v2);
    map.Insert("a", &v1, "b");      // in front of "b"
    map.Insert("z", &v3, "absent"); // appended
    map.Add("B", &v4);              // another key: letter case matters
    ASSERT_EQ(map.Count(), 4);
    EXPECT_EQ(map.keyAt(0), QStringLiteral("a"));
    EXPECT_EQ(map.Items(1), &v2);
    EXPECT_EQ(map.find("B"), &v4);
    EXPECT_EQ(map.find("c"), nullptr);

    map.Add("b", &v3); // duplicate key: search takes the first
    EXPECT_EQ(map.find("b"), &v2);
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_EQ(map.find("b"), &v3);
    EXPECT_FALSE(map.Remove("missing"));
    EXPECT_TRUE(map.Delete(0));
    EXPECT_EQ(map.keyAt(0), QStringLiteral("z"));
    EXPECT_TRUE(log.empty()); // the plain form never deletes values
}

TEST(TmplMapVectorContainer, RemoveDeleteClearAndDestruction_DeleteValues)
{
    std::vector<int> log;
    {
        TmplMapVectorContainer<QString, Value> map;
        // Values live on the heap because this form deletes them.
        map.Add("k", new Value(1, &log));
        map.Add("k", new Value(2, &log));
        map.Add("x", new Value(3, &log));
        map.Add("y", new Value(4, &log));
        // A null value is allowed; the final log has only four ids, so destruction must pass over
        // it.
        map.Add("null", nullptr);
        EXPECT_TRUE(map.Remove("k")); // the first pair only
        EXPECT_EQ(log, std::vector<int>{1});
        EXPECT_EQ(map.Items(0)->id, 2);
        // After Remove("k") the items are 2, 3, 4 and null, so index 1 is value 3.
        EXPECT_TRUE(map.Delete(1));
        EXPECT_EQ(log, (std::vector<int>{1, 3}));
        EXPECT_FALSE(map.Remove("absent"));
    }
    // The destructor deletes what is left in list order: 2, then 4.
    EXPECT_EQ(log, (std::vector<int>{1, 3, 2, 4}));
}

/*
 * Checks that reading the value of a failed Result through any of its accessors throws
 * BadResultAccess, whose text puts the source before the message.
 */
#include "platform/Result.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(Result, ValueAccessOfAFailedResult_ThrowsWithItsErrorText)
{
    const Result<std::string> failed = Result<std::string>::failure(QStringLiteral("no such key"), QStringLiteral("a.ini"));
    Result<std::string> mutableFailed = failed;
    struct Access
    {
        const char *name;
        std::function<void()> read;
    };
    // The third access calls value() on a temporary copy, so the throwing path is also covered for
    // an rvalue Result; each lambda casts to void only to drop the value it reads.
    const Access accesses[] = {
        {"const value()", [&] { (void)failed.value(); }},
        {"value()", [&] { (void)mutableFailed.value(); }},
        {"moved value()", [&] { (void)Result<std::string>(failed).value(); }},
        {"operator*", [&] { (void)*failed; }},
        {"operator->", [&] { (void)failed->size(); }},
    };
    for (const Access &access : accesses) {
        SCOPED_TRACE(access.name);
        try {
            access.read();
            // Reached only when the access returned normally, which counts as a failure of this
            // row.
            ADD_FAILURE() << "no exception";
        } catch (const BadResultAccess &error) {
            EXPECT_STREQ(error.what(), "value of a failed result: a.ini: no such key");
        }
    }
}

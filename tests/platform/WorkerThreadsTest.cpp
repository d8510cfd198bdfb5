/*
 * Checks that WorkerThreads::forEach calls the work once for each index below the count, including
 * a count of zero, and that an exception thrown by the work reaches the caller.
 */
#include "platform/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

TEST(WorkerThreads, ForEach_HandlesEveryIndexExactlyOnce)
{
    for (const qsizetype count : {qsizetype(0), qsizetype(1), qsizetype(15), qsizetype(16), qsizetype(5000)}) {
        SCOPED_TRACE(count);
        // The counters are atomic because the work may run on several threads at once; an index
        // that is doubled or missed leaves a count other than one.
        std::vector<std::atomic<int>> visits(static_cast<std::size_t>(count));
        WorkerThreads::forEach(count, [&](qsizetype index) { ++visits[std::size_t(index)]; });
        for (std::size_t i = 0; i < visits.size(); ++i)
            ASSERT_EQ(visits[i].load(), 1) << "index " << i;
    }
}

TEST(WorkerThreads, ForEach_PassesAnExceptionOfTheWorkToTheCaller)
{
    // One index out of 5000 throws, and forEach must rethrow it in the calling thread.
    EXPECT_THROW(WorkerThreads::forEach(5000,
                                        [](qsizetype index) {
                                            if (index == 100)
                                                throw std::runtime_error("damaged");
                                        }),
                 std::runtime_error);
}

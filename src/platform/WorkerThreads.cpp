#include "platform/WorkerThreads.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace WorkerThreads {

namespace {

// File reading and parsing scale with the cores up to about here; more threads only
// wait for the disk and for each other's allocations.
constexpr unsigned kMaxThreads = 8;
// Fewer indices than this per thread are not worth starting one.
constexpr qsizetype kIndicesPerThread = 16;

} // namespace

void forEach(qsizetype count, const std::function<void(qsizetype index)> &work)
{
    std::atomic<qsizetype> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto run = [&] {
        try {
            for (qsizetype i = next++; i < count; i = next++)
                work(i);
        } catch (...) {
            // An exception must not leave a worker (that would end the program): the
            // first one stops the handing out of indices and reaches the caller.
            next = count;
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const auto wanted = unsigned(std::clamp<qsizetype>(count / kIndicesPerThread, 1, kMaxThreads));
        const unsigned threads = std::min({cores, kMaxThreads, wanted});
        std::vector<std::jthread> helpers;
        helpers.reserve(threads - 1);
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(run);
        run();
    } // the helpers are joined here
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace WorkerThreads

#pragma once
// Work spread over worker threads for the length of one call: each index is handled
// once, by whichever thread takes it next, the calling thread among them, and the
// call returns when every index is done. For work that shares nothing but its own
// slot of the result, such as reading and parsing thousands of node files.

#include <QtGlobal>

#include <functional>

namespace WorkerThreads {

/// An exception thrown by the work stops the handing out of indices; once every
/// thread has finished, the first such exception is thrown again to the caller.
void forEach(qsizetype count, const std::function<void(qsizetype index)> &work);

} // namespace WorkerThreads

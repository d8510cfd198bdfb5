#pragma once
// The application's exception box around a piece of the program's work: an error
// that escapes it is shown, and the program goes on (or ends with its exit code).

#include <functional>

namespace ExceptionBox {

/// Runs the work. An exception that escapes it is shown in the exception box of the
/// dialog service: a SystemError with its own text, another std::exception with its
/// what(), anything else thrown with an empty text. False when one escaped.
bool guard(const std::function<void()> &work);

} // namespace ExceptionBox

#pragma once
// The clock behind the creation and modification times a saved device file carries;
// tests set a fixed one so a written file can be compared byte for byte.

#include <QDateTime>

#include <functional>

namespace DictionaryClock {

/// The local time, or the time of the clock a test set.
QDateTime now();
void set(std::function<QDateTime()> clock);
void reset();

} // namespace DictionaryClock

/*
 * Holds one replaceable clock for the process: now() calls the function set(), if any, else reads
 * the local time, and reset() empties it.
 */
#include "dictionary/DictionaryClock.h"

namespace DictionaryClock {

namespace {
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> current;
    return current;
}
} // namespace

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void set(std::function<QDateTime()> newClock)
{
    clock() = std::move(newClock);
}

void reset()
{
    clock() = nullptr;
}

} // namespace DictionaryClock

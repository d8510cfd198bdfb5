#pragma once
// The records the journal benchmarks fill a controller's journals with: in turn the
// kinds a controller logs most (a loop detector's fire, its own user event, an
// input/output unit, a unit of another sub-type), two minutes apart.

#include "devsim/JournalScenario.h"

namespace ControllerRecords {

/// The record at place i of a journal (0 the oldest), minuteOffset minutes after
/// the first of its kind.
inline JournalScenario::ControllerEvent record(int i, int minuteOffset)
{
    static const JournalScenario::ControllerEvent kinds[] = {
        {{2024, 3, 1, 0, 0, 0}, 5, 1, 0x30, {0x0A, 0, 3, 0, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, 17, 1, 0x11, {1, 2, 0, 10, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, 25, 1, 0x30, {0, 0, 0, 26, 0x12, 0x34}},
        {{2024, 3, 1, 0, 0, 0}, 3, 2, 0x31, {0x82, 3, 0, 0, 0, 0}},
    };
    JournalScenario::ControllerEvent event = kinds[i % 4];
    const int minute = i * 2 + minuteOffset;
    event.time.day = 1 + (minute / 1440) % 28;
    event.time.hour = (minute / 60) % 24;
    event.time.minute = minute % 60;
    return event;
}

} // namespace ControllerRecords

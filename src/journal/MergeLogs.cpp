/*
 * Merges two newest-first journals with one cursor per journal. Each pass copies one record and
 * steps the progress once.
 */
#include "journal/MergeLogs.h"

#include "journal/TLog.h"
#include "platform/Progress.h"

#include <array>

void MergeLogs(const TLog &fireLog, const TLog &mainLog, TLog &compositeLog, const bool &cancel, Progress &progress)
{
    compositeLog.Clear();
    const std::array<const TLog *, 2> journals = {&fireLog, &mainLog};
    std::array<int, 2> cursor = {0, 0};
    const auto exhausted = [&](std::size_t j) { return cursor[j] >= journals[j]->Count(); };
    const auto current = [&](std::size_t j) { return journals[j]->Items(cursor[j]); };

    const int total = fireLog.Count() + mainLog.Count();
    for (int n = 0; n < total && !cancel; ++n) {
        std::size_t chosen = 0;
        for (std::size_t j = 0; j < journals.size() && !cancel; ++j) {
            if (exhausted(j))
                continue;
            if (current(j)->Time.isNull()) {
                chosen = j;
                break;
            }
            // The strict > keeps the fire record on equal times. When the fire journal is
            // exhausted, chosen starts on it and moves to the main journal here.
            if (exhausted(chosen) || current(j)->Time > current(chosen)->Time)
                chosen = j;
        }
        compositeLog.Add(new TLogEvent(*current(chosen)));
        ++cursor[chosen];
        progress.step();
    }
}

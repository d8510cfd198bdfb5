#pragma once
// The composite journal: copies of the fire and main records merged newest first.
// Of two current records the later one comes first, the fire record on equal
// times; a record without a time is taken as soon as it is the current one of its
// journal (the fire journal's first). When one journal is exhausted the rest of
// the other follows in its order. A set cancel flag stops the merge.

class Progress;
class TLog;

void MergeLogs(const TLog &fireLog, const TLog &mainLog, TLog &compositeLog, const bool &cancel, Progress &progress);

#pragma once
// The configurator's result codes: what a batch run returns as its exit code when
// started with -usereturncode. Every setter overwrites the code, so the last one wins.
// 3 is never set; 8, a port that cannot be opened or closed, is the serial link's.

#include "dictionary/RunControl.h"

inline constexpr int rcSuccess = 0;
inline constexpr int rcCancelled = 1;
/// The values do not pass the check before a save or a write.
inline constexpr int rcDataErrors = 2;
/// A request list failed without a cancel.
inline constexpr int rcTransferError = 4;
/// A reply of a read or compare cannot be decoded into the dictionary.
inline constexpr int rcDecodeError = 5;
/// The argument database is missing, cannot be connected, or a query failed.
inline constexpr int rcDatabaseError = 6;
/// A formula needs more arguments than the table holds, or compare found the
/// argument tables of file and device different.
inline constexpr int rcArgumentsError = 7;

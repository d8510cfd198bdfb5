#pragma once
// The result codes of a device run: what the configurator keeps as its run's result
// and returns as its exit code when started with -usereturncode, and what the designer
// reads from each batch read or write it starts. Both sides include this header; the
// journal reader keeps the transfer-error code without ever returning it. Every setter
// overwrites the code, so the last one wins.
//
//   code  name               set when                                          batch run
//   0     rcSuccess          start value; an operation or compare succeeded    returns it
//   1     rcCancelled        Cancel of the progress window during a list       returns it
//   2     rcDataErrors       the values fail the check before a save or write; returns it
//                            a batch run's node file is missing or unreadable
//   4     rcTransferError    a request list failed; a batch run's port does    returns it
//                            not open, its address is no number, or its file
//                            cannot be written back
//   5     rcDecodeError      a reply of a read or compare cannot be decoded    returns it
//   6     rcDatabaseError    the argument database is missing, cannot be       returns it
//                            connected, or a query failed
//   7     rcArgumentsError   a formula needs more arguments than the table     never: its write is
//                            holds; compare found the tables different        refused with 2, and
//                                                                              compare is no batch
//   8     rcPortUnavailable  the serial link cannot open or close the port     never: the operation's
//                                                                              own code replaces it (4
//                                                                              when the port did not open)
// 3 and every other value are never set.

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
/// A port that cannot be opened or closed: the serial link's own code.
inline constexpr int rcPortUnavailable = 8;

#pragma once
// The device objects the journal readers ask for, and the sizes of the rings.

#include <QtGlobal>

namespace JournalObjects {

// Layout 1 (bus units): five header words per journal in 0x4004, the records in
// rings of objects whose 254 sub-indices hold 127 slots (record, time stamp).
inline constexpr quint16 kType1Header = 0x4004;
inline constexpr quint8 kType1FireHeaderFirst = 1;
inline constexpr quint8 kType1MainHeaderFirst = 6;
inline constexpr int kType1HeaderWords = 5;
inline constexpr quint16 kType1FireRingFirst = 0x4005;
inline constexpr quint16 kType1FireRingLast = 0x4008;
inline constexpr quint16 kType1MainRingFirst = 0x4009;
inline constexpr quint16 kType1MainRingLast = 0x400A;
inline constexpr int kType1SlotsPerObject = 127;
inline constexpr quint8 kType1LastSubIndex = 2 * kType1SlotsPerObject;
inline constexpr int kType1FireRingSize = 4 * kType1SlotsPerObject; // 508
inline constexpr int kType1MainRingSize = 2 * kType1SlotsPerObject; // 254
/// Most sub-indices one layout-1 journal read asks for.
inline constexpr int kType1MaxRequests = 1000;

// Layout 2 (controllers): a 16-byte header per journal, and one record at a time
// chosen by writing a selector.
inline constexpr quint16 kType2Header = 0x2501;
inline constexpr quint8 kType2FireHeaderSub = 3;
inline constexpr quint8 kType2MainHeaderSub = 4;
inline constexpr quint16 kType2Record = 0x2623;
inline constexpr quint8 kType2SelectorSub = 1;
inline constexpr quint8 kType2RecordSub = 3;
/// The selector's length field counts its 12 hex digits.
inline constexpr quint8 kType2SelectorLength = 12;
inline constexpr quint8 kType2RecordBytes = 16;
inline constexpr quint8 kType2FireJournal = 2;
inline constexpr quint8 kType2MainJournal = 1;
inline constexpr int kType2RingSize = 16380;

} // namespace JournalObjects

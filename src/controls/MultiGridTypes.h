#pragma once
// The value types of the multi-type cell grid: cell kinds, alignments and the
// settings of the date-time and progress editors.

#include <QtGlobal>

enum TCellType : quint8 { mctText, mctCombo, mctSpin, mctDateTime, mctDialog, mctProgress, mctCheck };
enum TAlignmentH : quint8 { mahLeft, mahCenter, mahRight };
enum TAlignmentV : quint8 { mavTop, mavCenter, mavBottom };

enum class CharCase : quint8 { Normal, Upper, Lower };
enum class DateTimeKind : quint8 { Date, Time };
enum class DateMode : quint8 { ComboBox, UpDown };
enum class DateFormat : quint8 { Short, Long };
enum class CalendarAlignment : quint8 { Left, Right };
enum class ProgressOrientation : quint8 { Horizontal, Vertical };
enum class CaptionSide : quint8 { Left, Right };

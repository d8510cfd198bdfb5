#pragma once
// What the progress window shows for a device operation: the operation picks the
// picture, the stage the caption and whether Cancel works. Every caption starts
// with two blanks.

#include <QString>

#include <optional>

namespace tunexa {

// Operations
inline constexpr quint8 kReadAllOperation = 0;
inline constexpr quint8 kWriteAllOperation = 1;
inline constexpr quint8 kReadSelectedOperation = 2;
inline constexpr quint8 kWriteSelectedOperation = 3;
inline constexpr quint8 kCompareOperation = 4;

// Stages
inline constexpr quint8 kPreparingStage = 0;
inline constexpr quint8 kTransferStage = 1;
inline constexpr quint8 kDecodingStage = 2;

namespace ProgressStages {

/// The window caption of a stage; nothing when the caption stays as it was (the
/// transfer stage of an unknown operation, an unknown stage).
std::optional<QString> caption(quint8 operation, quint8 stage);
/// Whether Cancel is enabled in a stage; nothing for an unknown stage.
std::optional<bool> cancelEnabled(quint8 stage);
/// "25%": position * 100 / maximum, rounded down; "0%" for a zero maximum.
QString percentText(int position, int maximum);

} // namespace ProgressStages

} // namespace tunexa

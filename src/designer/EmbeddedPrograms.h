#pragma once
// The configurator and the journal reader as the build put them into the designer:
// the bytes of the finished executables, embedded by the assembler (.incbin).
// Only the program Planora links them.

#include <QByteArrayView>

namespace EmbeddedPrograms {

/// The configurator Tunexa, written out as QV.exe.
QByteArrayView tunexa();
/// The journal reader Chronika, written out as QX.exe.
QByteArrayView chronika();

} // namespace EmbeddedPrograms

#pragma once
// The build steps that turn the template set's sources (UTF-8 text, SQL, XPM
// pictures) into the files the programs read. Each step writes its output whole
// through a temporary file, so an interrupted build leaves no half-written file.

#include "platform/Result.h"

#include <QString>
#include <QStringList>

namespace DataSetSteps {

/// UTF-8 text with LF line ends to Windows-1251 with CR LF; fails on a character the
/// code page lacks, naming its line.
Result<void> encodeText(const QString &source, const QString &target);

/// A new SQLite database made by running the SQL script.
Result<void> buildDatabase(const QString &script, const QString &target);

/// A picture (XPM, PNG, ...) as a 24-bit Windows bitmap.
Result<void> convertBitmap(const QString &source, const QString &target);

/// A zip archive of the named files, each stored under its path relative to
/// `baseFolder` with "/" separators; the folders on the way get entries of their own.
Result<void> packZip(const QString &target, const QString &baseFolder, const QStringList &files);

} // namespace DataSetSteps

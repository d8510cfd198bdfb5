#pragma once
// The progress log saved as a text file: Windows-1251, each line ended by CR LF.

#include "platform/Result.h"

#include <QString>
#include <QStringList>

namespace ProgressLogFile {

/// Writes the lines; the file appears whole or, on failure, stays as it was.
Result<void> save(const QStringList &lines, const QString &path);

} // namespace ProgressLogFile

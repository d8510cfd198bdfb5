#pragma once
// What each program does with its application object before its first window.

#include <QString>

namespace ProgramStart {

/// Qt's own texts in Russian (QtTranslation), and the program's title, which titles
/// its exception box. The title is the application's name, not its display name:
/// the toolkit would append a display name to the caption of every other window.
void begin(const QString &title);

/// The program's title as begin() or a caption from the command line set it.
void setTitle(const QString &title);

} // namespace ProgramStart

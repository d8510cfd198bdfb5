#pragma once
// Qt's own texts (the standard buttons of a box, the file dialogs) in Russian, as the
// rest of the programs speak: Qt's translation "qtbase_ru" from Qt's translations folder.

#include <QString>

class QTranslator;

namespace QtTranslation {

/// Loads "qtbase_ru" from the folder (Qt's translations folder by default) and
/// installs it in the application; call it before the first window. A missing or
/// unreadable file changes nothing, and the program starts with Qt's English texts.
/// Returns the installed translator, owned by the application, or nullptr; deleting
/// it removes the translation.
QTranslator *install(const QString &folder = QString());

} // namespace QtTranslation

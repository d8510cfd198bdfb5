/*
 * Installs Qt's Russian translation, then names the application; setTitle alone renames it later.
 */
#include "platform/ui/ProgramStart.h"

#include "platform/ui/QtTranslation.h"

#include <QCoreApplication>

namespace ProgramStart {

void begin(const QString &title)
{
    QtTranslation::install();
    setTitle(title);
}

void setTitle(const QString &title)
{
    QCoreApplication::setApplicationName(title);
}

} // namespace ProgramStart

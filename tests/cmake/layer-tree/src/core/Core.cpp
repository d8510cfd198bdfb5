#include "core/Core.h"

// A header of Qt Gui that Qt's QtWidgets folder forwards under the same name.
#include <qundostack.h>

#ifdef BREACH_HEADER
#include BREACH_HEADER
#endif

QString coreText()
{
    return QUndoStack().undoText();
}

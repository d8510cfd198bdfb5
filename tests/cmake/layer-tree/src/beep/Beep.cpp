// The allowed library includes Qt Widgets as the windows do.
#include <QtWidgets/qtwidgetsglobal.h>

int beepVersion()
{
    return QT_VERSION_MAJOR;
}

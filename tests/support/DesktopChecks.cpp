#include "support/DesktopChecks.h"

#include "support/ForeignWindows.h"

namespace DesktopChecks {

QString shownTitle(const QWidget &window)
{
    // What the X server holds, read as any other client reads it.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.windowHandle())
        return QString();
    return ForeignWindows().title(uint32_t(window.winId()));
}

} // namespace DesktopChecks

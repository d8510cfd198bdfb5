/*
 * Opens a local path by turning it into a file URL and passing it to Qt's desktop services.
 */
#include "platform/DocumentOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopDocumentOpener::open(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

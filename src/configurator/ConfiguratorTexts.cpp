/*
 * Builds a window caption from the shared title, the separator, and a file name stripped of its
 * folder.
 */
#include "configurator/ConfiguratorTexts.h"

#include "platform/Paths.h"

namespace ConfiguratorTexts {

QString captionForFile(const QString &fileName)
{
    return kTitle + kCaptionSeparator + Paths::fileNamePart(fileName);
}

} // namespace ConfiguratorTexts

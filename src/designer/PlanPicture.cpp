/*
 * Loads a plan picture into a result that holds either the image or a message with the path;
 * pathOf builds that path under the working folder's Plans folder.
 */
#include "designer/PlanPicture.h"

#include "model/FileHelpers.h"
#include "model/TPlan.h"
#include "platform/Paths.h"

#include <QFileInfo>

namespace PlanPicture {

Result<QImage> load(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    // The suffix is lowercased first, so PLAN.EMF is refused as well.
    if (extension == u"emf" || extension == u"wmf")
        return Result<QImage>::failure(QStringLiteral("Метафайлы Windows (*.emf, *.wmf) не поддерживаются"), path);
    QImage picture;
    if (!LoadPictureFile(path, picture))
        return Result<QImage>::failure(QStringLiteral("Не удается загрузить изображение"), path);
    return picture;
}

QString pathOf(const TPlan &plan)
{
    // An Image value that is not a plain file name gives an empty path.
    if (!Paths::isPlainFileName(plan.Image))
        return QString();
    return Paths::workingFolder() + QStringLiteral("Plans/") + plan.Image;
}

} // namespace PlanPicture

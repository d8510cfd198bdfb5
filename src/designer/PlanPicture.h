#pragma once
// Plan pictures as the plan window loads them: JPEG and BMP files. Windows
// metafiles (.emf, .wmf) are offered by the picture dialog but no library here
// draws them, so they load as an error that says so.

#include "platform/Result.h"

#include <QImage>
#include <QString>

class TPlan;

namespace PlanPicture {

/// The picture file, or an error the user can read: the file's path and why.
Result<QImage> load(const QString &path);
/// Where the plan's picture lies: the project's Plans folder and the plan's Image.
QString pathOf(const TPlan &plan);

} // namespace PlanPicture

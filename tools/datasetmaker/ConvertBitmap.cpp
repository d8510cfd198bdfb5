#include "DataSetSteps.h"

#include <QImage>
#include <QSaveFile>

namespace DataSetSteps {

Result<void> convertBitmap(const QString &source, const QString &target)
{
    QImage image;
    if (!image.load(source))
        return Result<void>::failure(QStringLiteral("cannot read picture %1").arg(source));
    // Transparent pixels would turn black in a bitmap without alpha: put them on white,
    // the colour the plans leave out.
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() >= 128)
                flat.setPixelColor(x, y, QColor(colour.red(), colour.green(), colour.blue()));
        }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !flat.save(&out, "BMP") || !out.commit())
        return Result<void>::failure(QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    return Result<void>::success();
}

} // namespace DataSetSteps

#pragma once
// Texts of the configurator's windows that several classes share.

#include <QString>

namespace ConfiguratorTexts {

/// The application title and the window caption of the configurator.
inline const QString kTitle = QStringLiteral("Орника-Vivor - Конфигуратор");
/// Between the title and a file name or node name in the caption.
inline const QString kCaptionSeparator = QStringLiteral(" : ");
inline const QString kDataErrors = QStringLiteral("Данные содержат ошибки");

/// The caption for a file: the title, the separator and the name without its folder.
QString captionForFile(const QString &fileName);

} // namespace ConfiguratorTexts

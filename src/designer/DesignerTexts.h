#pragma once
// The designer's own texts: window titles, questions and errors the user reads.

#include <QString>

namespace DesignerTexts {

/// The application title and the main window's caption of a project without a file.
inline const QString kTitle = QStringLiteral("ОРНИКА - Зодчик");

// Start-up
inline const QString kLockTaken = QStringLiteral(
    "Из данной директории уже запущена другая копия программы, либо данная директория защищена от записи");
inline const QString kRecoverQuestion = QStringLiteral(
    "Программа была закрыта некорректно. Попытаться восстановить последний проект?");
inline const QString kRecoverFailed = QStringLiteral("Не возможно восстановить последний проект");

// Project commands
inline const QString kSaveChanges = QStringLiteral("Сохранить изменения?");
inline const QString kOpenCaption = QStringLiteral("Открыть проект");
inline const QString kSaveAsCaption = QStringLiteral("Сохранить проект как...");
inline const QString kProjectFilter = QStringLiteral("Проект \"Сеть Орника-Vivor\" (*.orp)");
inline const QString kProjectSuffix = QStringLiteral("orp");

// Window list
inline const QString kNoWindows = QStringLiteral("(нет окон)");

// Passwords
inline const QString kPasswordsDiffer = QStringLiteral("Введенные пароли не совпадают");

} // namespace DesignerTexts

#pragma once
// The designer's editing and project operations that show its small progress
// window. Each begins its progress stage with the operation's caption; the window
// picks the operation's icon by that caption.

#include <QString>

#include <optional>

/// In the order of the window's captions and icons.
enum class InnerOperation {
    AddNodes,       ///< "Добавление элементов..."
    MoveNodes,      ///< "Перемещение элементов..."
    RemoveNodes,    ///< "Удаление элементов..."
    OpenProject,    ///< "Открытие проекта..."
    SaveProject,    ///< "Сохранение проекта..."
    LoadProject,    ///< "Визуализация элементов..."
    AssignZone,     ///< "Назначение зоны..."
    RenameNodes,    ///< "Переименование элементов..."
    CreateProject,  ///< "Создание проекта..."
    CopyNodes,      ///< "Копирование элементов..."
    AddressNodes,   ///< "Адресация элементов..."
};

inline constexpr int kInnerOperationCount = 11;

QString innerOperationCaption(InnerOperation operation);
/// The operation whose caption this is; nothing for any other text.
std::optional<InnerOperation> innerOperationOf(const QString &caption);

#pragma once
// The small progress window of editing and project operations, as the model sees
// it. The designer's window implements it; tests record what it was told.

#include <QString>

class InnerProgress
{
public:
    /// The operations in the order of the window's captions and icons.
    enum Operation {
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

    virtual ~InnerProgress() = default;

    /// Shows the window for the operation with the bar reset and this maximum (at least 1).
    virtual void start(Operation operation, int maximum) = 0;
    /// Advances the bar by one.
    virtual void step() = 0;
    /// Sets the bar and the percentage text directly, as the archive's progress does.
    virtual void setPosition(int position, const QString &percentText) = 0;
    /// Closes the window; the main window is usable again.
    virtual void finish() = 0;
};

/*
 * Maps each InnerOperation to its progress caption and back, through one array indexed by the
 * enum's value.
 */
#include "model/InnerOperation.h"

namespace {

// Entries follow the enum's order; innerOperationCaption indexes by int(operation), and
// innerOperationOf returns the first position whose text matches exactly.
const char16_t *const kCaptions[kInnerOperationCount] = {
    u"Добавление элементов...",
    u"Перемещение элементов...",
    u"Удаление элементов...",
    u"Открытие проекта...",
    u"Сохранение проекта...",
    u"Визуализация элементов...",
    u"Назначение зоны...",
    u"Переименование элементов...",
    u"Создание проекта...",
    u"Копирование элементов...",
    u"Адресация элементов...",
};

} // namespace

QString innerOperationCaption(InnerOperation operation)
{
    return QString::fromUtf16(kCaptions[int(operation)]);
}

std::optional<InnerOperation> innerOperationOf(const QString &caption)
{
    for (int i = 0; i < kInnerOperationCount; ++i)
        if (caption == QString::fromUtf16(kCaptions[i]))
            return InnerOperation(i);
    return std::nullopt;
}

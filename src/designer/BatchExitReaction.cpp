#include "designer/BatchExitReaction.h"

namespace {

BatchExitReaction failure(const QString &text, const QString &displayName)
{
    return {text + QStringLiteral(". Узел: ") + displayName, true, false};
}

BatchExitReaction cancel(bool read)
{
    return {read ? QStringLiteral(" - Операция чтения отменена пользователем")
                 : QStringLiteral(" - Операция записи отменена пользователем"),
            false, true};
}

} // namespace

BatchExitReaction BatchExitReaction::of(const ChildExit &exit, bool read, const QString &displayName)
{
    if (exit.outcome == ChildExit::Outcome::Crashed)
        return failure(read ? QStringLiteral(" - Процесс чтения завершился аварийно")
                            : QStringLiteral(" - Процесс записи завершился аварийно"),
                       displayName);
    if (exit.outcome == ChildExit::Outcome::Stopped)
        return cancel(read);
    if (exit.outcome == ChildExit::Outcome::NotStarted)
        return {read ? QStringLiteral(" - Не возможно создать процесс чтения")
                     : QStringLiteral(" - Не возможно создать процесс записи"),
                true, false};
    switch (exit.code) {
    case 0:
        return {};
    case 1:
        return cancel(read);
    case 2:
        return failure(QStringLiteral(" - Данные содержат ошибки"), displayName);
    case 4:
        return failure(QStringLiteral(" - Ошибка передачи данных"), displayName);
    case 5:
        return failure(QStringLiteral(" - Ответы прибора не удается расшифровать"), displayName);
    case 6:
        return failure(QStringLiteral(" - Не удается подключиться к базе данных аргументов"), displayName);
    case 7:
        return failure(QStringLiteral(" - Таблица аргументов не соответствует формулам или прибору"), displayName);
    case 8:
        return failure(QStringLiteral(" - Порт недоступен"), displayName);
    default:
        return failure(QStringLiteral(" - Операция завершена с кодом ") + QString::number(exit.code), displayName);
    }
}

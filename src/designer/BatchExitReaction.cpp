#include "designer/BatchExitReaction.h"

#include "dictionary/ResultCodes.h"

#include <algorithm>
#include <array>

namespace {

enum class Meaning { Done, Cancelled, Failed };

/// The designer's reaction to one exit code: the log text of a read and of a write
/// (a failure's line goes on with ". Узел: " and the node) and what the node counts as.
struct CodeReaction
{
    int code;
    const char16_t *readText;
    const char16_t *writeText;
    Meaning meaning;
};

// 7 and 8 never end a batch run (see ResultCodes.h); a configurator that returned
// them all the same would have failed its node.
constexpr std::array<CodeReaction, 8> kReactions = {{
    {rcSuccess, u"", u"", Meaning::Done},
    {rcCancelled, u" - Операция чтения отменена пользователем", u" - Операция записи отменена пользователем",
     Meaning::Cancelled},
    {rcDataErrors, u" - Данные содержат ошибки", u" - Данные содержат ошибки", Meaning::Failed},
    {rcTransferError, u" - Ошибка передачи данных", u" - Ошибка передачи данных", Meaning::Failed},
    {rcDecodeError, u" - Ответы прибора не удается расшифровать", u" - Ответы прибора не удается расшифровать",
     Meaning::Failed},
    {rcDatabaseError, u" - Не удается подключиться к базе данных аргументов",
     u" - Не удается подключиться к базе данных аргументов", Meaning::Failed},
    {rcArgumentsError, u" - Таблица аргументов не соответствует формулам или прибору",
     u" - Таблица аргументов не соответствует формулам или прибору", Meaning::Failed},
    {rcPortUnavailable, u" - Порт недоступен", u" - Порт недоступен", Meaning::Failed},
}};

BatchExitReaction failure(const QString &text, const QString &displayName)
{
    return {text + QStringLiteral(". Узел: ") + displayName, true, false};
}

BatchExitReaction reactionTo(const CodeReaction &row, bool read, const QString &displayName)
{
    const QString text = QString::fromUtf16(read ? row.readText : row.writeText);
    switch (row.meaning) {
    case Meaning::Done:
        return {};
    case Meaning::Cancelled:
        return {text, false, true};
    case Meaning::Failed:
        break;
    }
    return failure(text, displayName);
}

/// The row of an exit code; nullptr for a code the table does not know.
const CodeReaction *rowOf(quint32 code)
{
    const auto row = std::find_if(kReactions.begin(), kReactions.end(),
                                  [code](const CodeReaction &reaction) { return quint32(reaction.code) == code; });
    return row != kReactions.end() ? &*row : nullptr;
}

} // namespace

BatchExitReaction BatchExitReaction::of(const ChildExit &exit, bool read, const QString &displayName)
{
    switch (exit.outcome) {
    case ChildExit::Outcome::Crashed:
        return failure(read ? QStringLiteral(" - Процесс чтения завершился аварийно")
                            : QStringLiteral(" - Процесс записи завершился аварийно"),
                       displayName);
    case ChildExit::Outcome::Stopped:
        return reactionTo(*rowOf(rcCancelled), read, displayName);
    case ChildExit::Outcome::NotStarted:
        return {read ? QStringLiteral(" - Не возможно создать процесс чтения")
                     : QStringLiteral(" - Не возможно создать процесс записи"),
                true, false};
    case ChildExit::Outcome::Exited:
        break;
    }
    if (const CodeReaction *row = rowOf(exit.code))
        return reactionTo(*row, read, displayName);
    return failure(QStringLiteral(" - Операция завершена с кодом ") + QString::number(exit.code), displayName);
}

/*
 * Tests for TMsgsList, the message log: the text and colour of each message kind, Add reporting to
 * an attached view, Clear, and the copy-all text. RecordingView keeps what the log tells a view,
 * and setClock fixes the log's clock so that time texts can be compared exactly.
 */
#include "configurator/TMsgsList.h"

#include "platform/DateTimeText.h"
#include "platform/WinColor.h"

#include <gtest/gtest.h>

using namespace tunexa;

namespace {

// What a grid would be told.
struct RecordingView : MessageLogView
{
    // Index and "time text" pairs, in the order the log reported them.
    std::vector<std::pair<int, QString>> added;
    int clears = 0;
    void messageAdded(int index, const TEditorMsg &message, const QString &time) override
    {
        added.emplace_back(index, time + " " + message.Text);
    }
    void messagesCleared() override { ++clears; }
};

void setClock(TMsgsList &log, const QTime &time)
{
    // The date is fixed, so only the given time of day varies between tests.
    log.Clock = [time] { return QDateTime(QDate(2026, 3, 7), time); };
}

} // namespace

TEST(TMsgsList, Kinds_TextsAndColours)
{
    struct Row
    {
        quint8 kind;
        const char *text;
        quint32 colour;
    };
    // Kind 3 and an unlisted kind such as 200 both fall back to the plain message text and the
    // window text colour.
    const Row rows[] = {
        {0, "Информация", WinColor::clBlue},   {1, "Внимание", WinColor::clOlive},
        {2, "Ошибка", WinColor::clRed},        {4, "Подтверждение", WinColor::clGreen},
        {3, "Сообщение", WinColor::clWindowText}, {200, "Сообщение", WinColor::clWindowText},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.kind));
        EXPECT_EQ(TMsgsList::KindText(row.kind), QString::fromUtf8(row.text));
        EXPECT_EQ(TMsgsList::KindColour(row.kind), row.colour);
    }
}

TEST(TMsgsList, Add_KeepsOrderNodeAndTimeAndSetsTheProcessTimeFormat)
{
    // A format with seconds is set first, so the "hh:nn" checked below shows that Add itself
    // changes it; 09:05:42 then appears as "09:05".
    DateTimeText::setLongTimeFormat(QStringLiteral("hh:nn:ss"));
    TMsgsList log;
    setClock(log, QTime(9, 5, 42));
    RecordingView view;
    log.SetView(&view);

    log.Add(MessageKind::Information, kNoNode, "Открытие файла", "node.dcf");
    log.Add(MessageKind::Error, 17, "Некорректное значение параметра", "Задержка:");

    ASSERT_EQ(log.Count(), 2);
    EXPECT_EQ(log.MessageAt(1)->Node, 17u);
    EXPECT_EQ(log.MessageAt(1)->ObjectText, "Задержка:");
    // An index of Count() or below zero gives nullptr.
    EXPECT_EQ(log.MessageAt(2), nullptr);
    EXPECT_EQ(log.MessageAt(-1), nullptr);
    EXPECT_EQ(view.added, (std::vector<std::pair<int, QString>>{{0, "09:05 Открытие файла"},
                                                               {1, "09:05 Некорректное значение параметра"}}));
    EXPECT_EQ(DateTimeText::longTimeFormat(), "hh:nn") << "every later time text of the process uses it";
    // The view dies before the log, so it is detached first.
    log.SetView(nullptr);
}

TEST(TMsgsList, Clear_EmptiesTheLogAndTellsTheView)
{
    TMsgsList log;
    setClock(log, QTime(10, 0));
    RecordingView view;
    log.SetView(&view);
    log.Add(MessageKind::Warning, kNoNode, "Операция чтения отменена пользователем", "-");
    log.Clear();
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(view.clears, 1);
    log.SetView(nullptr);
}

TEST(TMsgsList, CopyAll_EveryCellWithCommaAndEveryRowWithDash)
{
    TMsgsList log;
    setClock(log, QTime(14, 30));
    // Each cell starts with a comma and each row ends with " - ", so an empty log gives the header
    // and one row of empty cells.
    EXPECT_EQ(log.CopyAllText(), ",Тип,Сообщение,Объект, - ,,,, - ") << "an empty log shows one empty row";

    log.Add(MessageKind::Confirmation, kNoNode, "Проверка завершена. Ошибок нет", "-");
    EXPECT_EQ(log.CopyAllText(), ",Тип,Сообщение,Объект, - 14:30,Подтверждение,Проверка завершена. Ошибок нет,-, - ");
}

/*
 * Keeps the log as two parallel vectors, the messages and their time texts, which are always
 * pushed and cleared together so that index i names the same entry in both. Each Add and Clear is
 * passed on to the view, if one is set, so the grid mirrors the log. CopyAllText rebuilds the
 * grid's text from the two vectors alone.
 */
#include "configurator/TMsgsList.h"

#include "platform/DateTimeText.h"
#include "platform/WinColor.h"

namespace tunexa {

// The first header is empty, because the time column has no caption.
const std::array<QString, 4> TMsgsList::kHeaders = {QString(), QStringLiteral("Тип"), QStringLiteral("Сообщение"),
                                                    QStringLiteral("Объект")};

TMsgsList::TMsgsList() = default;

TMsgsList::~TMsgsList()
{
    // Clearing here also notifies a view that is still set.
    Clear();
}

void TMsgsList::Add(MessageKind kind, TreeNodeId node, const QString &text, const QString &objectText)
{
    m_messages.push_back(std::make_unique<TEditorMsg>(quint8(kind), node, text, objectText));
    DateTimeText::setLongTimeFormat(QStringLiteral("hh:nn"));
    m_times.push_back(DateTimeText::format(DateTimeText::longTimeFormat(), Clock()));
    // The view is told only after both pushes, so index Count() - 1 already names both the message
    // and its time.
    if (m_view)
        m_view->messageAdded(Count() - 1, *m_messages.back(), m_times.back());
}

void TMsgsList::Clear()
{
    m_messages.clear();
    m_times.clear();
    if (m_view)
        m_view->messagesCleared();
}

const TEditorMsg *TMsgsList::MessageAt(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_messages[std::size_t(index)].get();
}

QString TMsgsList::KindText(quint8 kind)
{
    switch (MessageKind(kind)) {
    case MessageKind::Information:
        return QStringLiteral("Информация");
    case MessageKind::Warning:
        return QStringLiteral("Внимание");
    case MessageKind::Error:
        return QStringLiteral("Ошибка");
    case MessageKind::Confirmation:
        return QStringLiteral("Подтверждение");
    default:
        return QStringLiteral("Сообщение");
    }
}

quint32 TMsgsList::KindColour(quint8 kind)
{
    switch (MessageKind(kind)) {
    case MessageKind::Information:
        return WinColor::clBlue;
    case MessageKind::Warning:
        return WinColor::clOlive;
    case MessageKind::Error:
        return WinColor::clRed;
    case MessageKind::Confirmation:
        return WinColor::clGreen;
    default:
        return WinColor::clWindowText;
    }
}

QString TMsgsList::CopyAllText() const
{
    // Each cell is followed by a comma and each row by " - ", so the header row gives
    // ",Тип,Сообщение,Объект, - ".
    const auto row = [](const std::array<QString, 4> &cells) {
        QString line;
        for (const QString &cell : cells)
            line += cell + QLatin1Char(',');
        return line + QStringLiteral(" - ");
    };
    QString text = row(kHeaders);
    if (m_messages.empty())
        return text + row({});
    for (std::size_t i = 0; i < m_messages.size(); ++i) {
        const TEditorMsg &message = *m_messages[i];
        text += row({m_times[i], KindText(message.Kind), message.Text, message.ObjectText});
    }
    return text;
}

} // namespace tunexa

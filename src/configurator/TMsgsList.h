#pragma once
// The configurator's message log: the messages in the order they came, each with
// the time it was logged ("hh:nn"). The main window's grid shows message i in row
// i + 1 below the header; it follows the log through MessageLogView.

#include "configurator/TEditorMsg.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tunexa {

/// What shows the log: the main window's grid, or nothing in tests.
class MessageLogView
{
public:
    virtual ~MessageLogView() = default;
    virtual void messageAdded(int index, const TEditorMsg &message, const QString &time) = 0;
    virtual void messagesCleared() = 0;
};

class TMsgsList
{
public:
    /// The header texts of the grid's columns: time, kind, text, object.
    static const std::array<QString, 4> kHeaders;

    TMsgsList();
    ~TMsgsList();
    TMsgsList(const TMsgsList &) = delete;
    TMsgsList &operator=(const TMsgsList &) = delete;

    void SetView(MessageLogView *view) { m_view = view; }

    /// Appends a message stamped with the current time. The first message makes
    /// "hh:nn" the process's long time format.
    void Add(MessageKind kind, TreeNodeId node, const QString &text, const QString &objectText);
    void Clear();
    /// Message at a position of the log; nullptr outside it.
    const TEditorMsg *MessageAt(int index) const;
    int Count() const { return int(m_messages.size()); }

    /// "Информация", "Внимание", "Ошибка", "Подтверждение"; any other kind "Сообщение".
    static QString KindText(quint8 kind);
    /// The Windows colour of the kind's text.
    static quint32 KindColour(quint8 kind);

    /// The grid as one line for the clipboard: every cell of every row from the
    /// header down followed by ",", and " - " after each row. An empty log still has
    /// its one empty row.
    QString CopyAllText() const;

    /// The clock the times come from; tests set their own.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

private:
    std::vector<std::unique_ptr<TEditorMsg>> m_messages;
    std::vector<QString> m_times;
    MessageLogView *m_view = nullptr;
};

} // namespace tunexa

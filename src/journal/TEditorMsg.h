#pragma once
// One entry of the reader's message log: its kind (a MessageKind, or any other
// value for a plain message) and its text.

#include "platform/MessageKind.h"

#include <QString>

namespace chronika {

class TEditorMsg
{
public:
    enum Kinds : quint8 {
        Information = quint8(MessageKind::Information),
        Warning = quint8(MessageKind::Warning),
        Error = quint8(MessageKind::Error),
        Confirmation = quint8(MessageKind::Confirmation)
    };

    TEditorMsg(quint8 kind, QString text) : Kind(kind), Text(std::move(text)) {}

    quint8 Kind;
    QString Text;
};

} // namespace chronika

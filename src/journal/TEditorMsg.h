#pragma once
// One entry of the reader's message log: its kind and text.
//   kind 0 "Информация" (blue), 1 "Внимание" (olive), 2 "Ошибка" (red),
//   4 "Подтверждение" (green), any other "Сообщение" (window text colour).

#include <QString>

namespace chronika {

class TEditorMsg
{
public:
    enum Kinds : quint8 { Information = 0, Warning = 1, Error = 2, Confirmation = 4 };

    TEditorMsg(quint8 kind, QString text) : Kind(kind), Text(std::move(text)) {}

    /// The text of the "Тип" column.
    static QString KindText(quint8 kind);
    /// The font colour of the "Тип" cell, a Windows colour value.
    static quint32 KindColor(quint8 kind);

    quint8 Kind;
    QString Text;
};

} // namespace chronika

#pragma once
// The kinds of message in the message logs of the configurator and the journal reader,
// and how both logs show a kind in their "Тип" column: a text and a font colour.
//   0 "Информация" blue, 1 "Внимание" olive, 2 "Ошибка" red, 4 "Подтверждение" green;
//   any other value is a plain "Сообщение" in the window text colour.

#include <QString>
#include <QStringList>
#include <QtGlobal>

enum class MessageKind : quint8 {
    Information = 0, ///< opening and saving
    Warning = 1,     ///< a cancelled operation, a difference found by compare, an ignored option
    Error = 2,       ///< wrong values, formula errors, transfer and decoding errors
    Confirmation = 4 ///< a completed check or operation
};

/// The text of the kind column; a value that is no kind gives "Сообщение".
QString messageKindText(quint8 kind);
/// Every text the kind column can show, for sizing it.
QStringList messageKindTexts();
/// The font colour of the kind column, a Windows colour value (WinColor).
quint32 messageKindColour(quint8 kind);

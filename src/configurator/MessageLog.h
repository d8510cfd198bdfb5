#pragma once
// Where the configurator's core writes what the user reads in the message log: a kind,
// the dictionary element the message is about (the window links it to that element's
// tree node; none for the file as a whole), the text and the object column.

#include <QString>
#include <QtGlobal>

class TElement;

enum class MessageKind : quint8 {
    Information = 0, ///< opening and saving
    Warning = 1,     ///< a cancelled operation, a difference found by compare
    Error = 2,       ///< wrong values, formula errors, transfer and decoding errors
    Confirmation = 4 ///< a completed check or operation
};

class MessageLog
{
public:
    virtual ~MessageLog() = default;

    virtual void addMessage(MessageKind kind, const TElement *element, const QString &text,
                            const QString &objectText) = 0;
};

#pragma once
// What an object and a sub-index of the object dictionary have in common: the
// parameter's description as the device file gives it, its current value as text,
// its numeric limits and, for a formula object, the formula's token list.

#include <QList>
#include <QString>

class TElement
{
public:
    /// A new element: every number 0, PDOMapping -1, no tokens, flags false, texts empty.
    explicit TElement(quint8 elementKind);
    virtual ~TElement();

    TElement(const TElement &) = delete;
    TElement &operator=(const TElement &) = delete;

    /// Stores the code and sets TypeMin, TypeMax, Size and ValueKind from the type
    /// table; the limits and their texts are left alone.
    void SetDataType(quint8 code);
    /// Integer kind: MaxValue from the text, or TypeMax when it is no integer; the
    /// text is stored in decimal. String kind: the text kept, Size = MaxValue = its
    /// value. Formula objects: Size = sub-indices needed, MaxValue = last token position.
    void SetHighLimit(const QString &text);
    /// Integer kind: MinValue from the text, or TypeMin; the text stored in decimal.
    void SetLowLimit(const QString &text);
    /// Integer kind: the text's value in decimal, or MinValue when it is no integer.
    void SetDefaultValue(const QString &text);

    /// "ro", "wo", "rw", "rwr", "rww", "const" for 1 to 6; any other code gives "".
    static QString AccessTypeToText(quint8 code);
    /// The code of an access text in any letter case; an unknown or empty text gives 0.
    static quint8 TextToAccessType(const QString &text);
    /// The decimal form of an integer text ("0x0A" gives "10"); other texts unchanged.
    static QString DecimalText(const QString &text);
    /// How the configurator shows a value of this element: integers in decimal.
    QString FormatValue(const QString &text) const;

    /// Copies the description and value; the element's own numbers, its sub-indices
    /// and UserText stay as they were.
    void Assign(const TElement &source);
    /// True when both describe the same parameter with the same value. Integer values
    /// compare by number, so "10" and "0x0A" are equal; UserText plays no part.
    bool IsEqual(const TElement &other) const;

    const quint8 ElementKind;
    qint64 MinValue = 0;
    qint64 MaxValue = 0;
    qint64 TypeMin = 0;
    qint64 TypeMax = 0;
    quint16 Size = 0;
    bool Changed = false;
    bool Hidden = false;
    QList<quint16> Tokens;
    quint8 ObjectType = 0;
    quint8 ValueKind = 0;
    quint8 DataType = 0;
    quint8 AccessType = 0;
    qint8 PDOMapping = -1;
    QString ParameterName;
    QString HighLimit;
    QString LowLimit;
    QString DefaultValue;
    QString ParameterValue;
    QString Denotation;
    QString UserText;
};

#pragma once
// What the configurator's property frames show for an object or sub-index: the
// type text, the access marks, the number of elements, the limits and default
// value, and how two group boxes share one row.

#include <QString>

class TElement;
class TIndex;

namespace PropertyTexts {

// Access type codes
inline constexpr quint8 kReadOnly = 1;
inline constexpr quint8 kConst = 6;

/// The CiA 306 object code as a word ("Переменная" for 7); empty for codes without one.
QString objectCodeText(quint8 objectCode);
/// The data type's line, starting with a line break; empty for types without one.
QString dataTypeLine(quint8 dataType);
/// The object code's text, and when there is one, the data type's line below it.
QString typeText(const TElement &element);

bool isReadable(quint8 accessType);
bool isWritable(quint8 accessType);

/// The number of elements of an array or record: its sub-indices without the count.
QString elementCountText(const TIndex &object);

/// The limits-and-default row of the properties frame.
struct LimitsView
{
    bool panelShown = false;
    bool defaultShown = false;
    QString defaultText;
    bool limitsShown = false;
    QString limitsTitle;
    QString limitsText;
};
LimitsView limitsView(const TElement &element);

/// Whether "Восстановить" puts the default value back: there is an editor, its
/// text is not the default already, and the element may be written.
bool canRestoreDefault(bool hasEditor, const QString &editorText, const TElement &element);

/// Two boxes side by side over a width: each half less 5, 10 apart (11 when the
/// width is odd), so that together they span it exactly.
struct SideBySide
{
    int firstWidth;
    int secondLeft;
    int secondWidth;
};
SideBySide sideBySide(int left, int width);

} // namespace PropertyTexts

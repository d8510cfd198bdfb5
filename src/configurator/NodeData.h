#pragma once
// What each node of the configurator's object tree carries: its check mark, its
// caption and the object or sub-index it shows (none for the root, which stands
// for the file).

#include <QString>

class TElement;

namespace tunexa {

// Values of State
inline constexpr qint32 kNoMark = -1;
inline constexpr qint32 kInvalidMark = 0;
inline constexpr qint32 kValidMark = 1;

struct NodeData
{
    qint32 State = kNoMark;
    QString Caption;
    TElement *Element = nullptr;
};

} // namespace tunexa

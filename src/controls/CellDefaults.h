#pragma once
// The grid-wide settings that every new cell starts with.

#include "controls/MultiGridTypes.h"
#include "platform/WinColor.h"

struct CellDefaults
{
    quint32 backColor = WinColor::clWindow;
    TAlignmentH alignmentH = mahLeft;
    TAlignmentV alignmentV = mavTop;
    quint8 indentH = 2;
    quint8 indentV = 2;
};

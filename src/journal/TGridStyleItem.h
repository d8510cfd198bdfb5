#pragma once
// The colours of one kind of journal row: text and background, as Windows colour
// values (0x00BBGGRR, or a system colour constant).

#include <QtGlobal>

class TGridStyleItem
{
public:
    TGridStyleItem(qint32 font, qint32 back) : Font(font), Back(back) {}

    qint32 Font;
    qint32 Back;
};

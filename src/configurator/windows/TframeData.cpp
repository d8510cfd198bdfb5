/*
 * Gives a frame its starting size, and sets Init's defaults: the frame is stacked at the top and
 * shown at once.
 */
#include "configurator/windows/TframeData.h"

TframeData::TframeData(QWidget *parent) : QFrame(parent)
{
    resize(443, 240);
}

bool TframeData::Init()
{
    ShowAlign = Align::Top;
    DeferShow = false;
    return true;
}

#include "configurator/windows/TframeData.h"

namespace tunexa {

TframeData::TframeData(FrameHost &host, QWidget *parent) : QFrame(parent), m_host(host)
{
    resize(443, 240);
}

bool TframeData::Init()
{
    ShowAlign = Align::Top;
    DeferShow = false;
    return true;
}

} // namespace tunexa

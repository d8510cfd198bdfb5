#pragma once
// The structure editing's view of the designer's windows, through the main
// window: its refresh fan-out, and every listed window switched off and on
// around a command that lets the event loop run.

#include "designer/DesignerWindows.h"

namespace planora {
class TfrmMain;
}

class MainWindowFanOut : public DesignerWindows
{
public:
    explicit MainWindowFanOut(planora::TfrmMain &mainForm) : m_mainForm(mainForm) {}

    void RefreshStructureWindows(bool rebuild) override;
    void RefreshNodeCaption(TAddrNode *node) override;
    void RefreshPlanWindows(bool rebuild) override;
    void setWindowsEnabled(bool enabled) override;

private:
    planora::TfrmMain &m_mainForm;
};

#pragma once
// The designer's main window over a new model in a throw-away program folder. Plain
// listed windows stand in for the structure windows and the components box, so the
// Window menu can be followed without their contents. The main window is not shown
// until a test shows it.

#include "DesignerFolder.h"

#include "designer/DesignerModel.h"
#include "designer/windows/TListedForm.h"
#include "designer/windows/TfrmMain.h"

#include <QStringList>

#include <memory>

class QAction;

/// A listed window as the structure windows and the components box are; it can be
/// told to refuse its close.
class ListedWindow : public TListedForm
{
public:
    using TListedForm::TListedForm;
    bool refuseClose = false;

protected:
    bool canClose() override { return !refuseClose; }
};

class MainWindowTest : public DesignerFolder
{
protected:
    void SetUp() override;
    void TearDown() override;

    QAction *action(const char *name) const;
    /// The Window menu's visible items as the user reads them.
    QStringList windowMenu() const;

    std::unique_ptr<DesignerModel> m_model;
    std::unique_ptr<planora::TfrmMain> m_main;
};

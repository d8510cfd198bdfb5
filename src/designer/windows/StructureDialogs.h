#pragma once
// The four dialogs of the structure commands. They are made once for the run and
// shared by every structure window, so that they keep what the user left in them.

class QWidget;
class TfrmAddNode;
class TfrmChangeAddress;
class TfrmGroup;
class TfrmGroupRename;

struct StructureDialogs
{
    /// The dialogs belong to `parent` (the main window).
    explicit StructureDialogs(QWidget *parent);

    TfrmAddNode *frmAddNode;
    TfrmGroupRename *frmGroupRename;
    TfrmGroup *frmGroup;
    TfrmChangeAddress *frmChangeAddress;
};

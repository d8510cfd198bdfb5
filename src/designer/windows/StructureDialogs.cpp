/*
 * Creates the four structure dialogs, each with the same parent widget, so that the structure
 * windows can share them.
 */
#include "designer/windows/StructureDialogs.h"

#include "designer/windows/TfrmAddNode.h"
#include "designer/windows/TfrmChangeAddress.h"
#include "designer/windows/TfrmGroup.h"
#include "designer/windows/TfrmGroupRename.h"

StructureDialogs::StructureDialogs(QWidget *parent)
    : frmAddNode(new TfrmAddNode(parent))
    , frmGroupRename(new TfrmGroupRename(parent))
    , frmGroup(new TfrmGroup(parent))
    , frmChangeAddress(new TfrmChangeAddress(parent))
{
}

/*
 * Runs the change-address dialog for one node. Execute loads the node's own address range among
 * the container's nodes into the AddressChooser. If nothing is offered it shows a message and does
 * not open; otherwise it shows the dialog modally. GetAddress then reads the choice.
 */
#include "designer/windows/TfrmChangeAddress.h"

#include "designer/AddressList.h"
#include "designer/windows/AddressChooser.h"
#include "designer/windows/DialogButtonRow.h"
#include "model/TAddrNode.h"
#include "platform/DialogService.h"
#include "platform/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChangeAddress::TfrmChangeAddress(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , address(new AddressChooser(this))
    , btnOk(new QPushButton(QStringLiteral("ОК"), this))
    , btnCancel(new QPushButton(QStringLiteral("Отмена"), this))
{
    setWindowTitle(QStringLiteral("Изменить адрес"));
    setObjectName(QStringLiteral("frmChangeAddress"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(address);
    layout->addLayout(dialogButtonRow(this, btnOk, btnCancel));

    connect(address, &AddressChooser::choiceAvailable, btnOk, &QPushButton::setEnabled);
}

bool TfrmChangeAddress::Execute(TAddrNode *node, TAddrNodeContainer *container)
{
    // A null node or container returns false without showing anything.
    if (!node || !container)
        return false;
    address->setRange(node->MinAddr(), node->MaxAddr(), container);
    address->FillAddresses();
    if (address->offered().isEmpty()) {
        DialogService::instance().showMessage(windowTitle(), AddressList::noFreeAddress(node->Name()),
                                              DialogService::Icon::Information, DialogService::Buttons::Ok);
        return false;
    }
    // Success needs both OK and a real choice; a negative chosenAddress counts as no choice.
    return exec() == QDialog::Accepted && address->chosenAddress() >= 0;
}

int TfrmChangeAddress::GetAddress() const
{
    return address->chosenAddress();
}

/*
 * Builds the add-components dialog once and refills it for one template on each use. Prepare asks
 * AddNodeRules how many nodes the container can still take and shows a refusal box when the answer
 * is none. Otherwise it loads the icon, name, description, count limit and address range into the
 * widgets and the AddressChooser. After acceptance, chosenAddresses and baseName give the caller
 * what to create. The Add button follows the chooser's choiceAvailable signal.
 */
#include "designer/windows/TfrmAddNode.h"

#include "controls/TWinSpinEdit.h"
#include "designer/AddNodeRules.h"
#include "designer/AddressList.h"
#include "designer/NodeName.h"
#include "designer/windows/AddressChooser.h"
#include "designer/windows/DialogButtonRow.h"
#include "model/ImageList.h"
#include "model/TAddrNodeContainer.h"
#include "model/TNodeTypeData.h"
#include "model/TResLib.h"
#include "platform/Cp1251Validator.h"
#include "platform/DialogService.h"
#include "platform/ui/WindowPlacement.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAddNode::TfrmAddNode(QWidget *parent)
    : QDialog(parent)
    , imgInfo(new QLabel(this))
    , lblType(new QLabel(this))
    , wseNumber(new TWinSpinEdit(this))
    , edtName(new QLineEdit(this))
    , address(new AddressChooser(this))
    , memDescription(new QPlainTextEdit(this))
    , btnAdd(new QPushButton(QStringLiteral("Добавить"), this))
    , btnCancel(new QPushButton(QStringLiteral("Отмена"), this))
{
    setWindowTitle(AddNodeRules::kAddDialogCaption);
    setObjectName(QStringLiteral("frmAddNode"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    imgInfo->setFixedSize(32, 32);
    lblType->setTextFormat(Qt::PlainText);
    lblType->setAlignment(Qt::AlignCenter);
    QFont bold = lblType->font();
    bold.setBold(true);
    lblType->setFont(bold);
    wseNumber->SetSigned(false);
    wseNumber->SetMinValue(1);
    // Until Prepare sets the real upper bound, the count is pinned to 1.
    wseNumber->SetMaxValue(1);
    wseNumber->SetValue(1);
    edtName->setMaxLength(NodeName::kMaxLength);
    // The name field takes at most NodeName::kMaxLength characters, limited further to what
    // Cp1251Validator accepts.
    edtName->setValidator(new Cp1251Validator(edtName));
    memDescription->setReadOnly(true);
    memDescription->setFixedHeight(72);

    auto *head = new QHBoxLayout;
    head->addWidget(imgInfo);
    head->addWidget(lblType, 1);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Количество:"), wseNumber);
    fields->addRow(QStringLiteral("Текстовый идентификатор:"), edtName);
    auto *addressGroup = new QGroupBox(QStringLiteral(" Vivor "), this);
    (new QVBoxLayout(addressGroup))->addWidget(address);
    auto *descriptionGroup = new QGroupBox(QStringLiteral(" Описание типа "), this);
    (new QVBoxLayout(descriptionGroup))->addWidget(memDescription);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(fields);
    layout->addWidget(addressGroup);
    layout->addWidget(descriptionGroup);
    layout->addLayout(dialogButtonRow(this, btnAdd, btnCancel));
    setFixedWidth(340);

    // Add is enabled or disabled whenever the chooser signals whether a choice is available.
    connect(address, &AddressChooser::choiceAvailable, btnAdd, &QPushButton::setEnabled);
}

bool TfrmAddNode::Prepare(const TNodeTypeData &type, TAddrNodeContainer &container)
{
    const int count = AddNodeRules::addableCount(type, container);
    if (count <= 0) {
        DialogService::instance().showMessage(AddNodeRules::kAddDialogCaption, AddNodeRules::quantityRefusal(type),
                                              DialogService::Icon::Information, DialogService::Buttons::Ok);
        return false;
    }
    // With no resource library or no large-icon list, the picture is an empty image and the icon
    // area stays blank.
    const QImage icon = ResLib && ResLib->largeIcons() ? ResLib->largeIcons()->image(type.IconIndex) : QImage();
    imgInfo->setPixmap(QPixmap::fromImage(icon));
    lblType->setText(type.Name);
    // The proposed name is the template's name passed through NodeName::fit.
    edtName->setText(NodeName::fit(type.Name));
    memDescription->setPlainText(type.Description);
    wseNumber->SetMinValue(1);
    wseNumber->SetMaxValue(count);
    wseNumber->SetValue(1);
    // With count 1 the spin edit is read-only at 1; with count 5 it ranges from 1 to 5 and starts
    // at 1.
    wseNumber->SetReadOnly(count == 1);
    address->setRange(type.MinAddr, type.MaxAddr, &container);
    // The range and container are set before FillAddresses rebuilds the offered list from them.
    address->FillAddresses();
    return true;
}

QList<int> TfrmAddNode::chosenAddresses() const
{
    // The node count comes from the spin edit, so with 3 nodes this returns the chosen entry and
    // the next two offered entries.
    return AddressList::takeFrom(address->offered(), address->chosenEntry(), wseNumber->Value());
}

QString TfrmAddNode::baseName() const
{
    return edtName->text();
}

/*
 * Builds the zone dialog: a spin edit for a number from 0 up to a maximum, a hint that 0 means no
 * zone, and OK and Cancel. SetMaxZone sets the upper bound before Execute runs the dialog modally,
 * and GetZone reads the number afterwards.
 */
#include "designer/windows/TfrmGroup.h"

#include "controls/TWinSpinEdit.h"
#include "designer/windows/DialogButtonRow.h"
#include "platform/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGroup::TfrmGroup(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , wseGroup(new TWinSpinEdit(this))
    , btnOk(new QPushButton(QStringLiteral("ОК"), this))
    , btnCancel(new QPushButton(QStringLiteral("Отмена"), this))
{
    setWindowTitle(QStringLiteral("Назначить зону"));
    setObjectName(QStringLiteral("frmGroup"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    wseGroup->SetSigned(false);
    wseGroup->SetMaxValue(255);
    wseGroup->SetValue(1);
    wseGroup->SetWrap(true);

    auto *row = new QHBoxLayout;
    row->addWidget(wseGroup);
    row->addWidget(new QLabel(QStringLiteral("0 - нет зоны"), this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(dialogButtonRow(this, btnOk, btnCancel));

}

void TfrmGroup::SetMaxZone(int zone)
{
    wseGroup->SetMaxValue(zone);
}

bool TfrmGroup::Execute()
{
    return exec() == QDialog::Accepted;
}

quint8 TfrmGroup::GetZone() const
{
    // Only the low byte comes back: if SetMaxZone allowed more than 255, a chosen 256 would read
    // as 0 and 300 as 44.
    return quint8(wseGroup->Value() & 0xFF);
}

void TfrmGroup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus and select-all on each show let the first typed digit replace the kept number.
    wseGroup->setFocus();
    wseGroup->selectAll();
}

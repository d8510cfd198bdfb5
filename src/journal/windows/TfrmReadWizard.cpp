/*
 * A modal dialog that asks how many of the last events to read from each journal. Execute fills
 * the two rich-text labels with the new and previous event times of the fire and main journals,
 * sets the count's maximum to maximumCount and runs exec(); GetCount is read after that. Execute
 * does not reset the count, so a dialog used again keeps the value the user entered, within the
 * new range. showEvent centres the dialog and selects the count, so typing replaces it and Enter
 * accepts.
 */
#include "journal/windows/TfrmReadWizard.h"

#include "controls/TWinSpinEdit.h"
#include "journal/LastEventHtml.h"
#include "platform/ui/WindowPlacement.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Both event labels are centred rich text at least 190 wide, and with equal stretch the two
// columns share the width evenly.
QLabel *eventLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(190);
    return label;
}

} // namespace

TfrmReadWizard::TfrmReadWizard(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReadWizard"));
    setWindowTitle(QStringLiteral("Мастер чтения журналов событий"));

    auto *gbxLast = new QGroupBox(QStringLiteral(" Последние события "), this);
    auto *picture = new QLabel(gbxLast);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lmdhtmlFireLast = eventLabel(gbxLast);
    lmdhtmlMainLast = eventLabel(gbxLast);
    auto *lastLayout = new QHBoxLayout(gbxLast);
    lastLayout->addWidget(picture);
    lastLayout->addWidget(lmdhtmlFireLast, 1);
    lastLayout->addWidget(lmdhtmlMainLast, 1);

    auto *GroupBox1 = new QGroupBox(QStringLiteral(" Параметры чтения "), this);
    Label5 = new QLabel(QStringLiteral("Прочиать следующее количество последних событий из каждого журнала:"),
                        GroupBox1);
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    Label5->setWordWrap(true);
    wseCount = new TWinSpinEdit(GroupBox1);
    // The maximum first: a spin edit ignores a minimum while its maximum is 0.
    wseCount->SetMaxValue(65535);
    wseCount->SetMinValue(1);
    // The default of 100 lies inside the range 1..65535 just set.
    wseCount->SetValue(100);
    wseCount->setFixedWidth(90);
    auto *countLayout = new QHBoxLayout(GroupBox1);
    countLayout->addWidget(Label5, 1);
    countLayout->addWidget(wseCount);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the count confirms, as the OK button does.
    wseCount->OnKeyDown = [this](TWinSpinEdit *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Setting the key to 0 consumes it, so the spin edit does not handle Enter again after
            // OK has fired.
            key = 0;
            btnOk->click();
        }
    };

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gbxLast);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    // A fixed-size constraint keeps the dialog at its layout's size hint, so the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TfrmReadWizard::Execute(quint16 maximumCount, const DeviceTime &previousMainTime, const DeviceTime &newMainTime,
                             const DeviceTime &previousFireTime, const DeviceTime &newFireTime)
{
    lmdhtmlFireLast->setText(BuildLastEventHtml(QStringLiteral("Журнал пожаров:"), newFireTime, previousFireTime));
    lmdhtmlMainLast->setText(BuildLastEventHtml(QStringLiteral("Основной журнал:"), newMainTime, previousMainTime));
    // The count keeps the last run's value, pulled into the new range.
    wseCount->SetMaxValue(maximumCount);
    return exec() == QDialog::Accepted;
}

quint16 TfrmReadWizard::GetCount() const
{
    // The cast cannot lose digits: the maximum comes from a quint16 and the minimum is 1. For
    // example, a count of 500 with a new maximum of 300 comes back as 300.
    return quint16(wseCount->Value());
}

void TfrmReadWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    WindowPlacement::centreOnScreen(*this);
    // Focus and selection put the count ready to be typed over, and Enter there accepts through
    // the key handler above.
    wseCount->setFocus();
    wseCount->selectAll();
}

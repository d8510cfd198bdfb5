/*
 * Builds the address row and keeps `m_offered` in step with the combo box entries. `setRange` only
 * stores the range and siblings; `FillAddresses` must then run to build the list, and it runs
 * again on each toggle of the check box. Each change of the current entry refreshes the free or
 * taken mark through `UpdateAddressState`, which reads the choice back through `chosenEntry`.
 */
#include "designer/windows/AddressChooser.h"

#include "designer/AddressList.h"
#include "model/TAddrNodeContainer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace {

// A fixed 16 by 16 label holding a standard style icon; it serves as the free mark and the taken
// mark.
QLabel *mark(QStyle::StandardPixmap picture, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(QApplication::style()->standardIcon(picture).pixmap(16, 16));
    label->setFixedSize(16, 16);
    return label;
}

} // namespace

AddressChooser::AddressChooser(QWidget *parent)
    : QWidget(parent)
    , chbUseFreeAddrsOnly(new QCheckBox(QStringLiteral("Использовать только свободные адреса"), this))
    , cbxAddress(new QComboBox(this))
    , imgAddrFree(mark(QStyle::SP_DialogApplyButton, this))
    , imgAddrUsed(mark(QStyle::SP_MessageBoxWarning, this))
    , lblIsAddrFree(new QLabel(QStringLiteral("Vivor свободен"), this))
{
    // Checked at start, so the first fill offers only free addresses until the user unchecks it.
    chbUseFreeAddrsOnly->setChecked(true);
    cbxAddress->setEditable(false);
    cbxAddress->setMinimumContentsLength(4);
    // Only one of the two marks shows at a time.
    imgAddrUsed->hide();
    lblIsAddrFree->setTextFormat(Qt::PlainText);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chbUseFreeAddrsOnly, 0, 0, 1, 4);
    layout->addWidget(cbxAddress, 1, 0);
    layout->addWidget(imgAddrFree, 1, 1);
    layout->addWidget(imgAddrUsed, 1, 2);
    layout->addWidget(lblIsAddrFree, 1, 3);
    layout->setColumnStretch(3, 1);

    connect(chbUseFreeAddrsOnly, &QCheckBox::toggled, this, &AddressChooser::FillAddresses);
    connect(cbxAddress, &QComboBox::currentIndexChanged, this, &AddressChooser::UpdateAddressState);
}

void AddressChooser::setRange(int first, int last, const TAddrNodeContainer *siblings)
{
    m_first = first;
    m_last = last;
    m_siblings = siblings;
}

void AddressChooser::FillAddresses()
{
    // `currentIndexChanged` is blocked while the box is cleared and refilled, so
    // `UpdateAddressState` does not run on half-built contents; it is called once at the end
    // instead.
    const QSignalBlocker blocker(cbxAddress);
    cbxAddress->clear();
    // With no siblings set, the list is empty and `choiceAvailable(false)` follows.
    m_offered = m_siblings ? AddressList::offered(m_first, m_last, *m_siblings, chbUseFreeAddrsOnly->isChecked())
                           : QList<int>();
    for (int address : m_offered)
        cbxAddress->addItem(QString::number(address));
    // An index of -1 leaves the box without a current entry when nothing is offered.
    cbxAddress->setCurrentIndex(m_offered.isEmpty() ? -1 : 0);
    UpdateAddressState();
    emit choiceAvailable(!m_offered.isEmpty());
}

void AddressChooser::UpdateAddressState()
{
    // With no valid entry, both marks are hidden and the text is cleared rather than showing a
    // stale state.
    if (chosenEntry() < 0) {
        imgAddrFree->hide();
        imgAddrUsed->hide();
        lblIsAddrFree->clear();
        return;
    }
    const bool free = isChosenFree();
    imgAddrFree->setVisible(free);
    imgAddrUsed->setVisible(!free);
    lblIsAddrFree->setText(free ? QStringLiteral("Vivor свободен") : QStringLiteral("Vivor занят"));
    QPalette palette = lblIsAddrFree->palette();
    palette.setColor(QPalette::WindowText, free ? QColor(Qt::darkGreen) : QColor(Qt::red));
    lblIsAddrFree->setPalette(palette);
}

int AddressChooser::chosenEntry() const
{
    const int entry = cbxAddress->currentIndex();
    // An index outside `m_offered`, for instance -1 from an empty box, counts as no choice, so
    // `chosenAddress` never indexes past the list.
    return entry >= 0 && entry < m_offered.size() ? entry : -1;
}

int AddressChooser::chosenAddress() const
{
    const int entry = chosenEntry();
    return entry < 0 ? -1 : m_offered[entry];
}

bool AddressChooser::isChosenFree() const
{
    const int address = chosenAddress();
    // Free only when an address is chosen, siblings are set, and none of the siblings holds that
    // address.
    return address >= 0 && m_siblings && m_siblings->IsAddressFree(quint8(address));
}

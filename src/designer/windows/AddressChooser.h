#pragma once
// The address part of the add and change-address dialogs: "only free addresses",
// the drop-down list of the addresses offered, and a mark that says whether the
// chosen one is free among the node's siblings. The list is rebuilt from the range
// whenever the check box changes; the dialogs keep the check box between uses.

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class TAddrNodeContainer;

class AddressChooser : public QWidget
{
    Q_OBJECT
public:
    explicit AddressChooser(QWidget *parent = nullptr);

    /// The range offered and the siblings whose addresses count as taken.
    void setRange(int first, int last, const TAddrNodeContainer *siblings);
    /// Rebuilds the list from the range, selects its first entry and shows its state.
    void FillAddresses();
    void UpdateAddressState();

    /// The addresses in the list, in its order.
    const QList<int> &offered() const { return m_offered; }
    /// The chosen entry's position in the list; -1 when the list is empty.
    int chosenEntry() const;
    /// The chosen address; -1 when the list is empty.
    int chosenAddress() const;
    bool isChosenFree() const;

    QCheckBox *chbUseFreeAddrsOnly;
    QComboBox *cbxAddress;
    QLabel *imgAddrFree;
    QLabel *imgAddrUsed;
    QLabel *lblIsAddrFree;

signals:
    /// The list became empty or not empty.
    void choiceAvailable(bool available);

private:
    int m_first = 1;
    int m_last = 255;
    const TAddrNodeContainer *m_siblings = nullptr;
    QList<int> m_offered;
};

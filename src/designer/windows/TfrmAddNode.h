#pragma once
// The dialog that adds components of one device template to a container: how
// many, their name, the first address and whether only free addresses are
// offered. It lives for the whole run and keeps the check box between uses; each
// addition prepares it afresh.

#include <QDialog>
#include <QList>

class AddressChooser;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TAddrNodeContainer;
class TNodeTypeData;
class TWinSpinEdit;

class TfrmAddNode : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAddNode(QWidget *parent = nullptr);

    /// Fills the dialog for the template and the container; false (after the
    /// refusal box) when the container can take no further node of the template.
    bool Prepare(const TNodeTypeData &type, TAddrNodeContainer &container);

    /// The addresses the new nodes take: the chosen one and the following entries of
    /// the list, wrapping round, one per node.
    QList<int> chosenAddresses() const;
    /// The name field's text; each node's name adds a blank and its address.
    QString baseName() const;

    QLabel *imgInfo;
    QLabel *lblType;
    TWinSpinEdit *wseNumber;
    QLineEdit *edtName;
    AddressChooser *address;
    QPlainTextEdit *memDescription;
    QPushButton *btnAdd;
    QPushButton *btnCancel;
};

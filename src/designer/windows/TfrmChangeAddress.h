#pragma once
// The dialog that gives one node another address from its own range. It lives
// for the whole run and keeps its check box; the list is rebuilt at every use.

#include <QDialog>

class AddressChooser;
class QPushButton;
class TAddrNode;
class TAddrNodeContainer;

class TfrmChangeAddress : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChangeAddress(QWidget *parent = nullptr);

    /// Offers the node's range among the container's nodes; true on OK. When only
    /// free addresses are offered and none is left, says so and does not open.
    bool Execute(TAddrNode *node, TAddrNodeContainer *container);
    /// The chosen address.
    int GetAddress() const;

    AddressChooser *address;
    QPushButton *btnOk;
    QPushButton *btnCancel;
};

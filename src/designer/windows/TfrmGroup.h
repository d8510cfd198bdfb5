#pragma once
// The zone dialog: one zone number, 0 for no zone, up to the highest zone of the
// node it was opened for. It lives for the whole run and keeps its value.

#include <QDialog>

class QPushButton;
class TWinSpinEdit;

class TfrmGroup : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGroup(QWidget *parent = nullptr);

    void SetMaxZone(int zone);
    /// Shows the dialog; true on OK.
    bool Execute();
    /// The low 8 bits of the chosen number.
    quint8 GetZone() const;

    TWinSpinEdit *wseGroup;
    QPushButton *btnOk;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;
};

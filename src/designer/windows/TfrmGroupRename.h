#pragma once
// The group rename: a name template with buttons that insert its escapes, and the
// counter's start and step. It lives for the whole run and keeps its values.

#include <QDialog>

class QLineEdit;
class QPushButton;
class TWinSpinEdit;

class TfrmGroupRename : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGroupRename(QWidget *parent = nullptr);

    QLineEdit *edtTemplate;
    TWinSpinEdit *wseBegin;
    TWinSpinEdit *wseStep;
    QPushButton *btnIdent;
    QPushButton *btnAddress;
    QPushButton *btnType;
    QPushButton *btnBus;
    QPushButton *btnCounter;
    QPushButton *btnZone;
    QPushButton *btnBackslash;
    QPushButton *btnOk;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// Puts the button's escape in place of the template's selection.
    void btnIdentClick(QPushButton *button);
};

#pragma once
// "Новый пароль": the password of the next saves, typed twice. Only characters of
// Windows-1251 can be typed, since the archive is keyed with those bytes.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmNewPassword : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmNewPassword(QWidget *parent = nullptr);

    /// Shows the dialog with empty edits; true when it was confirmed.
    bool Execute();
    /// The confirmed password, handed over once: the dialog keeps no copy.
    QString takePassword();

    QLineEdit *newPasswordEdit() const { return edtNewPassword; }
    QLineEdit *confirmPasswordEdit() const { return edtConfirmPassword; }
    QPushButton *okButton() const { return btnOK; }
    QPushButton *cancelButton() const { return btnCancel; }

    void done(int result) override;

private:
    void btnOkClick();

    QString m_password;
    QLabel *Image1;
    QLineEdit *edtNewPassword;
    QLineEdit *edtConfirmPassword;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};

#pragma once
// "Защита паролем": asks for the password of a protected project while it opens.
// Only characters of Windows-1251 can be typed; OK needs a password.

#include "model/PasswordPrompt.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmProjectPassword : public QDialog, public PasswordPrompt
{
    Q_OBJECT

public:
    explicit TfrmProjectPassword(QWidget *parent = nullptr);

    /// Shows the dialog with an empty edit; true when it was confirmed.
    bool Execute();

    QLineEdit *passwordEdit() const { return edtPassword; }
    QPushButton *okButton() const { return btnOK; }
    QPushButton *cancelButton() const { return btnCancel; }

    // PasswordPrompt: the typed password; the edit is emptied again.
    std::optional<QString> askPassword() override;

private:
    void edtPasswordChange();

    QLabel *Image1;
    QLineEdit *edtPassword;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};

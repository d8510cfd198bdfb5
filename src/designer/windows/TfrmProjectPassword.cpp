#include "designer/windows/TfrmProjectPassword.h"

#include "designer/windows/PasswordDialogLayout.h"

#include <QLineEdit>
#include <QPushButton>

TfrmProjectPassword::TfrmProjectPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProjectPassword"));
    const PasswordDialogLayout::Parts parts =
        PasswordDialogLayout::build(*this, QStringLiteral("Защита паролем"), {QStringLiteral("Введите пароль:")});
    Image1 = parts.picture;
    edtPassword = parts.edits[0];
    btnOK = parts.okButton;
    btnCancel = parts.cancelButton;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(edtPassword, &QLineEdit::textChanged, this, &TfrmProjectPassword::edtPasswordChange);
}

bool TfrmProjectPassword::Execute()
{
    edtPassword->clear();
    btnOK->setEnabled(false);
    edtPassword->setFocus();
    return exec() == QDialog::Accepted;
}

std::optional<QString> TfrmProjectPassword::askPassword()
{
    std::optional<QString> password;
    if (Execute())
        password = edtPassword->text();
    edtPassword->clear();
    return password;
}

void TfrmProjectPassword::edtPasswordChange()
{
    btnOK->setEnabled(!edtPassword->text().isEmpty());
}

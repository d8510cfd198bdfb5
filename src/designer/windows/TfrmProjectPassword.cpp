/*
 * Runs the project password dialog, built by a shared layout helper, as this program's
 * PasswordPrompt. Execute empties the edit and disables OK before each showing. Each text change
 * then enables OK only while the edit holds text. askPassword wraps Execute, returns the typed
 * text only on acceptance and empties the edit whatever the answer.
 */
#include "designer/windows/TfrmProjectPassword.h"

#include "designer/windows/PasswordDialogLayout.h"
#include "platform/ui/DialogOwner.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

TfrmProjectPassword::TfrmProjectPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProjectPassword"));
    WindowPlacement::centreOnScreenWhenShown(*this);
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
    // OK is disabled directly rather than left to edtPasswordChange, so it starts off even when
    // the edit was already empty.
    btnOK->setEnabled(false);
    edtPassword->setFocus();
    return exec() == QDialog::Accepted;
}

std::optional<QString> TfrmProjectPassword::askPassword()
{
    std::optional<QString> password;
    // Asked while a project opens, from whichever window opened it.
    std::optional<DialogOwner> owned;
    // The active window becomes the dialog's owner only when there is one and it is not this
    // dialog; the owner holds until the function returns.
    if (QWidget *owner = QApplication::activeWindow(); owner && owner != this)
        owned.emplace(*this, *owner);
    if (Execute())
        password = edtPassword->text();
    edtPassword->clear();
    return password;
}

void TfrmProjectPassword::edtPasswordChange()
{
    btnOK->setEnabled(!edtPassword->text().isEmpty());
}

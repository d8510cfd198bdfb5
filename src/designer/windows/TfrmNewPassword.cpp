/*
 * Asks for a new password twice and keeps the confirmed text only until a caller takes it. The
 * widgets come from PasswordDialogLayout. Execute empties both edits and the stored text, then
 * runs the dialog modally. The OK handler stays open with an error when the two entries differ;
 * otherwise it stores the first entry and accepts. takePassword then hands that text over and
 * leaves the stored copy empty.
 */
#include "designer/windows/TfrmNewPassword.h"

#include "designer/DesignerTexts.h"
#include "designer/windows/PasswordDialogLayout.h"
#include "platform/DialogService.h"
#include "platform/ui/WindowPlacement.h"

#include <QLineEdit>
#include <QPushButton>

#include <utility>

TfrmNewPassword::TfrmNewPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewPassword"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    const PasswordDialogLayout::Parts parts = PasswordDialogLayout::build(
        *this, QStringLiteral("Новый пароль"),
        {QStringLiteral("Введите новый пароль:"), QStringLiteral("Подтвердите новый пароль:")});
    Image1 = parts.picture;
    edtNewPassword = parts.edits[0];
    edtConfirmPassword = parts.edits[1];
    btnOK = parts.okButton;
    btnCancel = parts.cancelButton;
    connect(btnOK, &QPushButton::clicked, this, &TfrmNewPassword::btnOkClick);
}

bool TfrmNewPassword::Execute()
{
    edtNewPassword->clear();
    edtConfirmPassword->clear();
    // Clearing here means a run that ends in Cancel cannot return the text stored by an earlier
    // run.
    m_password.clear();
    edtNewPassword->setFocus();
    return exec() == QDialog::Accepted;
}

QString TfrmNewPassword::takePassword()
{
    // std::exchange returns the stored text and leaves an empty string behind, so a second call
    // returns an empty QString.
    return std::exchange(m_password, QString());
}

void TfrmNewPassword::done(int result)
{
    // The typed text is not kept in the edits once the dialog is closed.
    edtNewPassword->clear();
    edtConfirmPassword->clear();
    QDialog::done(result);
}

void TfrmNewPassword::btnOkClick()
{
    // The comparison is exact, so two empty edits count as matching and an empty password is
    // accepted.
    if (edtNewPassword->text() != edtConfirmPassword->text()) {
        DialogService::instance().showError(DesignerTexts::kPasswordsDiffer);
        return;
    }
    m_password = edtNewPassword->text();
    accept();
}

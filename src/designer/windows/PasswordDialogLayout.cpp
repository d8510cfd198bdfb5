/*
 * Builds a fixed-size modal password dialog: a key picture beside a column of labelled password
 * edits, with OK and "Отмена" at the bottom right. The widgets come back in Parts for the caller.
 * Only Cancel is wired (to reject), so the caller connects OK itself.
 */
#include "designer/windows/PasswordDialogLayout.h"

#include "designer/windows/DesignerPictures.h"
#include "platform/Cp1251Validator.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace PasswordDialogLayout {

Parts build(QDialog &dialog, const QString &caption, const std::vector<QString> &labels)
{
    dialog.setWindowTitle(caption);
    // Only a title bar, with no close or other buttons in it.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setModal(true);

    Parts parts;
    parts.picture = new QLabel(&dialog);
    parts.picture->setPixmap(DesignerPictures::keyIcon().pixmap(32, 32));
    parts.picture->setAlignment(Qt::AlignTop);

    auto *fields = new QGridLayout;
    // A single validator, owned by the dialog, serves every edit.
    auto *validator = new Cp1251Validator(&dialog);
    for (const QString &text : labels) {
        auto *label = new QLabel(text, &dialog);
        auto *edit = new QLineEdit(&dialog);
        edit->setEchoMode(QLineEdit::Password);
        edit->setValidator(validator);
        edit->setMinimumWidth(200);
        label->setBuddy(edit);
        // Each label takes the next free row and its edit the row under it, so labels and edits
        // alternate down a single column.
        const int row = fields->rowCount();
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row + 1, 0);
        parts.edits.push_back(edit);
    }

    parts.okButton = new QPushButton(QStringLiteral("OK"), &dialog);
    parts.okButton->setDefault(true);
    parts.cancelButton = new QPushButton(QStringLiteral("Отмена"), &dialog);
    QObject::connect(parts.cancelButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(parts.okButton);
    buttons->addWidget(parts.cancelButton);

    auto *body = new QHBoxLayout;
    body->addWidget(parts.picture);
    body->addLayout(fields, 1);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return parts;
}

} // namespace PasswordDialogLayout

/*
 * Builds an OK/Cancel row that hugs the right edge and is wired to the dialog's accept and reject;
 * the caller adds the returned layout.
 */
#include "designer/windows/DialogButtonRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout *dialogButtonRow(QDialog *dialog, QPushButton *ok, QPushButton *cancel)
{
    // Enter in the dialog presses OK.
    ok->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

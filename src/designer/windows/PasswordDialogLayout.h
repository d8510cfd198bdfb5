#pragma once
// The common look of the two password dialogs: a key picture on the left, labelled
// password edits, OK and "Отмена" at the bottom right; no close box, and a close by
// the window manager counts as "Отмена".

#include <QString>

#include <utility>
#include <vector>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace PasswordDialogLayout {

struct Parts
{
    QLabel *picture;
    std::vector<QLineEdit *> edits;
    QPushButton *okButton;
    QPushButton *cancelButton;
};

/// Lays out one password edit per label text, in order.
Parts build(QDialog &dialog, const QString &caption, const std::vector<QString> &labels);

} // namespace PasswordDialogLayout

#pragma once
// The row of a structure dialog's two buttons at its lower right: the default one
// closes it with OK, the other with Cancel (as Esc does).

class QDialog;
class QHBoxLayout;
class QPushButton;

QHBoxLayout *dialogButtonRow(QDialog *dialog, QPushButton *ok, QPushButton *cancel);

#pragma once
// The read wizard: the newest event of each journal, whether the last read already
// had it, and how many of the newest events to read from each journal.

#include "journal/ReadWizard.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TWinSpinEdit;

class TfrmReadWizard : public QDialog, public chronika::ReadWizard
{
    Q_OBJECT

public:
    explicit TfrmReadWizard(QWidget *parent = nullptr);

    /// Shows the dialog modally; true when closed with OK.
    bool Execute(quint16 maximumCount, const DeviceTime &previousMainTime, const DeviceTime &newMainTime,
                 const DeviceTime &previousFireTime, const DeviceTime &newFireTime) override;
    quint16 GetCount() const override;

    QLabel *lmdhtmlFireLast;
    QLabel *lmdhtmlMainLast;
    QLabel *Label5;
    TWinSpinEdit *wseCount;
    QPushButton *btnOk;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;
};

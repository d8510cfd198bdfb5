#pragma once
// An event message as the operator sees it: a borderless window on top of all
// others, the message's caption large over its background colour, the target line
// and the message text, and "OK". The messages dialog shows it as a preview.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

class TfrmEventMessage : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEventMessage(QWidget *parent = nullptr);

    // Each sets only what it names; colours are Windows colour values.
    void SetFontColor(quint32 colour);
    void SetBackColor(quint32 colour);
    void SetCaptionText(const QString &text);
    void SetTargetText(const QString &text);
    void SetMessageText(const QString &text);

    QLabel *captionLabel() const { return lblCaption; }
    QLabel *targetLabel() const { return lblTarget; }
    QTextEdit *messageText() const { return memMessageText; }
    QFrame *eventInfoPanel() const { return pnlEventInfo; }
    QPushButton *okButton() const { return btnOK; }

public slots:
    /// "OK" is also the cancel button: Esc closes the window as "OK" does.
    void reject() override { accept(); }

private:
    QFrame *pnlEventInfo;
    QLabel *lblCaption;
    QLabel *lblTarget;
    QTextEdit *memMessageText;
    QPushButton *btnOK;
};

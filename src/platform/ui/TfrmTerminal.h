#pragma once
// The terminal window of the configurator and the journal reader: it echoes every
// frame the serial link sends ("<- TX\t ...") and receives ("-> RX\t ..."), green on
// black. Each program creates one at start-up and shows and closes it many times.

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TerminalWindowOwner;

class TfrmTerminal : public QWidget
{
    Q_OBJECT

public:
    /// The configurator's window size; the journal reader's form is 440 x 335.
    static constexpr QSize kConfiguratorSize{446, 341};
    static constexpr QSize kReaderSize{440, 335};

    /// The window is centred on mainWindow when it first shows and closes when
    /// mainWindow closes; owner (may be null) hears when it is shown and closed. The
    /// terminal is a window of its own, not a child of the main window, so it stays
    /// usable while an operation disables the main window; the main window deletes it.
    TfrmTerminal(QWidget *mainWindow, TerminalWindowOwner *owner, QSize size = kConfiguratorSize);
    ~TfrmTerminal() override;

    /// Appends one line at the end and keeps it in view; while the window is hidden
    /// the line waits and shows with the others when the window shows.
    void appendLine(const QString &line);
    /// What the serial link calls with each terminal line.
    std::function<void(const QString &line)> lineSink();

    QPlainTextEdit *memTerminal;
    QWidget *pnlTerminal;
    QCheckBox *chbAlwaysOnTop;
    QPushButton *btnClearTerminal;

    void btnClearTerminalClick();
    void chbAlwaysOnTopClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeHiddenLines();

    QPointer<QWidget> m_mainWindow;
    /// Lines that came while the window was hidden, joined by line ends.
    QString m_hiddenLines;
    TerminalWindowOwner *m_owner;
    bool m_placed = false;
};

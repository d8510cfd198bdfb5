/*
 * Shows the progress of a device operation and keeps the rest of the designer disabled while it is
 * on screen. startRun sets the icon, the stage and the buttons, then shows the window. The first
 * non-spontaneous show clears the log, resets the bar, remembers the active window and disables
 * the main window and the windows of the fan-out. The run then reports through begin, setPosition,
 * step, addLogLine and end, and finishRun enables Save and Close. "Закрыть" sets m_closing so that
 * closeEvent lets the close through. FormClose then enables the windows again and returns to the
 * window the run started from.
 */
#include "designer/windows/TfrmProgress.h"

#include "designer/ProgressLogFile.h"
#include "designer/windows/ButtonImages.h"
#include "designer/windows/MainWindowFanOut.h"
#include "designer/windows/TfrmMain.h"
#include "platform/DateTimeText.h"
#include "platform/DialogService.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

/// The command pictures of read system, write system, read selected, write selected.
constexpr std::array<int, 4> kOperationImages = {15, 17, 14, 16};

} // namespace

// The flags give a title bar with minimise and maximise buttons but no close button.
TfrmProgress::TfrmProgress(planora::TfrmMain &mainForm)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint)
    , m_mainForm(mainForm)
    , m_percentBar(this)
{
    setObjectName(QStringLiteral("frmProgress"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    memLog = new QPlainTextEdit(this);
    memLog->setReadOnly(true);
    memLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long lines wrap: the log has no horizontal scroll bar.
    memLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lblCurrent = new QLabel(this);
    imgImage = new QLabel(this);
    imgImage->setFixedSize(24, 24);
    // The bar and its label belong to m_percentBar; this window only places them in its layout.
    prbProgress = m_percentBar.bar();
    lblPercent = m_percentBar.label();
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnSaveLog = new QPushButton(QStringLiteral("Сохранить отчет"), this);
    // Save and Close stay disabled until finishRun, and Cancel stays hidden until a cancellable
    // run.
    btnSaveLog->setEnabled(false);
    btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btnClose->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setVisible(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(imgImage);
    bar->addWidget(prbProgress, 1);
    bar->addWidget(lblPercent);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSaveLog);
    buttons->addStretch(1);
    // Close and Cancel share one place: only one of them is ever visible.
    buttons->addWidget(btnClose);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memLog, 1);
    layout->addWidget(lblCurrent);
    layout->addLayout(bar);
    layout->addLayout(buttons);
    resize(352, 296);

    connect(btnSaveLog, &QPushButton::clicked, this, &TfrmProgress::btnSaveLogClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmProgress::btnCloseClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmProgress::btnCancelClick);
    // Sets the icon and the title "Подготовка данных" before the first run.
    SetOperation(0);
    SetStage(0);
}

void TfrmProgress::SetOperation(int kind)
{
    // A kind outside 0..3 is ignored: the operation and the icon stay as they were, and SetStage
    // then goes on using the old operation.
    if (kind < 0 || kind >= int(kOperationImages.size()))
        return;
    m_operation = kind;
    QIcon icon = ButtonImages::icon(kOperationImages[std::size_t(kind)]);
    if (icon.isNull())
        icon = style()->standardIcon(kind == 0 || kind == 2 ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
    imgImage->setPixmap(icon.pixmap(24, 24));
}

void TfrmProgress::SetStage(int stage)
{
    m_stage = stage;
    // Any other stage value is stored but leaves the title unchanged. For example, stage 1 with
    // operation 3 gives "Запись данных".
    if (stage == 0)
        setWindowTitle(QStringLiteral("Подготовка данных"));
    else if (stage == 1)
        setWindowTitle(m_operation == 1 || m_operation == 3 ? QStringLiteral("Запись данных")
                                                            : QStringLiteral("Чтение данных"));
}

void TfrmProgress::Step()
{
    m_percentBar.step();
    // repaint draws the percentage at once rather than at the next pass of the event loop.
    lblPercent->repaint();
}

void TfrmProgress::ShowTransferError(const QString &text)
{
    DialogService::instance().flashWindow();
    DialogService::instance().showError(text);
}

void TfrmProgress::startRun(int operation, bool cancellable)
{
    SetOperation(operation);
    SetStage(0);
    btnSaveLog->setEnabled(false);
    btnClose->setEnabled(false);
    // A cancellable run hides Close and shows Cancel; otherwise Close is shown but disabled.
    btnClose->setVisible(!cancellable);
    btnCancel->setVisible(cancellable);
    show();
}

void TfrmProgress::finishRun()
{
    btnSaveLog->setEnabled(true);
    btnCancel->setVisible(false);
    btnClose->setVisible(true);
    btnClose->setEnabled(true);
    raise();
    activateWindow();
}

void TfrmProgress::addLogLine(const QString &text)
{
    memLog->appendPlainText(DateTimeText::format(DateTimeText::longTimeFormat(), QDateTime::currentDateTime()) +
                            text);
    // Scrolls to the end so that the newest line stays in view.
    memLog->verticalScrollBar()->setValue(memLog->verticalScrollBar()->maximum());
}

void TfrmProgress::setCurrent(const QString &text)
{
    lblCurrent->setText(text);
}

void TfrmProgress::begin(const QString &caption, int maximum)
{
    setCurrent(caption);
    // A bar of 0 steps would turn into a busy indicator. The position stays: one
    // bar counts the whole run.
    prbProgress->setMaximum(std::max(maximum, 1));
    m_percentBar.showPercent();
}

void TfrmProgress::setPosition(int position)
{
    m_percentBar.setPosition(position);
    lblPercent->repaint();
}

void TfrmProgress::end()
{
    m_percentBar.fill();
}

QStringList TfrmProgress::logLines() const
{
    QStringList lines;
    // Each text block is one log line.
    for (QTextBlock block = memLog->document()->begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    // An empty document still holds one empty block, so an empty log gives an empty list rather
    // than a single blank line.
    if (lines.size() == 1 && lines.front().isEmpty())
        lines.clear();
    return lines;
}

QString TfrmProgress::currentText() const
{
    return lblCurrent->text();
}

QString TfrmProgress::percentText() const
{
    return lblPercent->text();
}

void TfrmProgress::setDesignerEnabled(bool enabled)
{
    m_mainForm.setEnabled(enabled);
    // A temporary fan-out reaches the other designer windows of the main form.
    MainWindowFanOut(m_mainForm).setWindowsEnabled(enabled);
}

void TfrmProgress::showEvent(QShowEvent *event)
{
    // Spontaneous shows, such as restoring from minimised, and repeated shows while already shown
    // leave the log, the bar and the remembered window alone. The active window is read before the
    // designer is disabled.
    if (!event->spontaneous() && !m_shown) {
        m_startedFrom = QApplication::activeWindow();
        setDesignerEnabled(false);
        memLog->clear();
        m_percentBar.reset();
        m_shown = true;
    }
    QWidget::showEvent(event);
}

void TfrmProgress::closeEvent(QCloseEvent *event)
{
    // Only "Закрыть" closes the window, and only once the run is over.
    if (!m_closing && isVisible()) {
        event->ignore();
        return;
    }
    // FormClose does its work only once per showing, because it clears m_shown.
    FormClose();
    event->accept();
}

void TfrmProgress::keyPressEvent(QKeyEvent *event)
{
    // Escape cancels only while Cancel is visible; otherwise the key gets the default handling.
    if (event->key() == Qt::Key_Escape && btnCancel->isVisible()) {
        btnCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmProgress::FormClose()
{
    if (!m_shown)
        return;
    m_shown = false;
    m_percentBar.fill();
    setDesignerEnabled(true);
    // The QPointer is null if that window was deleted. A hidden window, or this one, is not
    // activated.
    if (m_startedFrom && m_startedFrom != this && m_startedFrom->isVisible())
        m_startedFrom->activateWindow();
}

void TfrmProgress::btnSaveLogClick()
{
    const std::optional<QString> path = DialogService::instance().getSaveFileName(
        {QStringLiteral("Сохранить отчет как..."), {}, QStringLiteral("Текстовый файл (*.txt)"),
         QStringLiteral("txt")});
    // An empty result means the user cancelled the file dialog.
    if (!path)
        return;
    const Result<void> saved = ProgressLogFile::save(logLines(), *path);
    if (!saved)
        DialogService::instance().showError(saved.errorText());
}

void TfrmProgress::btnCloseClick()
{
    // m_closing is true only for this close() call, so later close requests from the window
    // manager are ignored again.
    setDesignerEnabled(true);
    m_closing = true;
    close();
    m_closing = false;
}

void TfrmProgress::btnCancelClick()
{
    // Marks the run as cancelled through CancelableProgress; the window itself stays as it is.
    setCanceled(true);
}

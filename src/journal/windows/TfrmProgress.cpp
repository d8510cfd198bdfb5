/*
 * Drives the progress tool window from the operation's calls to begin, setPosition, step and end
 * on the GUI thread. begin turns a caption into a known stage, or else shows the caption as given
 * with Cancel enabled, and then shows the window; showEvent centres it, and FormShow disables the
 * main window, clears the cancel flag and marks the window as showing. closeEvent handles the
 * closes: closeWindow sets m_closingItself so that a close made by the code does not count as
 * Cancel, while a close from the window manager either cancels or is refused, depending on
 * Cancel's state. FormClose fills the bar and enables the main window again, once per showing.
 */
#include "journal/windows/TfrmProgress.h"

#include "dictionary/TransferErrorReport.h"
#include "journal/ProgressStages.h"
#include "journal/TProcessCtrl.h"
#include "platform/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

namespace chronika {

namespace {

// Each picture is made hidden and 24x24 on the shared image panel, so that SetStage alone decides
// which one shows.
QLabel *picture(QWidget *parent, QStyle::StandardPixmap which)
{
    auto *label = new QLabel(parent);
    label->setPixmap(parent->style()->standardIcon(which).pixmap(24, 24));
    label->setFixedSize(24, 24);
    label->hide();
    return label;
}

} // namespace

TfrmProgress::TfrmProgress(TProcessCtrl &processCtrl, QWidget *mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_processCtrl(processCtrl),
      m_mainWindow(mainWindow), m_percentBar(this)
{
    // No parent: the main window is disabled while this shows, and a disabled
    // parent would disable its child windows too.
    setObjectName(QStringLiteral("frmProgress"));

    // Both pictures sit at the same place on this panel, and SetStage hides both before it shows
    // at most one.
    auto *pnlImage = new QWidget(this);
    pnlImage->setFixedSize(24, 24);
    imgReadCur = picture(pnlImage, QStyle::SP_ArrowDown);
    imgReadAll = picture(pnlImage, QStyle::SP_FileDialogDetailedView);

    prbProgress = m_percentBar.bar();
    prbProgress->setFixedSize(180, 20);
    lblPercent = m_percentBar.label();
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmProgress::btnCancelClick);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(pnlImage);
    layout->addWidget(prbProgress);
    layout->addWidget(lblPercent);
    layout->addStretch();
    layout->addWidget(btnCancel);
    // The size is fixed at no less than 346x40 and grows to the layout's hint when that is larger.
    setFixedSize(std::max(346, layout->sizeHint().width()), std::max(40, layout->sizeHint().height()));
    SetStage(0);
}

// The bar and the pictures are reset for any stage. Only a stage whose caption is not empty
// changes the picture, the Cancel state and the title, so any other stage leaves the last title
// and Cancel state as they were.
void TfrmProgress::SetStage(quint8 stage)
{
    m_stage = stage;
    m_percentBar.reset();
    imgReadCur->hide();
    imgReadAll->hide();
    const QString caption = ProgressStages::caption(stage);
    if (caption.isEmpty())
        return;
    (stage == ProgressStages::JournalsStage ? imgReadAll : imgReadCur)->show();
    btnCancel->setEnabled(ProgressStages::cancelable(stage));
    setWindowTitle(caption);
}

void TfrmProgress::Step()
{
    m_percentBar.step();
    repaintBar();
}

void TfrmProgress::setPosition(int position)
{
    m_percentBar.setPosition(position);
    repaintBar();
}

void TfrmProgress::repaintBar()
{
    // The operation runs on this thread: what changed is painted while it runs, not
    // when it is over.
    m_percentBar.paintChanges();
}

void TfrmProgress::ShowTransferError(const QString &text)
{
    reportTransferError(m_processCtrl, text);
}

void TfrmProgress::begin(const QString &caption, int maximum)
{
    // A negative result means the caption is no known stage; 0xFF is then stored as the stage, and
    // the title and an enabled Cancel are set directly after SetStage.
    const int stage = ProgressStages::stageOf(caption);
    if (stage >= 0) {
        SetStage(quint8(stage));
    } else {
        SetStage(0xFF);
        btnCancel->setEnabled(true);
        setWindowTitle(caption);
    }
    // A negative maximum is clamped to 0.
    prbProgress->setMaximum(std::max(maximum, 0));
    // A second begin while the window shows only changes the stage and the maximum. Disabling the
    // main window and resetting the cancel flag happen once per showing.
    if (!m_showing)
        show();
}

void TfrmProgress::end()
{
    if (m_showing)
        closeWindow();
}

void TfrmProgress::closeWindow()
{
    m_closingItself = true;
    close();
    m_closingItself = false;
}

void TfrmProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show, one sent by the window system, skips centring and FormShow, so the
    // cancel flag and the bar are not reset in the middle of an operation.
    if (event->spontaneous())
        return;
    WindowPlacement::centreOnScreen(*this);
    FormShow();
}

void TfrmProgress::FormShow()
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
    setCanceled(false);
    m_percentBar.reset();
    m_showing = true;
}

void TfrmProgress::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager: that is Cancel where Cancel is offered, and
    // nothing where it is not.
    if (m_showing && !m_closingItself) {
        // With Cancel disabled, the close is refused and the window stays up.
        if (!btnCancel->isEnabled()) {
            event->ignore();
            return;
        }
        setCanceled(true);
    }
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmProgress::FormClose()
{
    // The guard makes a second close, such as the one through closeWindow after Cancel, do
    // nothing.
    if (!m_showing)
        return;
    m_showing = false;
    m_percentBar.fill();
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
}

void TfrmProgress::keyPressEvent(QKeyEvent *event)
{
    // Esc presses Cancel while it is enabled.
    if (event->key() == Qt::Key_Escape) {
        if (btnCancel->isEnabled())
            btnCancelClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmProgress::btnCancelClick()
{
    // The flag is set before the close so that the running operation sees the cancel at its next
    // check.
    setCanceled(true);
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    closeWindow();
}

} // namespace chronika

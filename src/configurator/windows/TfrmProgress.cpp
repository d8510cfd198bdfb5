#include "configurator/windows/TfrmProgress.h"

#include "configurator/TProcessCtrl.h"
#include "configurator/windows/ConfiguratorPictures.h"
#include "dictionary/TransferErrorReport.h"
#include "platform/ui/TaskBar.h"
#include "platform/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tunexa {

TfrmProgress::TfrmProgress(QWidget *mainWindow, TProcessCtrl &process)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      m_mainWindow(mainWindow), m_process(process), m_percentBar(this)
{
    setWindowTitle(stageCaption(Operation, Stage));
    pnlImage = new QWidget(this);
    pnlImage->setFixedSize(24, 24);
    imgOperation = new QLabel(pnlImage);
    imgOperation->setGeometry(0, 0, 24, 24);
    prbProgress = m_percentBar.bar();
    prbProgress->setFixedSize(180, 20);
    lblPercent = m_percentBar.label();
    btnCancel = new QPushButton(QStringLiteral("Отмена"), this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(pnlImage);
    layout->addWidget(prbProgress);
    layout->addWidget(lblPercent);
    layout->addStretch();
    layout->addWidget(btnCancel);
    // The form's client size; a larger font widens it rather than clipping Cancel.
    setFixedSize(QSize(352, 46).expandedTo(sizeHint()));

    connect(btnCancel, &QPushButton::clicked, this, &TfrmProgress::btnCancelClick);
}

void TfrmProgress::setOperation(DeviceOperation operation)
{
    Operation = operation;
    imgOperation->setPixmap(ConfiguratorPictures::operationPicture(operation));
}

void TfrmProgress::setStage(OperationStage stage)
{
    Stage = stage;
    btnCancel->setEnabled(stageCancelable(stage));
    setWindowTitle(stageCaption(Operation, stage));
    if (stage == OperationStage::Decoding) {
        m_percentBar.fill();
        lblPercent->repaint();
    }
}

void TfrmProgress::showWindow()
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
    if (CancelFlag)
        *CancelFlag = false;
    m_percentBar.reset();
    Tag = 1;
    WindowPlacement::centreOnScreen(*this);
    // A tool window: no button on the task bar, also in a batch run where it shows alone.
    TaskBar::keepOff(*this);
    show();
}

void TfrmProgress::begin(const QString &caption, int maximum)
{
    if (Tag != 1)
        showWindow();
    setWindowTitle(caption);
    prbProgress->setMaximum(std::max(maximum, 0));
    setPosition(0);
}

void TfrmProgress::repaintPercent()
{
    // The event loop runs only inside the link's wait (and not at all while the
    // replies are decoded): what changed is painted there, or here when it stalls.
    m_percentBar.paintChanges();
}

void TfrmProgress::step()
{
    m_percentBar.step();
    repaintPercent();
}

void TfrmProgress::setPosition(int position)
{
    m_percentBar.setPosition(position);
    repaintPercent();
}

void TfrmProgress::reportError(const QString &text)
{
    reportTransferError(m_process, text);
}

void TfrmProgress::end()
{
    m_ending = true;
    close();
    m_ending = false;
}

void TfrmProgress::btnCancelClick()
{
    if (CancelFlag)
        *CancelFlag = true;
    if (m_mainWindow)
        m_mainWindow->setEnabled(true);
    close();
}

void TfrmProgress::closeEvent(QCloseEvent *event)
{
    if (Tag == 1) {
        // Any close but the operation's own end counts as Cancel.
        if (!m_ending && CancelFlag)
            *CancelFlag = true;
        Tag = 0;
        m_percentBar.fill();
        if (m_mainWindow)
            m_mainWindow->setEnabled(true);
    }
    QWidget::closeEvent(event);
}

void TfrmProgress::keyPressEvent(QKeyEvent *event)
{
    // Cancel is the window's cancel button: Esc presses it.
    if (event->key() == Qt::Key_Escape && btnCancel->isEnabled()) {
        btnCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tunexa

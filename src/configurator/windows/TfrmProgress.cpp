#include "configurator/windows/TfrmProgress.h"

#include "configurator/TProcessCtrl.h"
#include "configurator/windows/ConfiguratorPictures.h"
#include "platform/DialogService.h"
#include "platform/ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tunexa {

namespace {

/// "25%": the position as a whole percentage of the maximum, rounded down.
QString percentText(int position, int maximum)
{
    // A list without lines has nothing to divide by.
    const qint64 percent = maximum > 0 ? qint64(position) * 100 / maximum : 0;
    return QString::number(percent) + QLatin1Char('%');
}

} // namespace

TfrmProgress::TfrmProgress(QWidget *mainWindow, TProcessCtrl &process)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      m_mainWindow(mainWindow), m_process(process)
{
    setWindowTitle(stageCaption(Operation, Stage));
    pnlImage = new QWidget(this);
    pnlImage->setFixedSize(24, 24);
    imgOperation = new QLabel(pnlImage);
    imgOperation->setGeometry(0, 0, 24, 24);
    prbProgress = new QProgressBar(this);
    prbProgress->setRange(0, 100);
    prbProgress->setTextVisible(false);
    prbProgress->setFixedSize(180, 20);
    lblPercent = new QLabel(QStringLiteral("0%"), this);
    lblPercent->setMinimumWidth(lblPercent->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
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
        prbProgress->setValue(prbProgress->maximum());
        lblPercent->setText(QStringLiteral("100%"));
        lblPercent->repaint();
    }
}

void TfrmProgress::showWindow()
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
    if (CancelFlag)
        *CancelFlag = false;
    prbProgress->setValue(prbProgress->minimum());
    lblPercent->setText(QStringLiteral("0%"));
    Tag = 1;
    WindowPlacement::centreOnScreen(*this);
    show();
}

void TfrmProgress::begin(const QString &caption, int maximum)
{
    if (Tag != 1)
        showWindow();
    setWindowTitle(caption);
    prbProgress->setMaximum(std::max(maximum, 0));
    prbProgress->setValue(0);
    showPercent();
}

void TfrmProgress::showPercent()
{
    lblPercent->setText(percentText(prbProgress->value(), prbProgress->maximum()));
    // The event loop runs only inside the link's wait: draw now.
    lblPercent->repaint();
}

void TfrmProgress::step()
{
    if (prbProgress->value() < prbProgress->maximum())
        prbProgress->setValue(prbProgress->value() + 1);
    showPercent();
}

void TfrmProgress::setPosition(int position)
{
    prbProgress->setValue(std::clamp(position, prbProgress->minimum(), prbProgress->maximum()));
    showPercent();
}

void TfrmProgress::reportError(const QString &text)
{
    if (!m_process.suppressesMessages()) {
        DialogService::instance().flashWindow();
        DialogService::instance().showError(text);
    }
    m_process.ReturnCode = rcTransferError;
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
        prbProgress->setValue(prbProgress->maximum());
        lblPercent->setText(QStringLiteral("100%"));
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

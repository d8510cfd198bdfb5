#include "configurator/windows/TfrmProgress.h"

#include "configurator/ProgressStages.h"
#include "configurator/TProcessCtrl.h"
#include "configurator/windows/ConfiguratorPictures.h"
#include "platform/DialogService.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace tunexa {

TfrmProgress::TfrmProgress(QWidget *mainWindow, TProcessCtrl &process)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      m_mainWindow(mainWindow), m_process(process)
{
    setWindowTitle(QStringLiteral("  Подготовка данных"));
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
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(8);
    layout->addWidget(pnlImage);
    layout->addWidget(prbProgress);
    layout->addWidget(lblPercent);
    layout->addStretch();
    layout->addWidget(btnCancel);
    setFixedSize(QSize(352, 46).expandedTo(sizeHint()));

    connect(btnCancel, &QPushButton::clicked, this, &TfrmProgress::btnCancelClick);
}

void TfrmProgress::SetOperation(quint8 operation)
{
    Operation = operation;
    imgOperation->setPixmap(ConfiguratorPictures::operationPicture(operation));
}

void TfrmProgress::SetStage(quint8 stage)
{
    if (!ProgressStages::cancelEnabled(stage))
        return;
    Stage = stage;
    btnCancel->setEnabled(*ProgressStages::cancelEnabled(stage));
    if (const std::optional<QString> caption = ProgressStages::caption(Operation, stage))
        setWindowTitle(*caption);
    if (stage == kDecodingStage) {
        prbProgress->setValue(prbProgress->maximum());
        lblPercent->setText(QStringLiteral("100%"));
        lblPercent->repaint();
    }
}

void TfrmProgress::SetMaximum(int maximum)
{
    prbProgress->setMaximum(maximum);
}

void TfrmProgress::Show()
{
    if (m_mainWindow)
        m_mainWindow->setEnabled(false);
    if (CancelFlag)
        *CancelFlag = false;
    prbProgress->setValue(prbProgress->minimum());
    lblPercent->setText(QStringLiteral("0%"));
    Tag = 1;
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

void TfrmProgress::showPercent()
{
    lblPercent->setText(ProgressStages::percentText(prbProgress->value(), prbProgress->maximum()));
    // The event loop runs only inside the link's wait: draw now.
    lblPercent->repaint();
}

void TfrmProgress::Step()
{
    if (prbProgress->value() < prbProgress->maximum())
        prbProgress->setValue(prbProgress->value() + 1);
    showPercent();
}

void TfrmProgress::begin(const QString &caption, int maximum)
{
    if (Tag != 1)
        Show();
    setWindowTitle(caption);
    btnCancel->setEnabled(true);
    prbProgress->setMaximum(maximum);
    prbProgress->setValue(0);
    showPercent();
}

void TfrmProgress::setPosition(int position)
{
    prbProgress->setValue(std::clamp(position, prbProgress->minimum(), prbProgress->maximum()));
    showPercent();
}

void TfrmProgress::ShowTransferError(const QString &text)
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
    // Any close but the operation's own end (the window manager's, Alt+F4)
    // counts as Cancel while an operation runs.
    if (Tag == 1 && !m_ending && CancelFlag)
        *CancelFlag = true;
    if (Tag == 1) {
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

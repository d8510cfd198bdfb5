/*
 * Implements the application-modal progress window that the project reports its operations to
 * through Progress. begin chooses caption and icon, sets the bar's range and shows the window;
 * setPosition and step move the bar through one PercentBar, which also drives the percentage
 * label; end closes the window. Showing disables the main form and closing enables it again, and
 * closeEvent refuses any close of the visible window that end did not make.
 */
#include "designer/windows/TfrmInnerProgress.h"

#include "model/InnerOperation.h"
#include "platform/DialogService.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

#include <algorithm>
#include <array>

namespace {

// The icon of each operation, in the order of InnerOperation.
constexpr std::array<QStyle::StandardPixmap, kInnerOperationCount> kOperationIcons = {
    QStyle::SP_FileDialogNewFolder, QStyle::SP_ArrowRight,       QStyle::SP_TrashIcon,
    QStyle::SP_DialogOpenButton,    QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
    QStyle::SP_FileDialogListView,  QStyle::SP_FileDialogInfoView, QStyle::SP_FileIcon,
    QStyle::SP_FileLinkIcon,        QStyle::SP_BrowserReload,
};

} // namespace

TfrmInnerProgress::TfrmInnerProgress(QWidget *mainForm)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_mainForm(mainForm),
      m_percentBar(this)
{
    setObjectName(QStringLiteral("frmInnerProgress"));
    WindowPlacement::centreOnScreenWhenShown(*this);
    setWindowModality(Qt::ApplicationModal);
    imgImage = new QLabel(this);
    imgImage->setFixedSize(24, 24);
    prbProgress = m_percentBar.bar();
    lblPercent = m_percentBar.label();
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(imgImage);
    layout->addWidget(prbProgress, 1);
    layout->addWidget(lblPercent);
    setFixedSize(352, 46);
    // Operation 0 gives the window a title and icon before the first begin.
    SetOperation(0);
    Reset();
}

void TfrmInnerProgress::SetOperation(int index)
{
    if (index < 0 || index >= kInnerOperationCount)
        return;
    m_operation = index;
    setWindowTitle(innerOperationCaption(InnerOperation(index)));
    imgImage->setPixmap(QApplication::style()->standardIcon(kOperationIcons[std::size_t(index)]).pixmap(24, 24));
}

void TfrmInnerProgress::Reset()
{
    m_percentBar.reset();
}

void TfrmInnerProgress::Step()
{
    m_percentBar.step();
}

QString TfrmInnerProgress::percentText() const
{
    return lblPercent->text();
}

void TfrmInnerProgress::begin(const QString &caption, int maximum)
{
    // A caption that names an InnerOperation gets that operation's title and icon; any other
    // caption becomes the title, with the previous icon left as it was.
    if (const std::optional<InnerOperation> operation = innerOperationOf(caption))
        SetOperation(int(*operation));
    else
        setWindowTitle(caption);
    // A bar of 0 steps would turn into a busy indicator; it stays at 0 % instead.
    prbProgress->setMaximum(std::max(maximum, 1));
    // show's own showEvent resets the bar when the window appears; the Reset after it also covers
    // a window already shown, for which show sends no new show event.
    show();
    Reset();
}

void TfrmInnerProgress::setPosition(int position)
{
    m_percentBar.setPosition(position);
}

void TfrmInnerProgress::reportError(const QString &text)
{
    DialogService::instance().showError(text);
}

void TfrmInnerProgress::end()
{
    // The flag lets closeEvent tell this close from any other; clearing it at once means later
    // closes of a visible window are refused again.
    m_ending = true;
    close();
    m_ending = false;
}

void TfrmInnerProgress::showEvent(QShowEvent *event)
{
    // Only shows made by the program count; a spontaneous one from the window system does not
    // disable the main form again or reset the bar.
    if (!event->spontaneous()) {
        m_mainForm->setEnabled(false);
        Reset();
        m_shown = true;
    }
    QWidget::showEvent(event);
}

void TfrmInnerProgress::closeEvent(QCloseEvent *event)
{
    if (!m_ending && isVisible()) {
        event->ignore();
        return;
    }
    // m_shown pairs this enable with the disable in showEvent, so closing a window that was never
    // shown leaves the main form as it was.
    if (m_shown) {
        m_shown = false;
        m_mainForm->setEnabled(true);
    }
    event->accept();
}

#include "platform/ui/WidgetDialogService.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>

namespace {

QMessageBox::Icon boxIcon(DialogService::Icon icon)
{
    switch (icon) {
    case DialogService::Icon::Information:
        return QMessageBox::Information;
    case DialogService::Icon::Warning:
        return QMessageBox::Warning;
    case DialogService::Icon::Error:
        return QMessageBox::Critical;
    case DialogService::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(DialogService::Buttons buttons)
{
    switch (buttons) {
    case DialogService::Buttons::Ok:
        return QMessageBox::Ok;
    case DialogService::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case DialogService::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

DialogService::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return DialogService::Answer::Yes;
    case QMessageBox::No:
        return DialogService::Answer::No;
    case QMessageBox::Ok:
        return DialogService::Answer::Ok;
    default:
        // Escape or the window's close button
        return DialogService::Answer::Cancel;
    }
}

/// A box of plain text (a name that looks like markup is shown as typed), titled with
/// the caption or else the program's title, and wide enough for the window manager
/// to show that title whole beside its buttons.
int execBox(QMessageBox::Icon icon, const QString &caption, const QString &text, QMessageBox::StandardButtons buttons)
{
    const QString title = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
    QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(WidgetDialogService::titleWidth(title), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

} // namespace

int WidgetDialogService::titleWidth(const QString &title)
{
    // Window managers draw titles bold; beside the title stand the window's icon and
    // its three buttons.
    constexpr int kTitleBarButtons = 4 * 24 + 24;
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarButtons;
}

DialogService::Answer WidgetDialogService::showMessage(const QString &caption, const QString &text, Icon icon,
                                                       Buttons buttons)
{
    return answerOf(execBox(boxIcon(icon), caption, text, boxButtons(buttons)));
}

void WidgetDialogService::showError(const QString &text)
{
    execBox(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
}

void WidgetDialogService::flashWindow()
{
    if (QWidget *window = QApplication::activeWindow())
        QApplication::alert(window);
    else
        for (QWidget *topLevel : QApplication::topLevelWidgets())
            if (topLevel->isVisible())
                QApplication::alert(topLevel);
}

namespace {

std::optional<QString> runFileDialog(const DialogService::FileRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), request.caption, request.start, request.filter);
    // Centred over a main window that is a strip across the top of the screen (the
    // designer's), it would stand at the screen's top edge.
    WindowPlacement::centreOnScreenWhenShown(dialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> WidgetDialogService::getOpenFileName(const FileRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> WidgetDialogService::getSaveFileName(const FileRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

#include "platform/ui/WidgetDialogService.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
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

} // namespace

DialogService::Answer WidgetDialogService::showMessage(const QString &caption, const QString &text, Icon icon,
                                                       Buttons buttons)
{
    QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    return answerOf(box.exec());
}

void WidgetDialogService::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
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

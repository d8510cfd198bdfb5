/*
 * These tests drive the real message boxes of WidgetDialogService by queuing a button press that
 * runs once the modal box is open, then checking what the service returned and what the box
 * showed. pressWhenShown queues a zero-delay timer before the blocking call. The box's own event
 * loop fires it, and the callback finds the active modal widget, records its title, text, icon,
 * format or width, and clicks a button, which ends the call. Each timer serves one box, so a press
 * is queued right before every call that opens one.
 */
#include "platform/ui/WidgetDialogService.h"

#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Presses a button of the box that is about to open, as the user would.
void pressWhenShown(std::function<void(QMessageBox *)> press)
{
    // A zero-delay single shot fires only when an event loop runs, here the modal loop inside
    // showMessage or showError, so the press happens while the service call is still blocked.
    QTimer::singleShot(0, [press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // ASSERT_NE only leaves this lambda, so when no modal box is active the test fails and the
        // press is skipped.
        ASSERT_NE(box, nullptr);
        press(box);
    });
}

} // namespace

// Each row pairs a button set and the standard button pressed with the answer the service must
// return.
TEST(WidgetDialogService, Answer_IsTheButtonTheUserPressed)
{
    WidgetDialogService service;
    const struct
    {
        const char *name;
        DialogService::Buttons buttons;
        QMessageBox::StandardButton pressed;
        DialogService::Answer answer;
    } rows[] = {
        {"ok", DialogService::Buttons::Ok, QMessageBox::Ok, DialogService::Answer::Ok},
        {"yes", DialogService::Buttons::YesNo, QMessageBox::Yes, DialogService::Answer::Yes},
        {"no", DialogService::Buttons::YesNoCancel, QMessageBox::No, DialogService::Answer::No},
        {"cancel", DialogService::Buttons::YesNoCancel, QMessageBox::Cancel, DialogService::Answer::Cancel},
    };
    // A fresh press is queued for every row because one timer handles only one box.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString caption;
        // Capturing by reference is fine here: the lambda runs during showMessage, while caption
        // and row are still alive.
        pressWhenShown([&](QMessageBox *box) {
            caption = box->windowTitle();
            box->button(row.pressed)->click();
        });
        // For example, the "cancel" row opens a Yes/No/Cancel box, clicks Cancel and expects
        // Answer::Cancel. The caption check shows that the first argument becomes the window
        // title.
        EXPECT_EQ(service.showMessage("Структура", "Текст", DialogService::Icon::Question, row.buttons), row.answer);
        EXPECT_EQ(caption, QStringLiteral("Структура"));
    }
}

TEST(WidgetDialogService, ErrorBox_ShowsTheTextWithTheErrorIcon)
{
    WidgetDialogService service;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    pressWhenShown([&](QMessageBox *box) {
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    service.showError(QStringLiteral("Порт ttyUSB0 недоступен"));
    EXPECT_EQ(text, QStringLiteral("Порт ttyUSB0 недоступен"));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

// Names such as "<b>Д1</b>" must appear literally, so both kinds of box have to use PlainText
// rather than a format that would render the tags.
TEST(WidgetDialogService, Boxes_ShowMarkupInNamesAsTyped)
{
    WidgetDialogService service;
    std::vector<Qt::TextFormat> formats;
    const auto recordAndClose = [&](QMessageBox *box) {
        formats.push_back(box->textFormat());
        box->button(QMessageBox::Ok)->click();
    };
    pressWhenShown(recordAndClose);
    service.showMessage("Структура", "Компонент \"<b>Д1</b>\"", DialogService::Icon::Information,
                        DialogService::Buttons::Ok);
    pressWhenShown(recordAndClose);
    service.showError(QStringLiteral("<i>ошибка</i>"));
    EXPECT_EQ(formats, (std::vector<Qt::TextFormat>{Qt::PlainText, Qt::PlainText}));
}

// The exception box read "Planora" and an elided "Орника-V...игуратор": it carries the
// program's title, whole, beside the title bar's icon and buttons.
TEST(WidgetDialogService, ErrorAndUncaptionedBoxes_CarryTheProgramsTitleWhole)
{
    // The application name is saved here and restored after both boxes, so later tests see the
    // original.
    const QString programName = QCoreApplication::applicationName();
    const QString title = QStringLiteral("Орника-Vivor - Конфигуратор");
    QCoreApplication::setApplicationName(title);
    WidgetDialogService service;
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The lower bound on the box width is the title's advance in bold, plus 100 px for the title
    // bar's icon and buttons.
    const int wholeTitle = QFontMetrics(bold).horizontalAdvance(title) + 100;

    QStringList captions;
    std::vector<int> widths;
    const auto recordAndClose = [&](QMessageBox *box) {
        captions << box->windowTitle();
        widths.push_back(box->width());
        box->button(QMessageBox::Ok)->click();
    };
    pressWhenShown(recordAndClose);
    service.showError(QStringLiteral("Прибор не отвечает"));
    pressWhenShown(recordAndClose);
    // An empty caption with the Error icon must fall back to the program's title, the same as
    // showError.
    service.showMessage(QString(), QStringLiteral("Да"), DialogService::Icon::Error, DialogService::Buttons::Ok);
    QCoreApplication::setApplicationName(programName);

    EXPECT_EQ(captions, (QStringList{title, title}));
    for (int width : widths)
        EXPECT_GE(width, wholeTitle);
}

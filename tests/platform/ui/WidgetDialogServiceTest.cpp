#include "platform/ui/WidgetDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Presses a button of the box that is about to open, as the user would.
void pressWhenShown(std::function<void(QMessageBox *)> press)
{
    QTimer::singleShot(0, [press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        press(box);
    });
}

} // namespace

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
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString caption;
        pressWhenShown([&](QMessageBox *box) {
            caption = box->windowTitle();
            box->button(row.pressed)->click();
        });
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

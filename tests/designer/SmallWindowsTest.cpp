// The designer's small windows on their own: the two password dialogs, the inner
// progress and the about box.
#include "ModalDialogs.h"

#include "designer/AboutInfo.h"
#include "designer/windows/TfrmAbout.h"
#include "designer/windows/TfrmInnerProgress.h"
#include "designer/windows/TfrmNewPassword.h"
#include "designer/windows/TfrmProjectPassword.h"
#include "support/QtPrinters.h"
#include "support/RecordingDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

TEST(TfrmNewPassword, MatchingEntries_AreKeptUntilTakenAndLeaveTheEditsEmpty)
{
    // Both rows go through the same dialog object, so the second row also shows that the first run
    // left nothing behind in the edits or in the taken password.
    const struct
    {
        const char *name;
        QString password;
    } rows[] = {
        {"cyrillic", QStringLiteral("Пароль ёЁ №1")},
        {"both empty: saved without a password", QString()},
    };
    TfrmNewPassword dialog;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString password = row.password;
        whenShown<TfrmNewPassword>([password](TfrmNewPassword *shown) {
            typeText(shown->newPasswordEdit(), password);
            typeText(shown->confirmPasswordEdit(), password);
            EXPECT_EQ(shown->newPasswordEdit()->text(), password);
            shown->okButton()->click();
            // If OK did not close the dialog, rejecting it ends the modal run, so Execute returns
            // and the checks below report the failure.
            if (shown->isVisible())
                shown->reject();
        });
        EXPECT_TRUE(dialog.Execute());
        // The edits are cleared when the dialog closes, yet the accepted text is still held for
        // takePassword.
        EXPECT_TRUE(dialog.newPasswordEdit()->text().isEmpty());
        EXPECT_TRUE(dialog.confirmPasswordEdit()->text().isEmpty());
        EXPECT_EQ(dialog.takePassword(), password);
        EXPECT_TRUE(dialog.takePassword().isEmpty()) << "handed over once";
    }
}

TEST(TfrmNewPassword, DifferentEntries_AreRefusedAndTheDialogStays)
{
    RecordingDialogs dialogs;
    TfrmNewPassword dialog;
    bool stayedOpen = false;
    // The two entries differ only in the case of the first letter, so a comparison that ignored
    // case would let OK close the dialog.
    whenShown<TfrmNewPassword>([&stayedOpen, &dialogs](TfrmNewPassword *shown) {
        typeText(shown->newPasswordEdit(), QStringLiteral("Пароль"));
        typeText(shown->confirmPasswordEdit(), QStringLiteral("пароль"));
        shown->okButton()->click();
        stayedOpen = shown->isVisible();
        // Exactly one error message is recorded while the dialog is still open, before Cancel is
        // clicked.
        EXPECT_EQ(dialogs->shown.size(), 1u);
        shown->cancelButton()->click();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_TRUE(stayedOpen) << "letter case counts";
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Введенные пароли не совпадают"));
    EXPECT_EQ(dialogs->shown[0].icon, DialogService::Icon::Error);
    EXPECT_TRUE(dialog.takePassword().isEmpty());
}

// Typed characters are filtered one by one: 密 and ä have no Windows-1251 code and are dropped,
// while the Cyrillic letters and € are kept.
TEST(TfrmNewPassword, CharactersWindows1251Lacks_CannotBeTyped)
{
    TfrmNewPassword dialog;
    dialog.show();
    typeText(dialog.newPasswordEdit(), QStringLiteral("ключ密ä€"));
    EXPECT_EQ(dialog.newPasswordEdit()->text(), QStringLiteral("ключ€"));
    dialog.newPasswordEdit()->clear();
    // insert hands over the whole text as one piece, so a single unencodable character rejects all
    // of it, Cyrillic part included.
    dialog.newPasswordEdit()->insert(QStringLiteral("вставка 密码"));
    EXPECT_TRUE(dialog.newPasswordEdit()->text().isEmpty()) << "a paste with such a character is refused whole";
    dialog.reject();
}

TEST(TfrmProjectPassword, OkOnlyWithAPasswordAndTheEditEmptiedAfterwards)
{
    TfrmProjectPassword dialog;
    whenShown<TfrmProjectPassword>([](TfrmProjectPassword *shown) {
        // OK starts disabled while the edit is empty, so the first click must not close the
        // dialog; typing a password enables it.
        EXPECT_FALSE(shown->okButton()->isEnabled());
        shown->okButton()->click();
        EXPECT_TRUE(shown->isVisible()) << "nothing to confirm yet";
        typeText(shown->passwordEdit(), QStringLiteral("тайна"));
        EXPECT_TRUE(shown->okButton()->isEnabled());
        shown->okButton()->click();
        if (shown->isVisible())
            shown->reject();
    });
    // askPassword returns the text on OK and std::nullopt on Cancel or a window close, and after
    // both OK and Cancel the edit is emptied for the next ask.
    EXPECT_EQ(dialog.askPassword(), std::optional<QString>(QStringLiteral("тайна")));
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());

    whenShown<TfrmProjectPassword>([](TfrmProjectPassword *shown) {
        typeText(shown->passwordEdit(), QStringLiteral("тайна"));
        shown->cancelButton()->click();
    });
    EXPECT_EQ(dialog.askPassword(), std::nullopt);
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());

    // The window manager's close counts as Cancel.
    whenShown<TfrmProjectPassword>([](TfrmProjectPassword *shown) {
        typeText(shown->passwordEdit(), QStringLiteral("тайна"));
        shown->windowHandle()->close();
    });
    EXPECT_EQ(dialog.askPassword(), std::nullopt);
}

TEST(TfrmInnerProgress, StepsShowWholePercentsAndTheMainWindowWaits)
{
    QWidget mainForm;
    mainForm.show();
    TfrmInnerProgress progress(&mainForm);
    // begin shows the window under the given title, disables the main form until end, and starts
    // the percent text at 0%.
    progress.begin(QStringLiteral("Удаление элементов..."), 3);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(mainForm.isEnabled());
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Удаление элементов..."));
    EXPECT_EQ(progress.operation(), 2);
    EXPECT_EQ(progress.percentText(), QStringLiteral("0%"));

    QStringList shown;
    // With a maximum of 3, each step shows the whole-number share rounded down: 100/3 gives 33,
    // 200/3 gives 66 rather than 67, and the third step reaches 100.
    for (int i = 0; i < 3; ++i) {
        progress.Step();
        shown << progress.percentText();
    }
    EXPECT_EQ(shown, (QStringList{"33%", "66%", "100%"}));
    progress.Step();
    EXPECT_EQ(progress.percentText(), QStringLiteral("100%")) << "the bar stops at its maximum";

    progress.end();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(mainForm.isEnabled());

    // The main form is disabled by hand so that a second end, after the window is already closed,
    // visibly leaves its enabled state alone.
    mainForm.setEnabled(false);
    progress.end();
    EXPECT_FALSE(mainForm.isEnabled()) << "a second close does not touch the main window";
}

TEST(TfrmInnerProgress, ArchivePositionsAndABarWithoutSteps)
{
    QWidget mainForm;
    TfrmInnerProgress progress(&mainForm);
    progress.begin(QStringLiteral("Сохранение проекта..."), 100);
    progress.setPosition(42);
    EXPECT_EQ(progress.percentText(), QStringLiteral("42%"));
    EXPECT_EQ(progress.progressBar()->value(), 42);

    // A second begin with no end in between restarts the bar; with a maximum of 0 it reads 0%
    // until stepped and 100% after.
    progress.begin(QStringLiteral("Визуализация элементов..."), 0);
    EXPECT_EQ(progress.percentText(), QStringLiteral("0%"));
    progress.Step();
    progress.Step();
    EXPECT_EQ(progress.percentText(), QStringLiteral("100%")) << "no division by a zero maximum";
    progress.end();
}

TEST(TfrmInnerProgress, WindowManagerClose_IsIgnoredWhileTheOperationRuns)
{
    QWidget mainForm;
    mainForm.show();
    TfrmInnerProgress progress(&mainForm);
    progress.begin(QStringLiteral("Открытие проекта..."), 100);
    ASSERT_NE(progress.windowHandle(), nullptr);
    // Closing through the platform window acts like the window manager's close button; the
    // progress window must stay up and the main form disabled until end.
    progress.windowHandle()->close();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(mainForm.isEnabled());
    progress.end();
    EXPECT_TRUE(mainForm.isEnabled());
}

TEST(TfrmAbout, ShowsNameVersionAndOpensTheMakersLinks)
{
    RecordingDialogs dialogs;
    TfrmAbout about;
    EXPECT_EQ(about.nameLabel()->text(), QStringLiteral("ОРНИКА \nЗОДЧИК 2"));
    EXPECT_EQ(about.versionLabel()->text(), QStringLiteral("Версия  2.3.0.6"));

    QList<QUrl> opened;
    // An injected opener replaces the real link handling; returning true reports success, so no
    // message is shown.
    about.setLinkOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    // The signal carries an empty link text, so the URL each label opens must come from AboutInfo,
    // and the e-mail one uses the mailto scheme.
    emit about.webSiteLabel()->linkActivated(QString());
    emit about.emailLabel()->linkActivated(QString());
    EXPECT_EQ(opened, (QList<QUrl>{AboutInfo::linkUrl(AboutInfo::Link::WebSite),
                                   AboutInfo::linkUrl(AboutInfo::Link::Email)}));
    EXPECT_EQ(opened.value(1).scheme(), QStringLiteral("mailto"));
    EXPECT_TRUE(dialogs->shown.empty());

    // When the opener fails, each link causes one flash and one error message, and the message
    // names the missing program: a web browser for the site link, a mail client for the e-mail
    // link.
    about.setLinkOpener([](const QUrl &) { return false; });
    emit about.webSiteLabel()->linkActivated(QString());
    emit about.emailLabel()->linkActivated(QString());
    EXPECT_EQ(dialogs->flashes, 2);
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Не возможно открыть ссылку. Возможно, не установлен веб-браузер"));
    EXPECT_EQ(dialogs->shown[1].text,
              QStringLiteral("Не возможно открыть ссылку. Возможно, не установлен почтовый клиент"));
}

TEST(AboutInfo, VersionLine_KeepsTheDesignTextWithoutAVersion)
{
    // With no version the label keeps the bare word; with a version, two spaces separate the word
    // from it.
    EXPECT_EQ(AboutInfo::versionLine(QString()), QStringLiteral("Версия"));
    EXPECT_EQ(AboutInfo::versionLine(QStringLiteral("2.3.0.6")), QStringLiteral("Версия  2.3.0.6"));
}

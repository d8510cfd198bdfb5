// The main window over a real project: the commands as the menu runs them, the
// windows a project opens and closes, password protection end to end with the two
// password dialogs, the inner progress while a project opens, and the port menus.
#include "MainWindowFixture.h"
#include "ModalDialogs.h"

#include "designer/windows/TfrmInnerProgress.h"
#include "designer/windows/TfrmNewPassword.h"
#include "designer/windows/TfrmProjectPassword.h"
#include "model/TController.h"
#include "model/TNetwork.h"
#include "model/TNodeClassTypes.h"
#include "model/TNodesClasses.h"
#include "model/TProject.h"
#include "platform/Cp1251Codec.h"
#include "platform/ui/PortMenus.h"
#include "support/FakeSerialPort.h"
#include "support/QtPrinters.h"
#include "support/ZipTestTools.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Answer = DialogService::Answer;

// Shows the main window in SetUp so that the visibility and enabled checks in the tests are real.
class TfrmMainTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_main->show();
    }

    // Adds a controller built from the first template of the first class type, with number 1. This
    // changes the project, so later commands ask whether to save it.
    void addController()
    {
        TNetwork &network = m_model->Network();
        network.Add(m_model->NodesClasses().GetClassTypes(0)->Items(0)->CreateNode(1, nullptr, QStringLiteral("К"),
                                                                                   &network));
    }
    // Paths inside a temporary folder that QTemporaryDir removes when the fixture is destroyed.
    QString file(const char *name) const { return m_files.filePath(QString::fromUtf8(name)); }

    /// Answers the next project-password request with the text, or cancels it.
    static void answerPassword(std::optional<QString> password, std::function<void()> then = {})
    {
        whenShown<TfrmProjectPassword>([password, then](TfrmProjectPassword *dialog) {
            // OK stays disabled until text is typed, so an empty password can never be accepted.
            EXPECT_FALSE(dialog->okButton()->isEnabled()) << "no OK before a password is typed";
            if (password) {
                typeText(dialog->passwordEdit(), *password);
                EXPECT_TRUE(dialog->okButton()->isEnabled());
                // The callback runs while the dialog is still open, before OK or Cancel. It can
                // inspect the main window or queue the handler for the next request.
                if (then)
                    then();
                dialog->okButton()->click();
            } else {
                if (then)
                    then();
                dialog->cancelButton()->click();
            }
        });
    }

    QTemporaryDir m_files;
};

} // namespace

TEST_F(TfrmMainTest, FirstProject_OpensTheComponentsBoxAndAStructureWindow)
{
    ASSERT_TRUE(m_main->openFirstProject());
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("ОРНИКА - Зодчик"));
    EXPECT_EQ(windowMenu(), (QStringList{"Компоненты", "Структура сети"}));
    EXPECT_TRUE(action("mnuMain_ComponentsBox")->isChecked());
    EXPECT_TRUE(m_main->isEnabled()) << "the inner progress of the new project is closed again";
    EXPECT_FALSE(m_main->frmInnerProgress()->isVisible());
}

TEST_F(TfrmMainTest, NewCommand_ClosesEveryWindowAndNumbersFromOneAgain)
{
    ASSERT_TRUE(m_main->openFirstProject());
    // A first project already lists the components box and one structure window; two more
    // structure windows make four entries.
    action("mnuMain_NewStructWnd")->trigger();
    action("mnuMain_NewStructWnd")->trigger();
    ASSERT_EQ(windowMenu().size(), 4);

    addController();
    // Cancel at the save question leaves the project and all four windows untouched.
    dialogs().answers = {Answer::Cancel};
    action("mnuMain_New")->trigger();
    EXPECT_EQ(windowMenu().size(), 4) << "Cancel keeps the project and its windows";
    EXPECT_EQ(m_model->Network().Count(), 1);

    // No discards the changes, so the network is empty and only a fresh project's two windows
    // remain, the structure window again without a number.
    dialogs().answers = {Answer::No};
    action("mnuMain_New")->trigger();
    EXPECT_EQ(windowMenu(), (QStringList{"Компоненты", "Структура сети"}));
    EXPECT_EQ(m_model->Network().Count(), 0);
}

TEST_F(TfrmMainTest, ExitCommand_AsksToSaveAndCancelKeepsTheWindowOpen)
{
    ASSERT_TRUE(m_main->openFirstProject());
    addController();
    // The queued answer is taken by the save question that closing a changed project asks.
    dialogs().answers = {Answer::Cancel};
    action("mnuMain_Close")->trigger();
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_EQ(shownTexts(), QStringList{"Сохранить изменения?"});

    dialogs().answers = {Answer::No};
    action("mnuMain_Close")->trigger();
    EXPECT_FALSE(m_main->isVisible());
    EXPECT_FALSE(m_model->Project().IsOpen());
    // Closing without saving also removes the project's working folder.
    EXPECT_FALSE(Paths::directoryExists(Paths::workingFolder()));
    EXPECT_EQ(windowMenu(), QStringList{"(нет окон)"});
}

TEST_F(TfrmMainTest, PasswordProtection_CyrillicPasswordIsAskedOnOpenWrongRightAndCancel)
{
    ASSERT_TRUE(m_main->openFirstProject());
    addController();
    // The Cyrillic letters and ё check that the password is keyed with Windows-1251 bytes, not
    // UTF-8.
    const QString password = QStringLiteral("Пароль ё");
    // Registered before the command runs, so it fills both fields and confirms the new-password
    // dialog as soon as it opens.
    whenShown<TfrmNewPassword>([password](TfrmNewPassword *dialog) {
        typeText(dialog->newPasswordEdit(), password);
        typeText(dialog->confirmPasswordEdit(), password);
        dialog->okButton()->click();
    });
    action("mnuMain_PasswordProtection")->trigger();
    // After use the dialog holds no trace of the typed password.
    EXPECT_TRUE(m_main->frmNewPassword()->newPasswordEdit()->text().isEmpty()) << "no password stays in the dialog";
    dialogs().saveFiles = {file("защищённый.orp")};
    ASSERT_TRUE(m_main->SaveProject(true));
    // Keyed with the Windows-1251 bytes, as other zip programs read it.
    EXPECT_EQ(ZipTestTools::runTool(m_files.path(), {"unzip", "-tqq", "-P", Cp1251Codec::encode(password).toStdString(),
                                                     "защищённый.orp"}),
              0);

    // Wrong, then right: the error box between the two requests.
    dialogs().answers = {Answer::No};
    dialogs().openFiles = {file("защищённый.orp")};
    // The first answer differs from the password only by a lowercase п. Its callback registers the
    // second, correct answer before OK is clicked, so the handler is ready when the request comes
    // again after the error box. The second callback records whether the main window was disabled
    // while it waited.
    bool progressWhileAsked = false;
    answerPassword(QStringLiteral("пароль ё"), [&] {
        answerPassword(password, [&] { progressWhileAsked = !m_main->isEnabled(); });
    });
    EXPECT_TRUE(m_main->OpenProject());
    EXPECT_EQ(m_model->Network().Count(), 1);
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Невозможно открыть проект: неправильный пароль")))
        << qPrintable(shownTexts().join(u'|'));
    EXPECT_TRUE(progressWhileAsked) << "the main window waits while the project opens";
    EXPECT_TRUE(m_main->isEnabled());
    EXPECT_FALSE(m_main->frmInnerProgress()->isVisible());
    // The password field is cleared after the project opens.
    EXPECT_TRUE(m_main->frmProjectPassword()->passwordEdit()->text().isEmpty());

    // Cancel: no project of that file, a new one instead.
    dialogs().answers = {Answer::No};
    dialogs().openFiles = {file("защищённый.orp")};
    // Cancelling the request makes OpenProject fail, and a new empty project is opened in place of
    // the file.
    answerPassword(std::nullopt);
    EXPECT_FALSE(m_main->OpenProject());
    EXPECT_TRUE(m_model->Project().IsOpen());
    EXPECT_EQ(m_model->Network().Count(), 0);
    EXPECT_EQ(m_main->windowTitle(), QStringLiteral("ОРНИКА - Зодчик"));
}

TEST_F(TfrmMainTest, PasswordProtection_CancelLeavesThePasswordAsItWas)
{
    ASSERT_TRUE(m_main->openFirstProject());
    addController();
    // Matching text is typed and then cancelled, so no password may be set.
    whenShown<TfrmNewPassword>([](TfrmNewPassword *dialog) {
        typeText(dialog->newPasswordEdit(), QStringLiteral("secret"));
        typeText(dialog->confirmPasswordEdit(), QStringLiteral("secret"));
        dialog->cancelButton()->click();
    });
    action("mnuMain_PasswordProtection")->trigger();
    dialogs().saveFiles = {file("открытый.orp")};
    ASSERT_TRUE(m_main->SaveProject(true));
    // unzip is given no password here, so the test passes only if the archive needs none.
    EXPECT_EQ(ZipTestTools::runTool(m_files.path(), {"unzip", "-tqq", "открытый.orp"}), 0) << "saved without a password";
}

TEST_F(TfrmMainTest, WindowManagerClose_WhileAnOperationRuns_IsIgnored)
{
    ASSERT_TRUE(m_main->openFirstProject());
    // While an inner-progress operation runs, a close request is ignored and the project stays
    // open.
    m_main->frmInnerProgress()->begin(QStringLiteral("Удаление элементов..."), 3);
    m_main->close();
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_TRUE(m_model->Project().IsOpen());
    // Ending the operation enables the main window again.
    m_main->frmInnerProgress()->end();
    EXPECT_TRUE(m_main->isEnabled());
}

TEST_F(TfrmMainTest, FillComPortMenus_WithoutPorts_ShowsTheNoPortItem)
{
    // COM1 is not among the listed ports, so filling the menus clears the chosen name and the
    // button shows "---".
    FakeSerialPort port;
    port.setPortName(QStringLiteral("COM1"));
    PortMenus menus(&port, m_main.get());
    menus.listPorts = [] { return QStringList(); };
    m_main->FillComPortMenus(menus);
    EXPECT_EQ(menus.portButton()->text(), QStringLiteral("---"));
    EXPECT_EQ(menus.portCaptions(), QStringList{"COM-порты отсутствуют"});
    EXPECT_TRUE(port.portName().isEmpty());

    // The name is empty after the first fill, so the second fill takes the first listed port.
    menus.listPorts = [] { return QStringList{"ttyS0", "ttyUSB0"}; };
    m_main->FillComPortMenus(menus);
    EXPECT_EQ(menus.portCaptions(), (QStringList{"ttyS0", "ttyUSB0"}));
    EXPECT_EQ(port.portName(), QStringLiteral("ttyS0")) << "the first port is taken when none was chosen";
}

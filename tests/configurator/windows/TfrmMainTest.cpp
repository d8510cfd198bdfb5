/*
 * Drives the configurator's main window through its start-up arguments, its frames, value editing
 * and checking, file opening and saving, the message log and the shipped templates, checking what
 * the user would see, what reaches the document, which boxes were shown and the process return
 * code. Each test starts the window through the fixture, either with the sample device file or
 * with explicit arguments, moves the tree focus with focus(nodeOf(...)), then acts through menu
 * actions, widgets or simulated keys. A recording dialog service replaces message boxes and file
 * choosers: answers and file names are queued in it before the action, and what was shown is read
 * back afterwards.
 */
#include "MainWindowFixture.h"
#include "configurator/DeviceFileSample.h"

#include "configurator/DeviceDocument.h"
#include "configurator/windows/TframeDefaultData.h"
#include "configurator/windows/TframeDefaultEditor.h"
#include "configurator/windows/TframeDictionaryData.h"
#include "configurator/windows/FormulaEdit.h"
#include "configurator/windows/TframeFormulaEditor.h"
#include "configurator/windows/TframeParameterName.h"
#include "configurator/windows/TfrmProgress.h"
#include "controls/TMultiGrid.h"
#include "controls/TWinSpinEdit.h"
#include "dictionary/TDataTransfer.h"
#include "platform/IniDocument.h"
#include "platform/Paths.h"
#include "platform/ui/PortMenus.h"
#include "platform/ui/TfrmTerminal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace tunexa;

namespace {

// The fixed part of every title; the tests expect it followed by " : " and either the file name or
// the text given by -caption.
const QString kTitle = QStringLiteral("Орника-Vivor - Конфигуратор");

// Reads the file's raw bytes so that a refused save can be compared byte for byte. A file that
// cannot be opened gives an empty array, so a missing file compares equal to an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Types into the value editor as the user does and presses Enter.
void typeValue(TfrmMain &window, const QString &text)
{
    // Selecting all first makes the typed text replace the shown value rather than extend it; the
    // Enter key then commits the value and, as EnterWithAWrongValue shows, moves the focus to the
    // next node.
    QLineEdit *edit = window.frameDefaultEditor->edtParameterValue;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

/// Types into the value editor as a user who has not pressed Enter yet.
void typeWithoutEnter(TfrmMain &window, const QString &text)
{
    // There is no selectAll here, so the keys are added to the shown value: typing "99" over the
    // sample's "10" leaves "1099", which LeavingTheFrames relies on.
    QLineEdit *edit = window.frameDefaultEditor->edtParameterValue;
    // Without an active window, setFocus does not take effect and the key clicks would reach a
    // widget without focus. The assertion below stops only this helper, not the calling test.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClicks(edit, text);
}

} // namespace

// ---- start-up -------------------------------------------------------------------

TEST_F(MainWindowFixture, StartUp_OpensTheFileAndShowsTheRoot)
{
    // No extra arguments: the sample file is opened with no port, no address and no debug mode.
    startWithSample();

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), kTitle + " : sample.dcf");
    // After loading, the tree root is focused, so the dictionary frames are shown and no value
    // editor is shown.
    EXPECT_EQ(window->FocusedNode(), window->Document().Tree().root());
    EXPECT_TRUE(window->frameDictionaryData->isVisible());
    EXPECT_TRUE(window->frameParameterName->isVisible());
    EXPECT_FALSE(window->frameDefaultData->isVisible());
    EXPECT_EQ(window->frameParameterName->lblParameterName->text(), "ИПР левый");
    EXPECT_EQ(window->frameDictionaryData->lblDicVersion->text(), "3");
    EXPECT_EQ(window->frameDictionaryData->lblDicCreation->text(), "09:05AM  03-07-2011");
    EXPECT_EQ(window->frameDictionaryData->memDicComments->toPlainText(), "Первая строка\nВторая строка");
    EXPECT_EQ(window->CurrentEditor(), nullptr);
    EXPECT_EQ(messageTexts(), QStringList{"Открытие файла"});
    EXPECT_TRUE(window->MessagesVisible());
    EXPECT_FALSE(window->mnuMain_Save->isEnabled()) << "nothing changed yet";
    EXPECT_FALSE(window->mnuMain_ReadCurrent->isEnabled());
    // The sample's array object starts expanded in the tree; Root_CannotBeCollapsed depends on
    // this too.
    EXPECT_TRUE(window->vtvDictionary->isExpanded(nodeOf(0x2001)));
}

TEST_F(MainWindowFixture, StartUpWithoutFile_AsksAndCancelEndsWithCodeZero)
{
    // With no arguments the window asks for a file. Nothing is queued in the fake dialog, so the
    // request is cancelled and start returns false, yet the return code stays success.
    EXPECT_FALSE(start({}));
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    // The file chooser opens in the program's own folder.
    EXPECT_EQ(dialogs->fileRequests[0].start, Paths::executableFolder());
    EXPECT_EQ(process.ReturnCode, rcSuccess);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowFixture, StartUpWithoutFile_OpensTheChosenFile)
{
    // Queuing the name before start makes the file chooser return it, as if the user had picked
    // it.
    writeDeviceFile(programFile("chosen.dcf"));
    dialogs->openFiles.push_back(programFile("chosen.dcf"));
    ASSERT_TRUE(start({"-debug"}));
    EXPECT_EQ(window->Document().FileName, programFile("chosen.dcf"));
}

TEST_F(MainWindowFixture, FirstArgument_NamesTheFile)
{
    writeDeviceFile(programFile("first.dcf"));
    // A bare first argument is taken as the file, so no file request is made.
    ASSERT_TRUE(start({programFile("first.dcf")}));
    EXPECT_EQ(window->windowTitle(), kTitle + " : first.dcf");
    EXPECT_TRUE(dialogs->fileRequests.empty());
}

TEST_F(MainWindowFixture, Caption_FixedByTheCommandLineStaysThroughLoadAndSave)
{
    // The words between -caption and /caption are joined with spaces, giving "ИПР (3)"; "-rootname
    // Узел 3 /rootname" likewise gives the root's text "Узел 3".
    startWithSample({"-caption", "ИПР", "(3)", "/caption", "-rootname", "Узел", "3", "/rootname"});
    EXPECT_EQ(window->windowTitle(), kTitle + " : ИПР (3)");
    EXPECT_EQ(window->Document().Tree().data(window->Document().Tree().root()).toString(), "Узел 3");
    EXPECT_EQ(window->frameParameterName->lblParameterName->text(), "Узел 3");
    // The document is marked modified so that the save really writes the file; the title must
    // still show the caption, not the file name.
    window->Document().SetModified(true);
    window->mnuMain_SaveClick();
    EXPECT_EQ(window->windowTitle(), kTitle + " : ИПР (3)");
}

TEST_F(MainWindowFixture, DialogMode_HidesOpenAndSaveAsAndLogsNoOpening)
{
    // In dialog mode Open and Save As are both hidden and disabled, while Save stays available.
    startWithSample({"-dialog"});
    EXPECT_FALSE(window->mnuMain_Open->isVisible());
    EXPECT_FALSE(window->mnuMain_SaveAs->isVisible());
    EXPECT_FALSE(window->mnuMain_Open->isEnabled());
    EXPECT_FALSE(window->mnuMain_SaveAs->isEnabled()) << "also with a file open";
    EXPECT_TRUE(window->mnuMain_Save->isVisible());
    // The "Открытие файла" message logged in the ordinary start-up is absent here.
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(MainWindowFixture, DebugMode_ShowsTheDebugBarTheTerminalAndTheAddress)
{
    // Each address argument fills its spin edit; the argument order does not matter.
    startWithSample({"-debug", "-bus", "44", "-node", "7", "-ctrlr", "1"});
    EXPECT_TRUE(window->tlbDebug->isVisible());
    EXPECT_TRUE(window->mnuMain_Terminal->isVisible());
    EXPECT_TRUE(window->mnuMain_Terminal->isEnabled());
    EXPECT_TRUE(window->CheckBox2->isVisible());
    EXPECT_EQ(window->wseBus->Value(), 44);
    EXPECT_EQ(window->wseNode->Value(), 7);
    EXPECT_EQ(window->wseCtrlr->Value(), 1);

    // A change in the node spin edit reaches the transfer settings at once and leaves the bus as
    // it was.
    window->wseNode->SetValue(9);
    EXPECT_EQ(window->Transfer()->Node, 9);
    EXPECT_EQ(window->Transfer()->Bus, 44);
}

TEST_F(MainWindowFixture, AddressThatIsNoNumberOrOutsideTheByte_IsIgnoredWithAWarning)
{
    // "3x" is no number, so the bus keeps 0. 259 lies outside 0..255, so the controller also keeps
    // 0. The valid node 5 is taken. The two warnings come in argument order: bus first, then
    // controller.
    startWithSample({"-bus", "3x", "-node", "5", "-ctrlr", "259"});
    EXPECT_TRUE(window->isVisible()) << "the start-up completes";
    EXPECT_EQ(window->Transfer()->Bus, 0);
    EXPECT_EQ(window->Transfer()->Node, 5);
    EXPECT_EQ(window->Transfer()->Controller, 0) << "259 is no controller, and 3 is another one";
    EXPECT_EQ(messageTexts().mid(0, 2),
              QStringList({"Параметр -bus: значение \"3x\" не является числом и пропущено",
                           "Параметр -ctrlr: значение \"259\" не является адресом от 0 до 255 и пропущено"}));
    // Both messages are warnings rather than errors, and start-up continues.
    EXPECT_EQ(window->Document().Messages().MessageAt(0)->Kind, quint8(MessageKind::Warning));
    EXPECT_EQ(window->Document().Messages().MessageAt(1)->Kind, quint8(MessageKind::Warning));
    EXPECT_TRUE(window->MessagesVisible());
}

TEST_F(MainWindowFixture, WithoutDebug_TerminalAndDebugBarAreHidden)
{
    startWithSample();
    EXPECT_FALSE(window->tlbDebug->isVisible());
    EXPECT_FALSE(window->mnuMain_Terminal->isVisible());
    EXPECT_FALSE(window->CheckBox2->isVisible());
}

TEST_F(MainWindowFixture, Terminal_ToggledByItsCommandKeepsTheCheckInStep)
{
    startWithSample({"-debug"});
    // The first trigger shows the terminal and checks the item. Closing the terminal unchecks it.
    // Two further triggers show and then hide it, so the check and the visibility stay in step.
    window->mnuMain_Terminal->trigger();
    EXPECT_TRUE(window->Terminal()->isVisible());
    EXPECT_TRUE(window->mnuMain_Terminal->isChecked());
    window->Terminal()->close();
    EXPECT_FALSE(window->mnuMain_Terminal->isChecked());
    window->mnuMain_Terminal->trigger();
    window->mnuMain_Terminal->trigger();
    EXPECT_FALSE(window->Terminal()->isVisible());
}

TEST_F(MainWindowFixture, Terminal_StaysUsableWhileAnOperationDisablesTheMainWindowAndClosesWithIt)
{
    startWithSample({"-debug"});
    window->mnuMain_Terminal->trigger();
    // Starting a progress run with four steps disables the main window, as an operation does; the
    // terminal stays enabled, including its clear button.
    window->Progress()->begin(QStringLiteral("  Чтение данных"), 4);
    ASSERT_FALSE(window->isEnabled()) << "the progress window disables the main window";
    EXPECT_TRUE(window->Terminal()->isEnabled());
    EXPECT_TRUE(window->Terminal()->btnClearTerminal->isEnabled());
    window->Progress()->end();

    // Closing the main window also hides the terminal and unchecks its item.
    window->close();
    EXPECT_FALSE(window->Terminal()->isVisible());
    EXPECT_FALSE(window->mnuMain_Terminal->isChecked());
}

// A batch run, which has no main window, keeps an unknown port as given (BatchRunTest).
TEST_F(MainWindowFixture, Ports_UnknownPortIsIgnoredInteractively)
{
    // The variable is set only for this test and unset at its end, so later tests are not affected
    // by it.
    qputenv("SERIAL_EXTRA_PORTS", "/dev/pts/93");
    // "/dev/none" is not accepted, and a baud rate of 0 is not kept: the port settings show 115200
    // afterwards.
    startWithSample({"-port", "/dev/none", "-baudrate", "0"});
    EXPECT_NE(window->Ports->portName(), "/dev/none");
    EXPECT_EQ(window->Ports->baudRate(), 115200);
    qunsetenv("SERIAL_EXTRA_PORTS");
}

TEST_F(MainWindowFixture, HidePort_HidesTheConnectionMenuAndButtons)
{
    // With -hideport the connection menu and the port toolbar are hidden and disabled together.
    startWithSample({"-hideport"});
    EXPECT_FALSE(window->mnuMain_Connection->menuAction()->isVisible());
    EXPECT_FALSE(window->tlbComPort->isVisible());
    EXPECT_FALSE(window->tlbComPort->isEnabled());
}

// ---- frames ---------------------------------------------------------------------

TEST_F(MainWindowFixture, PlainObject_NameOnTopThenValueThenProperties)
{
    startWithSample();
    focus(nodeOf(0x2000));
    // Processing events lets the frames' layout settle before their vertical positions are
    // compared.
    QApplication::processEvents();

    EXPECT_EQ(window->frameParameterName->lblParameterName->text(), "Задержка");
    EXPECT_EQ(window->frameDefaultEditor->edtParameterValue->text(), "10");
    EXPECT_EQ(window->CurrentEditor(), window->frameDefaultEditor->edtParameterValue);
    EXPECT_FALSE(window->frameDictionaryData->isVisible());
    EXPECT_LT(window->frameParameterName->y(), window->frameDefaultEditor->y());
    EXPECT_LT(window->frameDefaultEditor->y(), window->frameDefaultData->y());
    // Reading the current object and reading the visible objects are enabled or disabled together.
    EXPECT_TRUE(window->mnuMain_ReadCurrent->isEnabled() == (window->mnuMain_ReadVisible->isEnabled()))
        << "the selected-object commands follow the operations";

    TframeDefaultData &properties = *window->frameDefaultData;
    // The type label has two lines: the object type, then the data type.
    EXPECT_EQ(properties.lblParameterType->text(), "Переменная\nЦелое без знака (8 бит)");
    EXPECT_EQ(properties.gbxLimits->title(), " Диапазон допустимых значений ");
    EXPECT_EQ(properties.lblLimits->text(), "0 - 255");
    EXPECT_EQ(properties.lblDefaultValue->text(), "10");
    EXPECT_TRUE(properties.btnDefaultValue->isEnabled());
    EXPECT_TRUE(properties.lblAccessTypeRead->isEnabled());
    EXPECT_TRUE(properties.lblAccessTypeWrite->isEnabled());
    EXPECT_TRUE(properties.pnlDenotation->isVisible());
    EXPECT_EQ(properties.memDenotation->toPlainText(), "Задержка срабатывания, с");
    EXPECT_FALSE(properties.pnlSubNumber->isVisible());
}

// An array shows its element count, 5 in the sample, and has no value editor.
TEST_F(MainWindowFixture, ArrayObject_ShowsItsElementCountAndNoEditor)
{
    startWithSample();
    focus(nodeOf(0x2001));
    EXPECT_EQ(window->CurrentEditor(), nullptr);
    EXPECT_FALSE(window->frameDefaultEditor->isVisible());
    EXPECT_TRUE(window->frameDefaultData->pnlSubNumber->isVisible());
    EXPECT_EQ(window->frameDefaultData->lblSubNumber->text(), "5");
}

TEST_F(MainWindowFixture, StringThenInteger_LimitsTitleFollowsTheObject)
{
    // The constant string object 0x2003 has a length limit of 16: its editor is read-only and its
    // maxLength is 16, and writing it is disabled.
    startWithSample();
    focus(nodeOf(0x2003));
    TframeDefaultData &properties = *window->frameDefaultData;
    EXPECT_EQ(properties.gbxLimits->title(), " Максимальная длинна ");
    EXPECT_EQ(properties.lblLimits->text(), "16");
    QLineEdit *edit = window->frameDefaultEditor->edtParameterValue;
    EXPECT_TRUE(edit->isReadOnly()) << "const";
    EXPECT_EQ(edit->maxLength(), 16);
    EXPECT_TRUE(properties.lblAccessTypeRead->isEnabled());
    EXPECT_FALSE(properties.lblAccessTypeWrite->isEnabled());
    EXPECT_FALSE(window->mnuMain_WriteCurrent->isEnabled());

    // Returning to the integer object must undo these settings on the same editor, down to
    // QLineEdit's own default maxLength of 32767.
    focus(nodeOf(0x2000));
    EXPECT_EQ(properties.gbxLimits->title(), " Диапазон допустимых значений ");
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->maxLength(), 32767);
}

TEST_F(MainWindowFixture, WriteOnlyObject_OnlyTheWriteMarkIsEnabled)
{
    // The write-only object 0x2006 enables only the write mark.
    startWithSample();
    focus(nodeOf(0x2006));
    TframeDefaultData &properties = *window->frameDefaultData;
    EXPECT_FALSE(properties.lblAccessTypeRead->isEnabled());
    EXPECT_TRUE(properties.lblAccessTypeWrite->isEnabled());
}

TEST_F(MainWindowFixture, FormulaWithADefault_ShowsOnlyItsTokenLimitAcrossTheRow)
{
    // The window is resized first, so the row widths compared below come from a known size.
    startWithSample();
    window->resize(1100, 700);
    TDictionary &dictionary = *window->Document().Dictionary();
    // With its default cleared, the formula object shows neither limits nor default, because the
    // whole limits-and-default panel is hidden.
    dictionary.FindIndex(0x2005)->DefaultValue.clear();
    dictionary.FindIndex(0x2005)->LowLimit = "0";
    focus(nodeOf(0x2005));
    TframeDefaultData &properties = *window->frameDefaultData;
    EXPECT_FALSE(properties.pnlLimitsDef->isVisible()) << "no default: no limits for a formula";

    // The focus moves to the root before 0x2003 is changed, so that focusing 0x2003 again fills
    // its frames from the changed dictionary.
    focus(window->Document().Tree().root());
    dictionary.FindIndex(0x2003)->DefaultValue.clear();
    focus(nodeOf(0x2003));
    QApplication::processEvents();
    EXPECT_TRUE(properties.gbxLimits->isVisible());
    EXPECT_FALSE(properties.gbxDefaultValue->isVisible());
    // With no default box, the limits box takes the row's full width less the same 16 pixels that
    // LimitsAndDefault allows for two boxes.
    EXPECT_EQ(properties.gbxLimits->width(), properties.pnlLimitsDef->width() - 16) << "one box spans the row";
}

// A formula's default was cut at both ends under "Восстановить": it wraps, and the
// row grows to hold it.
TEST_F(MainWindowFixture, LongFormulaDefault_IsShownWholeBesideRestore)
{
    startWithSample();
    window->resize(1126, 733);
    window->show();
    // The text is long enough that it must wrap at this window width.
    const QString formula = QStringLiteral("ИПК[1,1].Пожар или ИПД[1,2].Пожар или ИПТ[1,3].Пожар или ИПР[1,4].Пожар или "
                                           "БВВ[1,130].Пожар или БСП[1,140].Пожар");
    window->Document().Dictionary()->FindIndex(0x2005)->DefaultValue = formula;
    focus(nodeOf(0x2005));
    QApplication::processEvents();

    const TframeDefaultData &properties = *window->frameDefaultData;
    const QLabel &label = *properties.lblDefaultValue;
    ASSERT_TRUE(label.isVisible());
    // The flags copy the label's own centring and wrapping, so boundingRect measures the text as
    // the label draws it.
    const int flags = Qt::AlignCenter | (label.wordWrap() ? Qt::TextWordWrap : 0);
    const QRect drawn = QFontMetrics(label.font()).boundingRect(label.contentsRect(), flags, formula);
    // The measured text must fit inside the label's contents, and the label must end before the
    // Restore button begins.
    EXPECT_TRUE(label.contentsRect().contains(drawn))
        << "text " << drawn.width() << "x" << drawn.height() << " in " << label.width() << "x" << label.height();
    EXPECT_LE(label.geometry().right(), properties.btnDefaultValue->geometry().left());
}

TEST_F(MainWindowFixture, LimitsAndDefault_ShareTheRowExactly)
{
    startWithSample();
    window->resize(1100, 700);
    focus(nodeOf(0x2000));
    QApplication::processEvents();
    TframeDefaultData &properties = *window->frameDefaultData;
    // The two boxes are equally wide, and together they span from the left edge of limits to the
    // right edge of defaults, which is the row's width less 16.
    const QRect limits = properties.gbxLimits->geometry();
    const QRect defaults = properties.gbxDefaultValue->geometry();
    EXPECT_EQ(limits.width(), defaults.width());
    EXPECT_EQ(defaults.x() + defaults.width() - limits.x(), properties.pnlLimitsDef->width() - 16);
}

TEST_F(MainWindowFixture, SubIndex_ShowsItsOwnNameAndValue)
{
    startWithSample();
    // Sub-index 1 of the array has its own name, "Порог 1", and its own value, 100; the element
    // count is shown only for the array itself.
    focus(subNodeOf(0x2001, 1));
    EXPECT_EQ(window->frameParameterName->lblParameterName->text(), "Порог 1");
    EXPECT_EQ(window->frameDefaultEditor->edtParameterValue->text(), "100");
    EXPECT_FALSE(window->frameDefaultData->pnlSubNumber->isVisible());
}

TEST_F(MainWindowFixture, FocusNeverMovesToNone)
{
    startWithSample();
    focus(nodeOf(0x2000));
    // Setting an invalid current index is refused: the tree keeps its focused node.
    window->vtvDictionary->setCurrentIndex(QModelIndex());
    EXPECT_EQ(window->FocusedNode(), nodeOf(0x2000));
}

TEST_F(MainWindowFixture, Root_CannotBeCollapsed)
{
    startWithSample();
    const QModelIndex root = window->Document().Tree().root();
    // A direct collapse of the root is undone. The Collapse command folds the other nodes but
    // leaves the root open, and Expand opens them again.
    window->vtvDictionary->collapse(root);
    EXPECT_TRUE(window->vtvDictionary->isExpanded(root));
    window->mnuMain_Collapse->trigger();
    EXPECT_TRUE(window->vtvDictionary->isExpanded(root));
    EXPECT_FALSE(window->vtvDictionary->isExpanded(nodeOf(0x2001)));
    window->mnuMain_Expand->trigger();
    EXPECT_TRUE(window->vtvDictionary->isExpanded(nodeOf(0x2001)));
}

TEST_F(MainWindowFixture, FormulaObject_NameThenPropertiesThenTheFormulaEditor)
{
    // For a formula the editor is placed below the properties, unlike a plain object, and writing
    // the formula is enabled.
    startWithSample();
    focus(nodeOf(0x2005));
    QApplication::processEvents();
    EXPECT_TRUE(window->frameFormulaEditor->isVisible());
    EXPECT_FALSE(window->frameDefaultEditor->isVisible());
    EXPECT_EQ(window->CurrentEditor(), window->frameFormulaEditor->sedtFormula);
    EXPECT_LT(window->frameParameterName->y(), window->frameDefaultData->y());
    EXPECT_LT(window->frameDefaultData->y(), window->frameFormulaEditor->y());
    EXPECT_EQ(window->frameFormulaEditor->sedtFormula->toPlainText(), "Истина");
    EXPECT_EQ(window->frameDefaultData->gbxLimits->title(), " Максимум лексем ");
    EXPECT_TRUE(window->mnuMain_WriteCurrent->isEnabled());

    focus(nodeOf(0x2000));
    EXPECT_FALSE(window->frameFormulaEditor->isVisible());
}

TEST_F(MainWindowFixture, WrongFormula_IsMarkedByTheCheck)
{
    // Only the formula's default is broken, into "Истина и и": that node is marked invalid, a
    // syntax message is logged, and the other nodes stay valid.
    writeDeviceFile(programFile("sample.dcf"),
                    QString(kDeviceFileSample).replace("DefaultValue=Истина", "DefaultValue=Истина и и"));
    ASSERT_TRUE(start({"-open", programFile("sample.dcf")}));
    EXPECT_EQ(window->Document().Tree().nodeData(nodeOf(0x2005))->State, NodeState::Invalid);
    EXPECT_TRUE(messageTexts().contains("Синтаксическая ошибка в формуле")) << messageTexts().join('|').toStdString();
    EXPECT_EQ(window->Document().Tree().nodeData(nodeOf(0x2000))->State, NodeState::Valid);
}

TEST_F(MainWindowFixture, MissingArgumentDataBase_EndsTheStartWithCode6)
{
    // Without the argument database the start fails with the database code and shows one box, and
    // no operations object is made.
    QFile::remove(programFile("ArgDef.mdb"));
    writeDeviceFile(programFile("sample.dcf"));
    EXPECT_FALSE(start({"-open", programFile("sample.dcf")}));
    EXPECT_EQ(process.ReturnCode, rcDatabaseError);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(dialogs->shown.size(), 1u) << "the user learns why the program ends";
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Не удается подключиться к базе данных. Работа приложения будет завершена"));
    EXPECT_EQ(window->Operations(), nullptr);
}

TEST_F(MainWindowFixture, ArgumentDataBaseFromTheCommandLine_IsUsed)
{
    // After the rename, the default database is gone, so the start succeeds only if the bare name
    // given to -argsbase finds the renamed file.
    QFile::rename(programFile("ArgDef.mdb"), programFile("other.mdb"));
    writeDeviceFile(programFile("sample.dcf"));
    ASSERT_TRUE(start({"-argsbase", "other.mdb", "-open", programFile("sample.dcf")}));
    EXPECT_NE(window->Operations(), nullptr);
}

// ---- editing and checking -------------------------------------------------------

TEST_F(MainWindowFixture, EnterWithAWrongValue_MarksLogsAndMovesOn)
{
    // "300" is outside 0..255 for 0x2000. It is still stored as the parameter value, but the node
    // is marked invalid and one message is logged.
    startWithSample();
    window->Document().Messages().Clear();
    focus(nodeOf(0x2000));
    typeValue(*window, "300");

    EXPECT_EQ(window->Document().Dictionary()->FindIndex(0x2000)->ParameterValue, "300");
    EXPECT_EQ(window->Document().Tree().nodeData(nodeOf(0x2000))->State, NodeState::Invalid);
    EXPECT_EQ(messageTexts(), QStringList{"Некорректное значение параметра"});
    // The message's object text is the node's tree text, which is the parameter name followed by
    // ":" and its user text.
    EXPECT_EQ(window->Document().Messages().MessageAt(0)->ObjectText, "Задержка:вход 1");
    EXPECT_TRUE(window->MessagesVisible());
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_TRUE(window->mnuMain_Save->isEnabled());
    EXPECT_EQ(window->FocusedNode(), nodeOf(0x2001)) << "Enter moves to the next node";
}

TEST_F(MainWindowFixture, EnterOnTheLastNode_KeepsIt)
{
    // 0x2006 is the last node, so Enter has no next node to move to; -5 is a valid value there.
    startWithSample();
    focus(nodeOf(0x2006));
    typeValue(*window, "-5");
    EXPECT_EQ(window->FocusedNode(), nodeOf(0x2006));
    EXPECT_EQ(window->Document().Tree().nodeData(nodeOf(0x2006))->State, NodeState::Valid);
}

TEST_F(MainWindowFixture, EscapeInTheValueEditor_UndoesTheLastChange)
{
    // Escape restores the value shown before the typing, "10".
    startWithSample();
    focus(nodeOf(0x2000));
    QLineEdit *edit = window->frameDefaultEditor->edtParameterValue;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "7");
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "10");
}

TEST_F(MainWindowFixture, FillingTheFrames_MarksNothingModified)
{
    // Filling every frame in turn must not count as an edit: neither Modified nor EditPending is
    // set.
    startWithSample();
    for (const QModelIndex &node : window->Document().Tree().depthFirstNodes())
        focus(node);
    focus(window->Document().Tree().root());
    EXPECT_FALSE(window->Document().Modified());
    EXPECT_FALSE(window->Document().EditPending);
}

TEST_F(MainWindowFixture, RestoreDefault_PutsTheDefaultBack)
{
    // setText simulates an edit that has not been committed. The Restore button puts back the
    // default "10", both in the editor and in the dictionary, marks the file modified and clears
    // any invalid mark.
    startWithSample();
    focus(nodeOf(0x2000));
    QLineEdit *edit = window->frameDefaultEditor->edtParameterValue;
    edit->setText("25");
    window->frameDefaultData->btnDefaultValue->click();
    EXPECT_EQ(edit->text(), "10");
    EXPECT_EQ(window->Document().Dictionary()->FindIndex(0x2000)->ParameterValue, "10");
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_EQ(window->Document().Tree().nodeData(nodeOf(0x2000))->State, NodeState::Valid);
}

TEST_F(MainWindowFixture, RestoreDefault_DoesNothingForAConstObject)
{
    // Restore on a read-only constant changes nothing, so the file stays unmodified.
    startWithSample();
    focus(nodeOf(0x2003));
    window->frameDefaultData->btnDefaultValue->click();
    EXPECT_FALSE(window->Document().Modified());
}

TEST_F(MainWindowFixture, LeavingTheFrames_ChecksTheEditBeforeTheTreeMoves)
{
    startWithSample();
    window->Document().Messages().Clear();
    focus(nodeOf(0x2000));
    // The text is appended, giving "1099". Moving the keyboard focus to the tree commits and
    // checks the edit before the tree moves to 0x2006, so the value is stored on 0x2000 and the
    // error is logged there.
    typeWithoutEnter(*window, "99");
    window->vtvDictionary->setFocus();
    focus(nodeOf(0x2006));
    EXPECT_EQ(window->Document().Dictionary()->FindIndex(0x2000)->ParameterValue, "1099");
    EXPECT_EQ(window->Document().Tree().nodeData(nodeOf(0x2000))->State, NodeState::Invalid);
    EXPECT_EQ(messageTexts(), QStringList{"Некорректное значение параметра"});
}

TEST_F(MainWindowFixture, WindowDestroyedWithAnEditInItsFrames_TouchesNothingFreed)
{
    // The focus change that the window's own destruction makes came after its
    // members were gone: the value editor wrote into a freed element (the heap broke)
    // and the window checked the edit on a freed document.
    startWithSample();
    focus(nodeOf(0x2000));
    // An uncommitted edit is left in the value editor, so that destroying the window has something
    // to commit.
    typeWithoutEnter(*window, "99");
    ASSERT_TRUE(window->Document().EditPending);
    int focusChanges = 0;
    // The counter only proves that the destruction moved the focus and so exercised that path; no
    // crash during reset is the real check.
    const QMetaObject::Connection counting =
        QObject::connect(qApp, &QApplication::focusChanged, [&focusChanges] { ++focusChanges; });

    window.reset();

    // The connection is removed before the test ends, because the lambda refers to a local that
    // will be gone afterwards.
    QObject::disconnect(counting);
    EXPECT_GT(focusChanges, 0) << "the destruction moved the focus";
}

TEST_F(MainWindowFixture, CheckAll_ConfirmsACleanFile)
{
    // Check All on the unmodified sample ends with the "no errors" message, whose object text is
    // "-" because it names no object.
    startWithSample();
    window->mnuMain_Check->trigger();
    EXPECT_EQ(messageTexts().last(), "Проверка завершена. Ошибок нет");
    EXPECT_EQ(window->Document().Messages().MessageAt(messageTexts().size() - 1)->ObjectText, "-");
}

TEST_F(MainWindowFixture, TreeText_BecomesTheUserText)
{
    startWithSample();
    // Setting tree data changes only the user text; the shown text keeps the parameter name in
    // front, and the change marks the file modified.
    window->Document().Tree().setData(nodeOf(0x2000), "вход 5");
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_EQ(window->Document().Tree().data(nodeOf(0x2000)).toString(), "Задержка:вход 5");
}

TEST_F(MainWindowFixture, Comments_EditedAndSaved)
{
    startWithSample();
    // The memo's three lines are saved as three separate comment lines.
    QPlainTextEdit *memo = window->frameDictionaryData->memDicComments;
    memo->setPlainText("Строка A\nСтрока B\nСтрока C");
    EXPECT_TRUE(window->Document().Modified());
    window->mnuMain_SaveClick();
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(programFile("sample.dcf")));
    EXPECT_EQ(saved.Comments, (QStringList{"Строка A", "Строка B", "Строка C"}));
}

// ---- files ----------------------------------------------------------------------

TEST_F(MainWindowFixture, SaveWithAWrongValue_RefusesAndKeepsTheFile)
{
    // The bytes are captured before the invalid edit so that the refused save can be shown to have
    // left the file untouched.
    startWithSample();
    const QByteArray before = fileBytes(programFile("sample.dcf"));
    focus(nodeOf(0x2000));
    typeValue(*window, "300");
    window->mnuMain_Save->trigger();

    EXPECT_EQ(fileBytes(programFile("sample.dcf")), before);
    // The refusal sets the data-errors code, shows a box and keeps the document modified.
    EXPECT_EQ(process.ReturnCode, rcDataErrors);
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown.back().text, "Данные содержат ошибки");
    EXPECT_TRUE(window->Document().Modified());
}

TEST_F(MainWindowFixture, Save_WritesTheValueAndLogs)
{
    // A valid value saves, clears Modified, disables Save and logs the save as the last message.
    startWithSample();
    focus(nodeOf(0x2000));
    typeValue(*window, "42");
    window->mnuMain_Save->trigger();
    EXPECT_FALSE(window->Document().Modified());
    EXPECT_FALSE(window->mnuMain_Save->isEnabled());
    EXPECT_EQ(messageTexts().last(), "Сохранение файла");
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(programFile("sample.dcf")));
    EXPECT_EQ(saved.FindIndex(0x2000)->ParameterValue, "42");
}

TEST_F(MainWindowFixture, OpenWhileModified_CancelKeepsTheFileOpenAndModified)
{
    // Cancel at the save prompt stops the open before any file chooser is shown; the prompt's
    // caption is the window title.
    startWithSample();
    window->Document().SetModified(true);
    dialogs->answers.push_back(DialogService::Answer::Cancel);
    window->mnuMain_Open->trigger();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, "Сохранить изменения?");
    EXPECT_EQ(dialogs->shown[0].caption, kTitle + " : sample.dcf");
    EXPECT_TRUE(dialogs->fileRequests.empty()) << "no open dialog";
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_EQ(window->Document().FileName, programFile("sample.dcf"));
}

TEST_F(MainWindowFixture, OpenWhileModified_NoOpensAnotherFileAndOldMessagesLoseTheirNodes)
{
    // The invalid edit leaves an error message tied to a node of the tree that is about to be
    // replaced.
    startWithSample();
    focus(nodeOf(0x2000));
    typeValue(*window, "300");
    writeDeviceFile(programFile("other.dcf"));
    // Answering No discards the changes, and the queued name is then opened.
    dialogs->answers.push_back(DialogService::Answer::No);
    dialogs->openFiles.push_back(programFile("other.dcf"));
    window->mnuMain_Open->trigger();
    EXPECT_EQ(window->Document().FileName, programFile("other.dcf"));
    EXPECT_EQ(window->windowTitle(), kTitle + " : other.dcf");

    // The wrong-value message names a node of the old tree: a double click does nothing.
    window->mgdMsgs->SelectCell(2, 1);
    // Double-clicking the old row must not follow it into the discarded tree, so the focus stays
    // on the new root.
    window->mgdMsgsDblClick();
    EXPECT_EQ(window->FocusedNode(), window->Document().Tree().root());
}

TEST_F(MainWindowFixture, FailedOpen_KeepsTheOpenFile)
{
    startWithSample();
    // One file fails on a data type that is not a number, and the other lists no object at all.
    const struct
    {
        const char *name;
        QString content;
        QString error;
    } files[] = {
        {"broken.dcf", QString(kDeviceFileSample).replace("DataType=0x0006", "DataType=x"), QStringLiteral("[2001] DataType")},
        // A file that lists no object is some other file, not an empty device.
        {"letter.dcf", "Dear colleague,\r\nthe device is fine.\r\n", QStringLiteral("это не файл прибора")},
    };
    // Each failed open shows one box containing the expected fragment and keeps the whole previous
    // document: the name, the title and the value 0x2000 still shows.
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        writeDeviceFile(programFile(file.name), file.content);
        dialogs->shown.clear();
        dialogs->openFiles.push_back(programFile(file.name));
        window->mnuMain_Open->trigger();
        ASSERT_EQ(dialogs->shown.size(), 1u) << "the error is shown";
        EXPECT_TRUE(dialogs->shown[0].text.contains(file.error)) << dialogs->shown[0].text.toStdString();
        EXPECT_EQ(window->Document().FileName, programFile("sample.dcf"));
        EXPECT_EQ(window->windowTitle(), kTitle + " : sample.dcf");
        focus(nodeOf(0x2000));
        EXPECT_EQ(window->frameDefaultEditor->edtParameterValue->text(), "10");
    }
}

// A start-up whose file did not load showed an English reason, an empty tree, and
// "Прочитать все" then reported success for nothing.
TEST_F(MainWindowFixture, StartUpLoadThatFails_SaysWhyInRussianAndOffersNoDeviceOperation)
{
    // One file is missing and the other has a broken data type; each reason must end the shown
    // text in Russian.
    const struct
    {
        const char *name;
        QString file;
        QString reason;
    } rows[] = {
        {"missing", programFile("gone.dcf"), QStringLiteral("файл не найден")},
        {"not a number", programFile("broken.dcf"), QStringLiteral("'x' не является целым числом")},
    };
    // Only the broken file is written; gone.dcf is never created.
    writeDeviceFile(programFile("broken.dcf"), QString(kDeviceFileSample).replace("DataType=0x0006", "DataType=x"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh window on the same process object, so each start-up runs from the
        // beginning.
        window = std::make_unique<tunexa::TfrmMain>(process);
        dialogs->shown.clear();
        dialogs->openFiles.push_back(row.file);
        // The start itself succeeds, because the window opens with no document after the failed
        // load.
        ASSERT_TRUE(start({}));
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_TRUE(dialogs->shown[0].text.endsWith(row.reason)) << dialogs->shown[0].text.toStdString();
        // None of the five device operations is offered while no file is loaded.
        for (QAction *operation : {window->mnuMain_ReadVisible, window->mnuMain_WriteVisible,
                                   window->mnuMain_CompareVisible, window->mnuMain_ReadCurrent,
                                   window->mnuMain_WriteCurrent})
            EXPECT_FALSE(operation->isEnabled()) << operation->text().toStdString();
    }

    // Opening a good file afterwards makes the reading and comparing commands available again.
    writeDeviceFile(programFile("sample.dcf"));
    dialogs->openFiles.push_back(programFile("sample.dcf"));
    window->mnuMain_Open->trigger();
    EXPECT_TRUE(window->mnuMain_ReadVisible->isEnabled());
    EXPECT_TRUE(window->mnuMain_CompareVisible->isEnabled());
}

// With no file open, "Сохранить как..." wrote an empty skeleton of a file and showed
// it as the open document.
TEST_F(MainWindowFixture, SaveAsWithoutAFile_IsDisabledUntilAFileIsOpen)
{
    // The queued file does not exist, so the window starts with no file name.
    dialogs->openFiles.push_back(programFile("gone.dcf"));
    ASSERT_TRUE(start({}));
    ASSERT_TRUE(window->Document().FileName.isEmpty());
    QWidget *button = window->tlbMain->widgetForAction(window->mnuMain_SaveAs);
    EXPECT_FALSE(window->mnuMain_SaveAs->isEnabled());
    EXPECT_FALSE(button->isEnabled()) << "the tool button follows its menu item";

    // The save name is queued in advance, so a save dialog, if one were opened, would receive it.
    dialogs->saveFiles.push_back(programFile("skeleton.dcf"));
    const std::size_t requests = dialogs->fileRequests.size();
    window->mnuMain_SaveAs->trigger();
    // Ctrl+Alt+S is tried as well, and it must make no file request either.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(dialogs->fileRequests.size(), requests) << "no save dialog";
    EXPECT_FALSE(QFile::exists(programFile("skeleton.dcf")));
    EXPECT_TRUE(window->Document().FileName.isEmpty());

    writeDeviceFile(programFile("sample.dcf"));
    dialogs->openFiles.push_back(programFile("sample.dcf"));
    window->mnuMain_Open->trigger();
    // Once a file is open, the action and its tool button are enabled together, and Save As uses
    // the queued name.
    EXPECT_TRUE(window->mnuMain_SaveAs->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    window->mnuMain_SaveAs->trigger();
    EXPECT_EQ(window->Document().FileName, programFile("skeleton.dcf"));
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(programFile("skeleton.dcf")));
    // The skeleton written now holds as many objects as the open document.
    EXPECT_EQ(saved.IndexCount(), window->Document().Dictionary()->IndexCount());
}

// The form's widths cut "Подтверждение" to "одтверждени" in the desktop's font.
TEST_F(MainWindowFixture, MessageLog_TimeAndKindColumnsHoldTheirWidestTexts)
{
    startWithSample();
    const QFontMetrics metrics(window->mgdMsgs->font());
    // The grid's horizontal indent is applied on both sides of the cell text.
    const int margins = 2 * window->mgdMsgs->IndentH();
    EXPECT_GE(window->mgdMsgs->ColWidths(0), metrics.horizontalAdvance(QStringLiteral("00:00")) + margins);
    // The widest kind text, "Подтверждение", must fit whole; the width is also never below 85.
    EXPECT_GE(window->mgdMsgs->ColWidths(1), metrics.horizontalAdvance(QStringLiteral("Подтверждение")) + margins);
    EXPECT_GE(window->mgdMsgs->ColWidths(1), 85) << "never narrower than the form's";
}

TEST_F(MainWindowFixture, MessageDoubleClick_FocusesTheMessagesNode)
{
    startWithSample();
    focus(nodeOf(0x2000));
    typeValue(*window, "300");
    // The invalid-value message is the last row, and it names 0x2000, so double-clicking it
    // focuses that node.
    const int row = window->mgdMsgs->RowCount() - 1;
    window->mgdMsgs->SelectCell(2, row);
    window->mgdMsgsDblClick();
    EXPECT_EQ(window->FocusedNode(), nodeOf(0x2000));

    // Row 1 is the opening message, which names no node, so the focus stays on 0x2006.
    window->mgdMsgs->SelectCell(2, 1);
    focus(nodeOf(0x2006));
    window->mgdMsgsDblClick();
    EXPECT_EQ(window->FocusedNode(), nodeOf(0x2006)) << "\"Открытие файла\" names no node";
}

TEST_F(MainWindowFixture, MessageGrid_RefusesTheHeaderAndEmptyCells)
{
    startWithSample();
    window->Document().Messages().Clear();
    // After Clear, row 1 is empty and row 0 is the header, and selecting either is refused.
    EXPECT_FALSE(window->mgdMsgs->SelectCell(2, 1)) << "the empty row";
    EXPECT_FALSE(window->mgdMsgs->SelectCell(2, 0)) << "the header";
}

TEST_F(MainWindowFixture, CopyAll_PutsTheLogOnTheClipboard)
{
    startWithSample();
    // The copied log is comma-separated: a header whose first column name is empty, then one line
    // for each message with its kind, its text and its object.
    window->Copy1Click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith(",Тип,Сообщение,Объект, - ")) << text.toStdString();
    EXPECT_TRUE(text.contains(",Информация,Открытие файла," + programFile("sample.dcf") + ", - "));
}

TEST_F(MainWindowFixture, MessagePane_ToggledClosedAndCleared)
{
    startWithSample();
    EXPECT_TRUE(window->MessagesVisible());
    // The menu item hides the pane and unchecks itself. Triggering it again shows the pane, the
    // close button hides it, and Clear empties the log.
    window->mnuMain_Msgs->trigger();
    EXPECT_FALSE(window->MessagesVisible());
    EXPECT_FALSE(window->mnuMain_Msgs->isChecked());
    window->mnuMain_Msgs->trigger();
    window->btnMsgsClose->click();
    EXPECT_FALSE(window->MessagesVisible());
    window->btnMsgsClear->click();
    EXPECT_EQ(window->Document().Messages().Count(), 0);
}

TEST_F(MainWindowFixture, CloseWhileModified_CancelKeepsTheWindowNoCloses)
{
    startWithSample();
    window->Document().SetModified(true);
    // Cancel at the save prompt keeps the window open; No closes it without saving.
    dialogs->answers.push_back(DialogService::Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    dialogs->answers.push_back(DialogService::Answer::No);
    EXPECT_TRUE(window->close());
}

TEST_F(MainWindowFixture, CloseWithAFailedSave_KeepsTheWindow)
{
    startWithSample();
    focus(nodeOf(0x2000));
    typeValue(*window, "300");
    // Yes tries to save, but the invalid 300 refuses the save, so the window stays open.
    dialogs->answers.push_back(DialogService::Answer::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
}

// ---- the shipped templates ------------------------------------------------------

// At the window's own size a formula's emulator rows lay below the fold of the frames.
TEST_F(MainWindowFixture, FormulaAtTheDefaultWindowSize_ShowsItsEmulatorRowsWithoutScrolling)
{
    // The template and its own argument database are unpacked into one folder, and both are passed
    // on the command line.
    const QString templates = unpackTemplates();
    ASSERT_TRUE(start({templates + "ASK.eds", "-argsbase", templates + "ArgDefASK.mdb"}));
    window->show();
    focus(nodeOf(0x5001));
    // Every deferred layout runs, as the event loop runs them before the user looks.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    TMultiGrid *emulator = window->frameFormulaEditor->mgdFormulaEmu;
    ASSERT_TRUE(emulator->isVisible());
    ASSERT_GE(emulator->RowCount(), 3);
    QWidget *viewport = window->scrMain->viewport();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Each of the first three rows' column-1 cells is mapped into the scroll area's viewport,
        // so it must be visible both within the frames and within the grid itself.
        const QRect cell = emulator->visualRect(emulator->model()->index(row, 1));
        const QRect shown(emulator->viewport()->mapTo(viewport, cell.topLeft()), cell.size());
        EXPECT_TRUE(viewport->rect().contains(shown))
            << "row at " << shown.y() << ".." << shown.bottom() << ", viewport height " << viewport->height()
            << ", emulator viewport height " << emulator->viewport()->height();
        EXPECT_TRUE(emulator->viewport()->rect().contains(cell)) << "the grid shows the row without scrolling";
    }
}

TEST_F(MainWindowFixture, ShippedTemplates_OpenCheckCleanAndShowEveryNode)
{
    // Each template with the argument database the catalogue names for it.
    const QString templates = unpackTemplates();
    // The catalogue lists the templates by section; a section with no Template key is skipped.
    const Result<IniDocument> read = IniDocument::fromFile(templates + "templates.ini");
    ASSERT_TRUE(read) << read.errorText().toStdString();
    const IniDocument &catalogue = read.value();
    int opened = 0;
    for (const QString &section : catalogue.sectionNames()) {
        const QString file = catalogue.readString(section, "Template");
        if (file.isEmpty())
            continue;
        SCOPED_TRACE(file.toStdString());
        // A fresh window for each template, so that no state from the previous file carries over.
        window = std::make_unique<TfrmMain>(process);
        ASSERT_TRUE(start({"-argsbase", templates + catalogue.readString(section, "ArgsBase"), "-open",
                           templates + file}));
        ++opened;
        ASSERT_EQ(window->Document().FileName, templates + file);
        ASSERT_FALSE(window->Document().Tree().depthFirstNodes().isEmpty());
        window->Document().Messages().Clear();
        window->mnuMain_Check->trigger();
        EXPECT_EQ(messageTexts(), QStringList{"Проверка завершена. Ошибок нет"});
        // Every node must show its name and a type, and where the plain value editor is used, the
        // value formatted as the element formats it.
        for (const QModelIndex &node : window->Document().Tree().depthFirstNodes()) {
            focus(node);
            const TElement *element = window->FocusedElement();
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(window->frameParameterName->lblParameterName->text(), element->ParameterName);
            EXPECT_TRUE(window->frameDefaultData->isVisible());
            EXPECT_FALSE(window->frameDefaultData->lblParameterType->text().isEmpty())
                << element->ParameterName.toStdString();
            if (window->CurrentEditor() == window->frameDefaultEditor->edtParameterValue) {
                EXPECT_EQ(window->frameDefaultEditor->edtParameterValue->text(),
                          element->FormatValue(element->ParameterValue));
            }
        }
        EXPECT_FALSE(window->Document().Modified()) << "looking changes nothing";
        // The flag is cleared even if the expectation above failed, before the next template
        // replaces the window.
        window->Document().SetModified(false);
    }
    // At least five templates must have opened, so a catalogue that lists too few still fails.
    EXPECT_GE(opened, 5);
}

// ---- pictures for looking at --------------------------------------------------------

TEST_F(MainWindowFixture, EveryFrame_RendersAtTheFormsSize)
{
    // SCREENSHOT_DIR=<folder> keeps the pictures for a look by eye.
    const QString folder = qEnvironmentVariable("SCREENSHOT_DIR");
    // Debug mode is needed so that the terminal exists for the picture below.
    startWithSample({"-debug"});
    window->resize(1126, 733);
    const struct
    {
        const char *name;
        QModelIndex node;
    } views[] = {
        {"root", window->Document().Tree().root()},
        {"variable", nodeOf(0x2000)},
        {"array", nodeOf(0x2001)},
        {"string", nodeOf(0x2003)},
        {"record-sub-index", subNodeOf(0x2004, 1)},
        {"formula", nodeOf(0x2005)},
    };
    for (const auto &view : views) {
        focus(view.node);
        QApplication::processEvents();
        const QPixmap picture = window->grab();
        // The content's height equals the viewport's height when the frames fit without a scroll
        // bar.
        EXPECT_EQ(window->scrMain->widget()->height(), window->scrMain->viewport()->height())
            << view.name << ": the frames fit without scrolling";
        EXPECT_EQ(picture.size(), QSize(1126, 733)) << view.name;
        if (!folder.isEmpty())
            picture.save(folder + QStringLiteral("/tunexa-") + QLatin1String(view.name) + QStringLiteral(".png"));
    }
    window->Terminal()->show();
    // Two fixed lines give the terminal something to draw; they are not sent anywhere.
    window->Terminal()->appendLine("<- TX\t 0101020320000001A7");
    window->Terminal()->appendLine("-> RX\t 0101020320000001 0A 6E");
    const QPixmap terminal = window->Terminal()->grab();
    EXPECT_EQ(terminal.size(), QSize(446, 341));
    if (!folder.isEmpty())
        terminal.save(folder + QStringLiteral("/tunexa-terminal.png"));

    // The progress window gets a cancel flag, an operation and a stage before begin, the way a
    // device run sets it up, then advances one of three steps.
    TfrmProgress &progress = *window->Progress();
    bool cancel = false;
    progress.setCancelFlag(&cancel);
    progress.setOperation(DeviceOperation::WriteAll);
    progress.setStage(OperationStage::Transfer);
    progress.begin(stageCaption(DeviceOperation::WriteAll, OperationStage::Transfer), 3);
    progress.step();
    const QPixmap progressPicture = progress.grab();
    EXPECT_EQ(progressPicture.size(), QSize(352, 46));
    if (!folder.isEmpty())
        progressPicture.save(folder + QStringLiteral("/tunexa-progress.png"));
    progress.end();
    // The flag points to a local variable, so it is detached before that variable goes out of
    // scope.
    progress.setCancelFlag(nullptr);
}

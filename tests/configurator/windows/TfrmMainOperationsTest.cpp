// The main window's device commands driven as the user drives them, against the
// simulated device on a pseudo-terminal at controller 1, bus 2, node 3.

#include "MainWindowFixture.h"

#include "configurator/DeviceFileSample.h"

#include "configurator/DeviceDocument.h"
#include "configurator/PermanentReading.h"
#include "dictionary/ResultCodes.h"
#include "configurator/windows/TframeDefaultEditor.h"
#include "dictionary/TConnection.h"
#include "dictionary/TDataTransfer.h"
#include "dictionary/TDictionary.h"
#include "support/DevsimProcess.h"
#include "support/QtPrinters.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace tunexa;

namespace {

class MainWindowOperations : public MainWindowFixture
{
protected:
    /// Starts the device, then the window with the sample file on its port.
    void startWithDevice(const char *scenario, const QStringList &extraArguments = {})
    {
        ASSERT_TRUE(device.start(QString::fromUtf8(scenario))) << device.errorText().toStdString();
        startWithSample(QStringList{"-port", device.slavePath(), "-ctrlr", "1", "-bus", "2", "-node", "3"}
                        + extraArguments);
        window->Document().Messages().Clear();
    }

    QStringList requestsSent() const { return device.requestTexts(); }

    DevsimProcess device;
};

} // namespace

TEST_F(MainWindowOperations, ReadCurrent_ShowsTheDevicesValueAndMarksTheFileModified)
{
    startWithDevice("answer-time 0\nobject 01.02.03 2000.00 2A\n");
    focus(nodeOf(0x2000));
    ASSERT_TRUE(window->mnuMain_ReadCurrent->isEnabled());

    window->mnuMain_ReadCurrent->trigger();

    EXPECT_EQ(requestsSent(), QStringList{QStringLiteral("0101020320000001")});
    EXPECT_EQ(window->frameDefaultEditor->edtParameterValue->text(), QStringLiteral("42"));
    EXPECT_EQ(window->Document().Tree().nodeData(nodeOf(0x2000))->State, NodeState::Valid);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Параметр прочитан успешно")});
    EXPECT_TRUE(window->MessagesVisible());
    EXPECT_TRUE(window->Document().Modified());
    EXPECT_EQ(process.ReturnCode, rcSuccess);
    EXPECT_TRUE(window->isEnabled()) << "the progress window gave the main window back";
}

TEST_F(MainWindowOperations, WriteCurrent_SendsWhatIsTypedBeforeEnterIsPressed)
{
    startWithDevice("answer-time 0\n");
    focus(nodeOf(0x2000));
    QApplication::setActiveWindow(window.get());
    QLineEdit *edit = window->frameDefaultEditor->edtParameterValue;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "77");

    window->mnuMain_WriteCurrent->trigger();

    EXPECT_EQ(requestsSent(), QStringList{QStringLiteral("02010203200000014D")});
    EXPECT_EQ(window->Document().Dictionary()->FindIndex(0x2000)->ParameterValue, QStringLiteral("77"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Параметр записан успешно")});
}

// Every failed request showed two identical error boxes and flashed twice: the
// operation showed one, then the progress window the same again.
TEST_F(MainWindowOperations, SilentDevice_ShowsOneErrorBoxWithTheRealProgressWindow)
{
    startWithDevice("answer-time 0\nfault * * silent\n");
    window->Transfer()->Connection->Timeout = 200;
    window->Transfer()->Connection->Attempts = 2;
    focus(nodeOf(0x2000));

    window->mnuMain_ReadCurrent->trigger();

    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Прибор не отвечает"));
    EXPECT_EQ(dialogs->flashes, 1);
    EXPECT_EQ(process.ReturnCode, rcTransferError);
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Ошибка чтения параметра"));
}

TEST_F(MainWindowOperations, PermanentReading_GoesOnWhileReadsSucceedAndIsUncheckedAtTheFirstFailure)
{
    startWithDevice("answer-time 0\nobject 01.02.03 2000.00 2A\n", {"-debug"});
    focus(nodeOf(0x2000));
    ASSERT_TRUE(window->CheckBox2->isVisible());

    window->CheckBox2->click();
    ASSERT_TRUE(window->CheckBox2->isChecked());
    ASSERT_TRUE(waitFor([&] { return device.receivedFrames().size() >= 3; }));
    EXPECT_TRUE(window->CheckBox2->isChecked());
    device.stop();

    ASSERT_TRUE(waitFor([&] { return !window->CheckBox2->isChecked(); }));
    EXPECT_EQ(process.ReturnCode, rcTransferError);
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Ошибка чтения параметра"));
    const int messages = int(messageTexts().size());
    // A fixed wait proves an absence: in three intervals of the reading, no read follows.
    waitFor([] { return false; }, 3 * PermanentReading::kIntervalMs);
    EXPECT_EQ(messageTexts().size(), messages) << "no read after the failure";
}

// A public device file that lists an object without its section would not open at all.
// It opens and shows that object; a read or write of it is refused with a box naming
// the object, before anything is sent; the file saves as before.
TEST_F(MainWindowOperations, FileListingAnObjectWithoutItsSection_OpensAndRefusesToExchangeThatObject)
{
    ASSERT_TRUE(device.start(QStringLiteral("answer-time 0\nobject 01.02.03 2000.00 2A\n")))
        << device.errorText().toStdString();
    writeDeviceFile(programFile("unlisted.dcf"), withObjectListedWithoutSection(sampleWithoutFormulas()));
    ASSERT_TRUE(start({"-open", programFile("unlisted.dcf"), "-port", device.slavePath(), "-ctrlr", "1", "-bus", "2",
                       "-node", "3"}));
    EXPECT_TRUE(dialogs->shown.empty());
    ASSERT_TRUE(nodeOf(0x2007).isValid()) << "the object is in the tree";
    const QString refusal = QStringLiteral("Объект 0x2007: в файле прибора нет его описания (ни типа объекта, "
                                           "ни типа данных), обмен с прибором невозможен");

    for (QAction *command : {window->mnuMain_ReadVisible, window->mnuMain_CompareVisible}) {
        SCOPED_TRACE(command->text().toStdString());
        dialogs->shown.clear();
        command->trigger();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, refusal);
        EXPECT_EQ(process.ReturnCode, rcDataErrors);
        EXPECT_TRUE(window->isEnabled());
    }
    EXPECT_TRUE(requestsSent().isEmpty());

    // The objects the file describes are read as usual, and the file saves.
    focus(nodeOf(0x2000));
    window->mnuMain_ReadCurrent->trigger();
    EXPECT_EQ(requestsSent(), QStringList{QStringLiteral("0101020320000001")});
    window->mnuMain_Save->trigger();
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(programFile("unlisted.dcf")));
    EXPECT_NE(saved.FindIndex(0x2007), nullptr);
}

// A formula object whose file gives no HighLimit has no sub-index to read: its read
// asked nothing, and compare said "Все параметры в файле и в приборе совпадают" for a
// formula it never read. Compare and read all are refused with a box naming it.
TEST_F(MainWindowOperations, FormulaWithoutASize_CompareAndReadAreRefusedWithABoxNamingIt)
{
    const char file[] = R"([ManufacturerObjects]
SupportedObjects=3
1=0x2000
2=0x2100
3=0x2200
[2000]
ParameterName=Задержка
ObjectType=0x7
DataType=0x0005
AccessType=rw
DefaultValue=10
[2100]
ParameterName=Формула пожара
ObjectType=0x7
DataType=0x00F0
AccessType=rw
ParameterValue=Дат[3,17].Пожар
[2200]
ParameterName=Аргументы
ObjectType=0x7
DataType=0x00A0
AccessType=rw
HighLimit=64
)";
    ASSERT_TRUE(device.start(QStringLiteral("answer-time 0\nobject 01.02.03 2000.00 0A\nargtable 01.02.03 2200 16\n")))
        << device.errorText().toStdString();
    writeDeviceFile(programFile("formula.dcf"), QString::fromUtf8(file));
    ASSERT_TRUE(start({"-open", programFile("formula.dcf"), "-port", device.slavePath(), "-ctrlr", "1", "-bus", "2",
                       "-node", "3"}));
    const QString refusal = QStringLiteral("Объект 0x2100 «Формула пожара»: в файле прибора не указан размер формулы "
                                           "(HighLimit «»), обмен с прибором невозможен");

    for (QAction *command : {window->mnuMain_CompareVisible, window->mnuMain_ReadVisible}) {
        SCOPED_TRACE(command->text().toStdString());
        dialogs->shown.clear();
        window->Document().Messages().Clear();
        command->trigger();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].text, refusal);
        EXPECT_EQ(process.ReturnCode, rcDataErrors);
        EXPECT_EQ(messageTexts().value(0), refusal) << "the check after a read follows it";
        EXPECT_FALSE(messageTexts().contains(QStringLiteral("Все параметры в файле и в приборе совпадают")));
        EXPECT_TRUE(window->isEnabled());
    }
    EXPECT_TRUE(requestsSent().isEmpty());

    // The objects the file describes are read as usual.
    focus(nodeOf(0x2000));
    window->mnuMain_ReadCurrent->trigger();
    EXPECT_EQ(requestsSent(), QStringList{QStringLiteral("0101020320000001")});
    EXPECT_EQ(process.ReturnCode, rcSuccess);
}

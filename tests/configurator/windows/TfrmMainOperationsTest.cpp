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

    /// Starts the device, then the window with this device file on its port.
    void startWithDeviceFile(const QString &scenario, const QString &fileName, const QString &fileText)
    {
        ASSERT_TRUE(device.start(scenario)) << device.errorText().toStdString();
        writeDeviceFile(programFile(fileName), fileText);
        ASSERT_TRUE(start({"-open", programFile(fileName), "-port", device.slavePath(), "-ctrlr", "1", "-bus", "2",
                           "-node", "3"}));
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
    ASSERT_NO_FATAL_FAILURE(startWithDeviceFile(QStringLiteral("answer-time 0\nobject 01.02.03 2000.00 2A\n"),
                                                QStringLiteral("unlisted.dcf"),
                                                withObjectListedWithoutSection(sampleWithoutFormulas())));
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
    ASSERT_NO_FATAL_FAILURE(startWithDeviceFile(
        QStringLiteral("answer-time 0\nobject 01.02.03 2000.00 0A\nargtable 01.02.03 2200 16\n"),
        QStringLiteral("formula.dcf"), QString::fromUtf8(file)));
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

// A formula sub-index whose length field was hit on the line was refused, yet the
// formula's later sub-indices were still taken: the tree showed the tokens around the
// gap as the formula, valid, and saving put that text into the file.
TEST_F(MainWindowOperations, ReadAllWithAFormulaReplyDamaged_SavesThatFormulasPreviousText)
{
    const char file[] = R"([ManufacturerObjects]
SupportedObjects=3
1=0x2101
2=0x2102
3=0x2200
[2101]
ParameterName=Формула 2
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=32
ParameterValue=Пульт.ДЫМ
[2102]
ParameterName=Формула 3
ObjectType=0x7
DataType=0x00F0
AccessType=rw
HighLimit=32
ParameterValue=Дат[3,17].Пожар
[2200]
ParameterName=Аргументы
ObjectType=0x7
DataType=0x00A0
AccessType=rw
HighLimit=64
)";
    // Formula 2 is "A или B или C" on the device; its sub-index 2 comes with the
    // length field 02 over its 4 bytes.
    ASSERT_NO_FATAL_FAILURE(startWithDeviceFile(QStringLiteral("answer-time 0\n"
                                                               "argtable 01.02.03 2200 16 03113001 03123002 01000004\n"
                                                               "formula 01.02.03 2101 8 0100 0101 007C 0102 007C FFFF\n"
                                                               "formula 01.02.03 2102 8 0102 007E FFFF\n"
                                                               "fault 01010203210102 1 length-field 02\n"),
                                                QStringLiteral("formulas.dcf"), QString::fromUtf8(file)));
    window->Document().Messages().Clear();

    window->mnuMain_ReadVisible->trigger();

    EXPECT_TRUE(requestsSent().contains(QStringLiteral("0101020321010304"))) << "the reception went on to its end";
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Нарушение целостности формулы при передаче")});
    EXPECT_EQ(process.ReturnCode, rcDecodeError);
    EXPECT_EQ(nodeOf(0x2101).siblingAtColumn(1).data().toString(), QStringLiteral("Пульт.ДЫМ"));
    EXPECT_EQ(window->Document().Tree().nodeData(nodeOf(0x2101))->State, NodeState::Valid);
    // The kept text was compiled again over the device's table: its one operand.
    const TDictionary &read = *window->Document().Dictionary();
    const TIndex &kept = *read.FindIndex(0x2101);
    ASSERT_EQ(kept.Tokens.size(), 2);
    EXPECT_EQ(read.ArgTable.GetArgument(kept.Tokens[0] - 0x100).Text, QStringLiteral("01000004"));
    EXPECT_TRUE(window->Document().Modified());

    window->mnuMain_Save->trigger();

    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(programFile("formulas.dcf")));
    EXPECT_EQ(saved.FindIndex(0x2101)->ParameterValue, QStringLiteral("Пульт.ДЫМ"));
    EXPECT_EQ(saved.FindIndex(0x2102)->ParameterValue, QStringLiteral("не Пульт.ДЫМ"));
}

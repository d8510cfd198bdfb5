/*
 * Tests DeviceDocument over a sample device file: loading builds the tree, logs and checks values;
 * a failed load keeps what was open; wrong values are marked and logged; saving refuses wrong
 * data, logs by mode and decides where a file is written. Each test sets the executable folder and
 * the current folder to two fresh temporary folders, so the place where a relative name lands can
 * be told apart. Dialog boxes go to a recorder, and the return code lands in the shared
 * TProcessCtrl.
 */
#include "configurator/DeviceDocument.h"

#include "configurator/TProcessCtrl.h"
#include "configurator/ValueCheck.h"
#include "platform/Paths.h"

#include "DeviceFileSample.h"
#include "support/RecordingDialogs.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tunexa;

namespace {

// A document over a throw-away program folder and a current folder apart from it;
// boxes are recorded, not shown.
class DeviceDocumentTest : public testing::Test
{
protected:
    // The program and current folders are kept apart so a test can see which one a relative name
    // resolved to.
    void SetUp() override
    {
        ASSERT_TRUE(m_program.isValid() && m_current.isValid());
        Paths::setExecutableFolder(m_program.path());
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_current.path());
    }
    // Restores the current folder and clears the executable folder, so later tests see neither
    // temporary folder.
    void TearDown() override
    {
        QDir::setCurrent(m_previousFolder);
        Paths::setExecutableFolder(QString());
    }

    QString programFile(const QString &name) const { return m_program.filePath(name); }
    QString currentFile(const QString &name) const { return m_current.filePath(name); }
    QString currentFolder() const { return m_current.path(); }

    // Maps an object index to its tree node through the dictionary element that the tree holds.
    QModelIndex nodeOf(quint16 index) { return document.Tree().FindNodeOfElement(document.Dictionary()->FindIndex(index)); }
    // Collects the Text of every logged message in log order.
    QStringList messageTexts()
    {
        QStringList texts;
        for (int i = 0; i < document.Messages().Count(); ++i)
            texts.append(document.Messages().MessageAt(i)->Text);
        return texts;
    }
    // An ASSERT that fails here ends only this helper; the calling test goes on.
    void loadSample()
    {
        writeDeviceFile(currentFile("node.dcf"));
        ASSERT_TRUE(document.LoadFile(currentFile("node.dcf")));
    }

    // Declared before document, which is constructed with it. Members initialise in declaration
    // order, so moving it below would hand document an object not yet built.
    TProcessCtrl process;
    DeviceDocument document{process};
    RecordingDialogs boxes;

private:
    QTemporaryDir m_program;
    QTemporaryDir m_current;
    QString m_previousFolder;
};

} // namespace

TEST_F(DeviceDocumentTest, Load_BuildsTheTreeLogsAndChecks)
{
    QSignalSpy rebuilt(&document, &DeviceDocument::treeRebuilt);
    // Set before the load, so the test shows that the load clears it.
    document.SetModified(true);
    loadSample();

    EXPECT_EQ(document.FileName, currentFile("node.dcf"));
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(document.Tree().objectNodes().size(), 6);
    EXPECT_EQ(messageTexts(), QStringList{"Открытие файла"});
    EXPECT_EQ(document.Messages().MessageAt(0)->ObjectText, currentFile("node.dcf"));
    EXPECT_EQ(document.Tree().nodeData(nodeOf(0x2000))->State, NodeState::Valid) << "every value was checked";
    // 0x2001 is an array; its subs hold the values, so its own node keeps NodeState::None.
    EXPECT_EQ(document.Tree().nodeData(nodeOf(0x2001))->State, NodeState::None) << "an array has no value";
}

TEST_F(DeviceDocumentTest, LoadInDialogMode_LogsNothing)
{
    process.DialogMode = true;
    loadSample();
    EXPECT_EQ(document.Messages().Count(), 0);
}

TEST_F(DeviceDocumentTest, FailedLoad_KeepsTheOpenFileItsTreeAndItsState)
{
    loadSample();
    document.SetModified(true);
    // The node and its element are taken before the failed load, so identity, not just equal
    // content, can be compared after it.
    const QModelIndex delay = nodeOf(0x2000);
    TElement *delayElement = document.Tree().element(delay);
    // Only one ObjectType becomes non-numeric, so the error text names object 2004.
    writeDeviceFile(currentFile("broken.dcf"), QString(kDeviceFileSample).replace("ObjectType=0x9", "ObjectType=nine"));

    const Result<void> loaded = document.LoadFile(currentFile("broken.dcf"));

    EXPECT_FALSE(loaded);
    EXPECT_TRUE(loaded.errorText().contains("[2004] ObjectType")) << loaded.errorText().toStdString();
    EXPECT_EQ(document.FileName, currentFile("node.dcf"));
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(document.Tree().element(delay), delayElement) << "the tree still shows the live objects";
    EXPECT_EQ(document.Dictionary()->FindIndex(0x2000), delayElement);
    EXPECT_FALSE(document.Loading);

    // A later save writes the old file, never the broken one.
    ASSERT_TRUE(document.Save());
    // Reading the file back still finds 2004, showing that the save wrote the earlier file's
    // objects.
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(currentFile("node.dcf")));
    EXPECT_NE(saved.FindIndex(0x2004), nullptr);
}

TEST_F(DeviceDocumentTest, FileBesideTheProgram_IsSavedWhereItWasRead)
{
    writeDeviceFile(programFile("node.dcf"));
    // The relative name is absent from the current folder, so it resolves to the copy beside the
    // program, and FileName keeps that full path.
    ASSERT_TRUE(document.LoadFile("node.dcf"));
    EXPECT_EQ(document.FileName, programFile("node.dcf"));

    document.Dictionary()->FindIndex(0x2000)->ParameterValue = "77";
    ASSERT_TRUE(document.Save());
    EXPECT_FALSE(QFile::exists(currentFile("node.dcf"))) << "nothing appears in the current folder";
    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(programFile("node.dcf")));
    EXPECT_EQ(saved.FindIndex(0x2000)->ParameterValue, "77");
}

TEST_F(DeviceDocumentTest, WrongValue_IsMarkedAndLoggedWithItsNode)
{
    loadSample();
    document.Messages().Clear();
    // 300 is past the byte range that 0x2000 accepts; abc is no number for sub 2 of 0x2001.
    document.Dictionary()->FindIndex(0x2000)->ParameterValue = "300";
    TSub *threshold = document.Dictionary()->FindIndex(0x2001)->GetSub(2);
    threshold->ParameterValue = "abc";

    EXPECT_FALSE(document.CheckAll());

    const QModelIndex delay = nodeOf(0x2000);
    const QModelIndex thresholdNode = document.Tree().FindNodeOfElement(threshold);
    EXPECT_EQ(document.Tree().nodeData(delay)->State, NodeState::Invalid);
    EXPECT_EQ(document.Tree().nodeData(thresholdNode)->State, NodeState::Invalid);
    ASSERT_EQ(document.Messages().Count(), 2) << "one message per wrong value";
    const TEditorMsg *first = document.Messages().MessageAt(0);
    EXPECT_EQ(first->Kind, quint8(MessageKind::Error));
    EXPECT_EQ(first->Text, ValueCheck::kWrongValue);
    EXPECT_EQ(first->ObjectText, "Задержка:вход 1");
    EXPECT_EQ(first->Node, document.Tree().nodeId(delay));
    // A sub's ObjectText puts its parent's name first, followed by a backslash and the sub's name.
    EXPECT_EQ(document.Messages().MessageAt(1)->ObjectText, "Пороги: \\ Порог 2");
    EXPECT_FALSE(document.EditPending);

    // $FF is 255, the top of the byte, and 0x3E8 is 1000; both are read as integers.
    document.Dictionary()->FindIndex(0x2000)->ParameterValue = "$FF";
    threshold->ParameterValue = "0x3E8";
    EXPECT_TRUE(document.CheckAll());
    EXPECT_EQ(document.Tree().nodeData(delay)->State, NodeState::Valid) << "the mark stays red until a check passes";
}

TEST_F(DeviceDocumentTest, ValueCheck_OnlyIntegersOfAnEditInProgress)
{
    struct Row
    {
        quint16 index;
        const char *value;
        bool editPending;
        bool valid;
    };
    // 0x2000 takes 0..255 in decimal or in 0x or $ hex. 0x2006 takes signed 16-bit values, so
    // -32768 passes and -32769 fails. 0x2003 is not held to an integer, and with no edit pending
    // 300 passes unchecked.
    const Row rows[] = {
        {0x2000, "255", true, true},     {0x2000, "256", true, false},  {0x2000, "-1", true, false},
        {0x2000, "0xFF", true, true},    {0x2000, "$100", true, false}, {0x2000, "12a", true, false},
        {0x2000, "", true, false},       {0x2000, "300", false, true},  {0x2006, "-32768", true, true},
        {0x2006, "-32769", true, false}, {0x2003, "не число", true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.index << " " << row.value);
        TDictionary dictionary;
        // A fresh dictionary for each row keeps one row's value from reaching the next.
        readSample(dictionary);
        TIndex *object = dictionary.FindIndex(row.index);
        object->ParameterValue = QString::fromUtf8(row.value);
        EXPECT_EQ(ValueCheck::isValueValid(*object, row.editPending), row.valid);
    }
}

TEST_F(DeviceDocumentTest, SaveWithAWrongValue_WritesNothingAndSetsCode2)
{
    loadSample();
    // The bytes from before the save, kept to show that the refused save wrote nothing.
    const QByteArray before = [&] {
        QFile file(currentFile("node.dcf"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    document.Dictionary()->FindIndex(0x2000)->ParameterValue = "300";
    document.SetModified(true);

    EXPECT_FALSE(document.Save());

    EXPECT_FALSE(document.SaveSucceeded());
    EXPECT_EQ(process.ReturnCode, rcDataErrors);
    // Outside a batch run, the refusal shows exactly one box with this text.
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].text, "Данные содержат ошибки");
    EXPECT_TRUE(document.Modified());
    QFile file(currentFile("node.dcf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(DeviceDocumentTest, SaveWithAWrongValueInBatch_ShowsNoBox)
{
    loadSample();
    // In batch write mode the refusal and its code stay the same, but no box appears.
    process.Mode = kBatchWriteMode;
    document.Dictionary()->FindIndex(0x2000)->ParameterValue = "300";
    EXPECT_FALSE(document.Save());
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(process.ReturnCode, rcDataErrors);
}

TEST_F(DeviceDocumentTest, Save_LogsByModeAndClearsModified)
{
    loadSample();
    document.SetModified(true);
    ASSERT_TRUE(document.Save());
    EXPECT_FALSE(document.Modified());
    EXPECT_TRUE(document.SaveSucceeded());
    EXPECT_EQ(document.Messages().MessageAt(document.Messages().Count() - 1)->Text, "Сохранение файла");

    // In dialog mode the log reads Сохранение данных, with a dash where the file name would be.
    process.DialogMode = true;
    ASSERT_TRUE(document.Save());
    const TEditorMsg *last = document.Messages().MessageAt(document.Messages().Count() - 1);
    EXPECT_EQ(last->Text, "Сохранение данных");
    EXPECT_EQ(last->ObjectText, "-");
}

TEST_F(DeviceDocumentTest, SaveAs_WritesTheChosenFileOrFailsWhenCancelled)
{
    loadSample();
    // The chooser returns nullopt for a cancelled choice; SaveAs then fails and keeps the current
    // file name.
    EXPECT_FALSE(document.SaveAs([] { return std::optional<QString>(); }));
    EXPECT_FALSE(document.SaveSucceeded());
    EXPECT_EQ(document.FileName, currentFile("node.dcf"));

    const QString other = currentFile("copy.dcf");
    // A chosen path becomes the file name, and the last log message names it.
    ASSERT_TRUE(document.SaveAs([&] { return std::optional<QString>(other); }));
    EXPECT_EQ(document.FileName, other);
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(document.Messages().MessageAt(document.Messages().Count() - 1)->ObjectText, other);
}

TEST_F(DeviceDocumentTest, FileThatCannotBeWritten_FailsTheSaveSoNothingIsLost)
{
    loadSample();
    document.SetModified(true);
    // A folder that does not exist makes the write fail.
    const QString nowhere = currentFile("no such folder/node.dcf");
    EXPECT_FALSE(document.SaveAs([&] { return std::optional<QString>(nowhere); }));
    EXPECT_FALSE(document.SaveSucceeded()) << "a close that asked for the save must not go on";
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(document.FileName, currentFile("node.dcf"));
    ASSERT_EQ(boxes->shown.size(), 1u) << "the error is shown";

    // In batch read mode the same failure adds no box, so the count stays at one.
    process.Mode = kBatchReadMode;
    EXPECT_FALSE(document.SaveAs([&] { return std::optional<QString>(nowhere); }));
    EXPECT_EQ(boxes->shown.size(), 1u) << "but not in a batch run";
}

/*
 * Sets up and drives the configurator's main window over a temporary program folder. SetUp points
 * the executable folder at that folder, copies the argument database there as ArgDef.mdb and
 * builds the window over the fixture's process. start parses a command line and hands it to
 * FormCreate. startWithSample and unpackTemplates put files into the folder first, and the node
 * and message helpers read the window's document. TearDown destroys the window, then resets the
 * application name and the executable folder, so the next test starts from the same state.
 */
#include "MainWindowFixture.h"
#include "configurator/DeviceFileSample.h"

#include "configurator/DeviceDocument.h"
#include "platform/Paths.h"
#include "platform/zip/ZipExtractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QTreeView>

void MainWindowFixture::SetUp()
{
    ASSERT_TRUE(m_program.isValid());
    Paths::setExecutableFolder(m_program.path());
    // QFile::copy does not overwrite an existing file, so the copy relies on each test getting a
    // fresh temporary folder.
    ASSERT_TRUE(QFile::copy(m_dataBase.path(), programFile("ArgDef.mdb")));
    window = std::make_unique<tunexa::TfrmMain>(process);
}

void MainWindowFixture::TearDown()
{
    window.reset();
    // -caption renames the application; the next test starts as the program does.
    QCoreApplication::setApplicationName(QStringLiteral("tests_configurator_windows"));
    Paths::setExecutableFolder(QString());
}

bool MainWindowFixture::start(const QStringList &arguments)
{
    const tunexa::CommandLine line = tunexa::CommandLine::parse(
        arguments, [](const QString &path) { return !Paths::fileHereOrBesideProgram(path).isEmpty(); });
    return window->FormCreate(line);
}

void MainWindowFixture::startWithSample(const QStringList &extraArguments)
{
    writeDeviceFile(programFile("sample.dcf"));
    ASSERT_TRUE(start(QStringList{"-open", programFile("sample.dcf")} + extraArguments));
}

QString MainWindowFixture::unpackTemplates()
{
    // The archive holds the folder Templates/ itself.
    const auto unpacked =
        ZipExtractor().extractAll(QStringLiteral(BUILT_PROGRAM_DIR "/templates.zip"), m_program.path());
    EXPECT_TRUE(unpacked.ok()) << qPrintable(unpacked.errorText());
    return programFile("Templates/");
}

QString MainWindowFixture::programFile(const QString &name) const
{
    return m_program.filePath(name);
}

QModelIndex MainWindowFixture::nodeOf(quint16 index) const
{
    tunexa::DeviceDocument &document = window->Document();
    // The object that FindIndex returns is passed straight on, so the index must exist in the
    // opened document's dictionary.
    return document.Tree().FindNodeOfElement(document.Dictionary()->FindIndex(index));
}

QModelIndex MainWindowFixture::subNodeOf(quint16 index, int position) const
{
    tunexa::DeviceDocument &document = window->Document();
    return document.Tree().FindNodeOfElement(document.Dictionary()->FindIndex(index)->GetSub(position));
}

void MainWindowFixture::focus(const QModelIndex &node)
{
    window->vtvDictionary->setCurrentIndex(node);
}

QStringList MainWindowFixture::messageTexts() const
{
    QStringList texts;
    const tunexa::TMsgsList &log = window->Document().Messages();
    for (int i = 0; i < log.Count(); ++i)
        texts.append(log.MessageAt(i)->Text);
    return texts;
}

/*
 * Points the executable folder at a fresh temporary folder holding copies of the two built files,
 * then installs the recording dialogs. TearDown drops the dialogs before it clears the executable
 * folder.
 */
#include "DesignerFolder.h"

#include <QFile>

void DesignerFolder::SetUp()
{
    ASSERT_TRUE(m_programFolder.isValid());
    Paths::setExecutableFolder(m_programFolder.path());
    for (const char *name : {"templates.zip", "AddStIcons.icl"})
        ASSERT_TRUE(QFile::copy(builtProgramFolder() + QLatin1String(name), programFolder() + QLatin1String(name)))
            << name << " was not built";
    m_dialogs.emplace();
}

void DesignerFolder::TearDown()
{
    m_dialogs.reset();
    Paths::setExecutableFolder(QString());
}

QStringList DesignerFolder::shownTexts() const
{
    QStringList texts;
    for (const RecordingDialogService::Shown &shown : (*m_dialogs)->shown)
        texts << shown.text;
    return texts;
}

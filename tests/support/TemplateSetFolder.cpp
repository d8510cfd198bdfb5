/*
 * Points Paths at a temporary folder, installs a clock that advances m_now by one millisecond per
 * call, and copies the top-level files of TEMPLATE_SET_DIR into Templates/. The destructor resets
 * the clock, then the folder.
 */
#include "support/TemplateSetFolder.h"

#include "model/FileHelpers.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>

TemplateSetFolder::TemplateSetFolder()
{
    Paths::setExecutableFolder(m_dir.path());
    setTimeStampClock({[this] { return m_now = m_now.addMSecs(1); }, [] {}});
    const QString templates = Paths::workingFolder() + QStringLiteral("Templates/");
    QDir().mkpath(templates);
    const QDir source(QStringLiteral(TEMPLATE_SET_DIR));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), templates + name);
}

TemplateSetFolder::~TemplateSetFolder()
{
    resetTimeStampClock();
    Paths::setExecutableFolder({});
}

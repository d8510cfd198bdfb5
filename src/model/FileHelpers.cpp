/*
 * File and folder helpers built around time-stamp names. One shared clock, which tests can
 * replace, supplies the current time and a wait. MakeTimeStampName waits and then formats the
 * time. Every creator that needs a new name loops up to kMaxNameAttempts times, asking for a fresh
 * stamp while the name it got is taken.
 */
#include "model/FileHelpers.h"

#include "platform/FolderTree.h"
#include "platform/JpegDecoder.h"
#include "platform/Paths.h"
#include "platform/PictureLimits.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

TimeStampClock defaultClock()
{
    return {[] { return QDateTime::currentDateTime(); }, [] { QThread::msleep(10); }};
}

// A function-local static, built on first use and shared by every caller; setTimeStampClock and
// resetTimeStampClock overwrite it in place.
TimeStampClock &stampClock()
{
    static TimeStampClock current = defaultClock();
    return current;
}

} // namespace

void setTimeStampClock(TimeStampClock newClock)
{
    stampClock() = std::move(newClock);
}

void waitTimeStampTick()
{
    stampClock().wait();
}

void resetTimeStampClock()
{
    stampClock() = defaultClock();
}

bool DeleteDirectoryTree(const QString &directory)
{
    // Folder by folder: a tree nested deeper than one path can reach still goes.
    return FolderTree::remove(directory);
}

bool EnsureDirectory(const QString &directory)
{
    if (Paths::directoryExists(directory))
        return true;
    return QDir().mkdir(directory);
}

QString MakeTimeStampName()
{
    // Waiting first keeps two calls in a row at least one tick apart. The parts are joined without
    // padding, so texts can still collide: 1:23 and 12:03 both give "123".
    stampClock().wait();
    const QDateTime now = stampClock().now();
    const QDate d = now.date();
    const QTime t = now.time();
    QString name;
    for (int part : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec()})
        name += QString::number(part);
    return name;
}

bool LoadPictureFile(const QString &fileName, QImage &bitmap)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    const bool jpeg = extension == u"jpg" || extension == u"jpeg";
    const bool bmp = extension == u"bmp";
    const bool metafile = extension == u"emf" || extension == u"wmf";
    if (!jpeg && !bmp && !metafile)
        return false;
    QImage loaded;
    if (jpeg) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly)) {
            auto decoded = JpegDecoder::decode(file.readAll());
            if (decoded)
                loaded = decoded.value();
        }
    } else if (bmp) {
        QImageReader reader(fileName, "BMP");
        // Only the header is read here, so a picture too large for PictureLimits is refused before
        // its pixels are decoded and stored.
        const QSize declared = reader.size();
        if (PictureLimits::fits(declared.width(), declared.height()))
            reader.read(&loaded);
    }
    // Windows metafiles: no library on this platform draws them, so they do not load.
    bitmap = loaded;
    return !loaded.isNull();
}

QString CreateSystemDirectory()
{
    const QString folder = Paths::workingFolder();
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const QString name = QStringLiteral("System_") + MakeTimeStampName();
        const QByteArray path = QFile::encodeName(folder + name);
        // Uses ::mkdir rather than QDir so that errno can tell a taken name (EEXIST, tried again
        // with a new stamp) from any other failure, which throws at once.
        if (::mkdir(path.constData(), 0755) == 0)
            return name + u'\\';
        if (errno != EEXIST)
            throw SystemError(QStringLiteral("Невозможно создать папку %1: %2")
                                  .arg(folder + name, QString::fromLocal8Bit(std::strerror(errno))));
    }
    throw SystemError(QStringLiteral("Невозможно создать папку контроллера в %1").arg(folder));
}

QString copyUnderTimeStampName(const QString &source, const QString &folder)
{
    if (source.isEmpty() || !Paths::fileExists(source))
        return {};
    // The extension comes from the last dot of the file name, as written: "plan.v2.JPG" keeps
    // ".JPG", and a name without a dot gets none.
    const QString name = Paths::fileNamePart(source);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        const QString copy = MakeTimeStampName() + extension;
        const QString target = folder + copy;
        if (Paths::copyFileNoOverwrite(source, target)) {
            Paths::clearAttributes(target);
            return copy;
        }
        // A failed copy with no file at the target was not a name collision, so trying a new name
        // would not help.
        if (!Paths::fileExists(target))
            break;
    }
    return {};
}

void removePlainFile(const QString &folder, const QString &name)
{
    if (!Paths::isPlainFileName(name))
        return;
    const QString path = folder + name;
    if (!QFileInfo::exists(path))
        return;
    Paths::clearAttributes(path);
    QFile::remove(path);
}

#pragma once
// The file and directory helpers of the model: deleting a tree, making sure a
// folder exists, time-stamp names for every file and folder the designer creates
// in the working folder, loading plan pictures, and new controller folders.

#include <QDateTime>
#include <QImage>
#include <QString>

#include <functional>

/// Deletes the folder with everything in it, hidden and read-only entries included;
/// false when it does not exist. What cannot be deleted is passed over.
bool DeleteDirectoryTree(const QString &directory);

/// True when the folder exists or could be created (one level only).
bool EnsureDirectory(const QString &directory);

/// Year, month, day, hour, minute, second and millisecond of the local time, in
/// decimal without leading zeros or separators, after a 10 ms wait: 5 March 2008
/// 09:07:03.045 gives "20083597345". Different instants can give the same text, so
/// every creator retries while the name is taken.
QString MakeTimeStampName();

/// Loads a picture by its extension (any letter case): .jpg/.jpeg through libjpeg,
/// .bmp as a bitmap, .emf/.wmf as a metafile. Another extension gives false and
/// leaves the picture untouched; a failed load gives false and an empty picture. A
/// picture larger than PictureLimits allow fails from its header, and a JPEG cut
/// short fails too.
bool LoadPictureFile(const QString &fileName, QImage &bitmap);

/// Creates a new controller folder "System_<stamp>" in the working folder and returns
/// its name as stored in project files, "System_<stamp>\". A taken name is retried a
/// bounded number of times; throws SystemError when no folder can be created.
QString CreateSystemDirectory();

/// Copies a file into a folder of the working folder under a new time-stamp name with
/// the source's extension as written, and returns that name; empty when the source is
/// missing or the copy fails. Only a name already taken is tried again, a bounded
/// number of times; nothing is ever overwritten.
QString copyUnderTimeStampName(const QString &source, const QString &folder);

/// Deletes `name` in `folder` when it is a plain file name; a name that leads
/// elsewhere is left alone.
void removePlainFile(const QString &folder, const QString &name);

/// The clock and the 10 ms wait behind MakeTimeStampName; tests set their own so
/// they neither sleep nor miss collisions.
struct TimeStampClock
{
    std::function<QDateTime()> now;
    std::function<void()> wait;
};
void setTimeStampClock(TimeStampClock clock);
/// The 10 ms wait alone, for creators that wait on top of MakeTimeStampName.
void waitTimeStampTick();
void resetTimeStampClock();

/// How many times a creator tries new time-stamp names before it gives up.
inline constexpr int kMaxNameAttempts = 100;

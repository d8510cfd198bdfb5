#include "platform/zip/ZipWriter.h"

#include "platform/Cp1251Codec.h"
#include "platform/Progress.h"
#include "platform/zip/ZipErrorText.h"

#include <QDir>
#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

struct TreeEntry
{
    QByteArray name;       ///< relative, "/"-separated, folders with a trailing "/"
    QByteArray localPath;  ///< for files: the path to read
    bool isFolder;
};

// Lists the tree below `folder` in name order, folders before their content.
Result<void> listTree(const QByteArray &folder, const QByteArray &prefix, std::vector<TreeEntry> &entries)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return Result<void>::failure(QString::fromLocal8Bit(std::strerror(errno)), QFile::decodeName(folder));
    std::vector<QByteArray> names;
    while (dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());

    for (const QByteArray &name : names) {
        const QByteArray path = folder + '/' + name;
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            return Result<void>::failure(QString::fromLocal8Bit(std::strerror(errno)), QFile::decodeName(path));
        if (S_ISDIR(info.st_mode)) {
            entries.push_back({prefix + name + '/', {}, true});
            Result<void> inner = listTree(path, prefix + name + '/', entries);
            if (!inner)
                return inner;
        } else if (S_ISREG(info.st_mode)) {
            entries.push_back({prefix + name, path, false});
        } else {
            return Result<void>::failure(QStringLiteral("ссылки и особые файлы не упаковываются"),
                                         QFile::decodeName(path));
        }
    }
    return Result<void>::success();
}

struct ProgressState
{
    Progress *progress;
    int lastPercent = -1;
};

void onProgress(zip_t *, double fraction, void *data)
{
    auto *state = static_cast<ProgressState *>(data);
    const int percent = std::clamp(int(fraction * 100), 0, 100);
    if (percent == state->lastPercent || !state->progress || state->progress->isCanceled())
        return;
    state->lastPercent = percent;
    state->progress->setPosition(percent);
}

int onCancel(zip_t *, void *data)
{
    const Progress *progress = static_cast<ProgressState *>(data)->progress;
    return progress && progress->isCanceled() ? 1 : 0;
}

} // namespace

Result<int> ZipWriter::packFolder(const QString &folder, const QString &archivePath)
{
    if (!m_password.isEmpty() && !Cp1251Codec::canEncode(m_password))
        return Result<int>::failure(QStringLiteral("пароль содержит знаки вне кодировки Windows-1251"));
    const QByteArray password = Cp1251Codec::encode(m_password);

    QByteArray root = QFile::encodeName(QDir::cleanPath(folder));
    std::vector<TreeEntry> entries;
    Result<void> listed = listTree(root, {}, entries);
    if (!listed)
        return listed.error();
    if (entries.empty())
        return Result<int>::failure(QStringLiteral("нечего упаковывать: папка пуста"), folder);

    // libzip writes a temporary file beside the archive and renames it at the end;
    // until then an existing archive stays untouched.
    int errorCode = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive)
        return Result<int>::failure(zipErrorText(errorCode), archivePath);
    auto fail = [&](const QString &where) {
        Result<int> failure = Result<int>::failure(zipErrorText(zip_get_error(archive)), where);
        zip_discard(archive);
        return failure;
    };

    for (const TreeEntry &entry : entries) {
        if (entry.isFolder) {
            if (zip_dir_add(archive, entry.name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return fail(QString::fromUtf8(entry.name));
            continue;
        }
        zip_source_t *source = zip_source_file(archive, entry.localPath.constData(), 0, -1);
        if (!source)
            return fail(QFile::decodeName(entry.localPath));
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return fail(QString::fromUtf8(entry.name));
        }
        if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0)
            return fail(QString::fromUtf8(entry.name));
        if (!password.isEmpty()
            && zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password.constData()) != 0)
            return fail(QString::fromUtf8(entry.name));
    }

    ProgressState progress{m_progress};
    zip_register_progress_callback_with_state(archive, 0.0, onProgress, nullptr, &progress);
    zip_register_cancel_callback_with_state(archive, onCancel, nullptr, &progress);
    if (zip_close(archive) != 0)
        return fail(archivePath);
    return int(entries.size());
}

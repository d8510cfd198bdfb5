/*
 * Test helpers for zip archives. They cover file reading and writing, a sorted snapshot of a tree
 * for comparing results, a path beyond PATH_MAX built through directory descriptors, two
 * fork-based runners (one kills its child part-way through the work, one runs an outside program),
 * and two libzip archive makers. makeZerosArchive hands libzip data that is already deflated
 * through a callback source, so a huge entry takes little time. A failed gtest ASSERT inside these
 * helpers returns from the helper only, and the calling test goes on.
 */
#include "support/ZipTestTools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZipTestTools {

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Parent folders were created just before, so a nested path can be opened.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

std::map<QString, QByteArray> treeContents(const QString &folder)
{
    std::map<QString, QByteArray> tree;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(path);
        // The link test comes before isDir, so a link to a folder is recorded as a link. The
        // iterator does not descend into linked folders because FollowSymlinks is not given.
        if (info.isSymLink())
            tree[relative + QStringLiteral(" -> link")] = {};
        else if (info.isDir())
            tree[relative + u'/'] = {};
        else
            tree[relative] = readFile(path);
    }
    return tree;
}

quint64 bytesBelow(const QString &folder)
{
    quint64 total = 0;
    // A folder that does not exist yields no entries, and so 0.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += quint64(it.fileInfo().size());
    }
    return total;
}

namespace {

constexpr int kDeepLevels = 45; // 45 x 101 bytes > PATH_MAX
const std::string kDeepFolder(100, 'a');

} // namespace

// Each level adds 101 characters, so the path is 45 × 101 + 1 = 4546 characters long.
std::string pathBeyondTheLimit()
{
    std::string path;
    for (int level = 0; level < kDeepLevels; ++level)
        path += kDeepFolder + '/';
    return path + 'x';
}

void makeTreeBeyondThePathLimit(const QString &folder)
{
    int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << folder.toStdString();
    // Each folder is made and opened relative to its parent's descriptor, so no call ever receives
    // more than one name, and none is refused as too long.
    for (int level = 0; level < kDeepLevels; ++level) {
        ASSERT_EQ(::mkdirat(fd, kDeepFolder.c_str(), 0755), 0);
        const int next = ::openat(fd, kDeepFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    const int file = ::openat(fd, "x", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ::close(fd);
    ASSERT_GE(file, 0);
    ::close(file);
}

bool killedHalfWay(int percent, const std::function<void(const std::function<void(int)> &report)> &work)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // In the child, the first report at or above percent kills it. With percent 50, reports of
        // 10 and 40 pass and 55 ends it.
        work([percent](int done) {
            if (done >= percent)
                ::kill(::getpid(), SIGKILL);
        });
        ::_exit(0);
    }
    // When the work finishes below percent, the child leaves with _exit(0), which runs none of the
    // inherited exit handlers, and the result is false.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int runTool(const QString &folder, const std::vector<std::string> &arguments)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // 127 marks a child that could not start the program, both here and after a failed execvp.
        // A tool that itself exits with 127 looks the same.
        if (::chdir(QFile::encodeName(folder).constData()) != 0)
            ::_exit(127);
        // Standard input, output and error all go to /dev/null. LC_ALL fixes the program's locale,
        // so its behaviour does not depend on the machine.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::setenv("LC_ALL", "C.UTF-8", 1);
        // execvp searches PATH for argv[0], so arguments must contain at least the program name.
        std::vector<char *> argv;
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A child ended by a signal did not exit, so it also gives -1.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void makeArchive(const QString &path, const std::vector<RawEntry> &entries, const std::string &password)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry &entry : entries) {
        // libzip copies the buffer only when it writes; the entries outlive zip_close.
        zip_source_t *source = zip_source_buffer(archive, entry.content.constData(), zip_uint64_t(entry.content.size()), 0);
        // ZIP_FL_ENC_RAW writes the name's bytes unchanged.
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.name;
        if (entry.stored)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        // The mode goes into the upper 16 bits of the external attributes, with Unix as the host
        // system.
        if (entry.unixMode)
            zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(entry.unixMode) << 16);
        if (!password.empty())
            zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password.c_str());
    }
    // zip_close writes the archive and reads the entry buffers only at that point.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

namespace {

// Raw deflate data of `count` zero bytes, closed as a stream with Z_FINISH or left
// open after a full flush, which ends it on a byte and forgets the history: the
// data of one flushed mebibyte may then be repeated as often as wanted.
QByteArray deflatedZeros(uInt count, int flush)
{
    const QByteArray zeros(int(count), '\0');
    z_stream stream = {};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // Best compression and memory level 9. The margin on deflateBound lets a single deflate call
    // use up all the input, which the EXPECT below checks.
    QByteArray out(int(deflateBound(&stream, count)) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    stream.avail_in = count;
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_NE(deflate(&stream, flush), Z_STREAM_ERROR);
    EXPECT_EQ(stream.avail_in, 0u);
    out.truncate(out.size() - int(stream.avail_out));
    deflateEnd(&stream);
    return out;
}

// Deflated data that libzip stores as it is, with the sizes and CRC given.
struct DeflatedSource
{
    QByteArray data;
    qsizetype position = 0;
    zip_stat_t stat;

    static zip_int64_t callback(void *user, void *buffer, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto *source = static_cast<DeflatedSource *>(user);
        switch (command) {
        // Rewinding on OPEN lets libzip read the data more than once.
        case ZIP_SOURCE_OPEN:
            source->position = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Copies at most length bytes from the current position. At the end it returns 0,
            // which ends reading.
            const qsizetype count = std::min<qsizetype>(qsizetype(length), source->data.size() - source->position);
            std::memcpy(buffer, source->data.constData() + source->position, size_t(count));
            source->position += count;
            return count;
        }
        // The prepared stat gives a deflate method and a compressed size, so libzip writes the
        // data as already compressed.
        case ZIP_SOURCE_STAT:
            *static_cast<zip_stat_t *>(buffer) = source->stat;
            return sizeof(zip_stat_t);
        // Lists the commands answered here; any other command gets -1.
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_ERROR:
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            return -1;
        }
    }
};

} // namespace

void makeZerosArchive(const QString &path, const std::string &name, quint64 size, std::optional<quint64> declaredSize)
{
    constexpr uInt kMiB = 1u << 20;
    // Example: a size of 2621440 (2.5 MiB) gives whole 2 and rest 524288. The data is then two
    // copies of the flushed mebibyte followed by a finished stream of 524288 zeros. A size of 0
    // gives only a finished empty stream.
    const quint64 whole = size / kMiB;
    const uInt rest = uInt(size % kMiB);
    const QByteArray zeros(kMiB, '\0');
    const uLong mibCrc = crc32(0, reinterpret_cast<const Bytef *>(zeros.constData()), kMiB);

    DeflatedSource source;
    source.data = deflatedZeros(kMiB, Z_FULL_FLUSH).repeated(qsizetype(whole)) + deflatedZeros(rest, Z_FINISH);
    // crc32_combine adds the CRC of each mebibyte, and then of the rest, to the running CRC
    // without hashing the zeros again.
    uLong crc = crc32(0, nullptr, 0);
    for (quint64 i = 0; i < whole; ++i)
        crc = crc32_combine(crc, mibCrc, kMiB);
    crc = crc32_combine(crc, crc32(0, reinterpret_cast<const Bytef *>(zeros.constData()), rest), rest);
    zip_stat_init(&source.stat);
    source.stat.valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    // Only the size may lie. The CRC and comp_size always describe the data actually supplied.
    source.stat.size = declaredSize.value_or(size);
    source.stat.comp_size = zip_uint64_t(source.data.size());
    source.stat.comp_method = ZIP_CM_DEFLATE;
    source.stat.crc = zip_uint32_t(crc);

    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    // The callback reads the local source during zip_close, so the close has to happen before this
    // function returns.
    zip_source_t *entry = zip_source_function(archive, &DeflatedSource::callback, &source);
    ASSERT_GE(zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_RAW), 0) << name;
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

} // namespace ZipTestTools

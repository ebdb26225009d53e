// POSIX implementation of the file and folder services
#include "platform/FileService.h"

#include "platform/Seam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kf::platform {
namespace {

std::string nativePath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Synced folder entries outlive a power cut: a rename or a new folder is on disk only once its
// folder is. Returns 0 or an errno value.
int syncFolderNow(const QString &folder)
{
    const int fd = ::open(nativePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

Seam<int(const QString &)> &folderSyncSeam()
{
    static Seam<int(const QString &)> seam(syncFolderNow);
    return seam;
}

// A file system that cannot sync folders at all (EINVAL) has nothing more to give: no failure.
int syncFolder(const QString &folder)
{
    const int err = folderSyncSeam()(folder);
    return err == EINVAL ? 0 : err;
}

// Creates one folder with mode 0700 and syncs its parent; an existing one is left as it is (the
// caller looks at what is there). False only when the new folder could not be synced.
bool makeLevel(const QString &level)
{
    if (::mkdir(nativePath(level).c_str(), 0700) != 0)
        return true;
    return syncFolder(QFileInfo(level).absolutePath()) == 0;
}

// Reads the `size` bytes of the open file `fd` in order, in pieces of at most PieceSize bytes,
// and hands each piece to `take` (which returns 0 or an errno value). One byte past `size` must
// read as the end: a file that grew or shrank meanwhile is not taken (EIO).
int readPieces(int fd, qsizetype size, const std::function<int(const char *, qsizetype)> &take)
{
    constexpr qsizetype PieceSize = qsizetype(1) << 20;
    std::vector<char> piece(size_t(std::clamp(size, qsizetype(1), PieceSize)));
    qsizetype done = 0;
    for (;;) {
        const size_t wanted = done < size ? size_t(std::min(size - done, qsizetype(piece.size()))) : 1;
        const ssize_t n = ::read(fd, piece.data(), wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && done >= size))
            return EIO;
        if (n == 0)
            return done == size ? 0 : EIO;
        if (const int err = take(piece.data(), n))
            return err;
        done += n;
    }
}

// Opens a regular file for reading, without waiting: anything but a regular file (a FIFO, a
// device, a folder) reads as missing (53). With a `limit` of 0 or more, a file larger than
// `limit` bytes is not opened (TooLargeError). On success `fd` is open, `st` describes it.
VbError openRegularFile(const QString &path, qsizetype limit, int &fd, struct stat &st)
{
    do {
        fd = ::open(nativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (!QFileInfo(path).absoluteDir().exists())
            return {76, QStringLiteral("Path not found")};
        return errorFromErrno(errno == ENOENT || errno == ENOTDIR ? ENOENT : EACCES);
    }
    VbError error;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        error = errorFromErrno(ENOENT);
    else if (limit >= 0 && qsizetype(st.st_size) > limit)
        error = vbErrorFor(TooLargeError);
    if (error.isError()) {
        ::close(fd);
        fd = -1;
    }
    return error;
}

// The one writer of whole files: `fill` writes the content into a new temporary file in the
// target's folder (returning 0 or an errno value), which is synced and renamed over the target;
// then the folder is synced, so that the rename itself is on disk.
VbError writeAtomicWithMode(const QString &path, const std::function<int(int fd)> &fill, mode_t newFileMode)
{
    const std::string target = nativePath(path);
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return {76, QStringLiteral("Path not found")};

    mode_t mode = newFileMode;
    struct stat st
    {
    };
    // A link at the target is replaced by the rename below, never written through, so what it
    // points to is not looked at.
    if (::lstat(target.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        if (S_ISDIR(st.st_mode))
            return {75, QStringLiteral("Path/File access error")};
        if (::access(target.c_str(), W_OK) != 0)
            return errorFromErrno(errno);
        mode = st.st_mode & 0700; // the owner's bits stay; nobody else gets any
    }

    std::string temp = target + ".XXXXXX"; // removeAtomicWriteLeftovers knows this form
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return errorFromErrno(errno);
    int err = ::fchmod(fd, mode) != 0 ? errno : fill(fd);
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return errorFromErrno(err);
    }
    // The new file is in place; a folder that cannot be synced may still lose it.
    return errorFromErrno(syncFolder(info.absolutePath()));
}

// The levels from `root` (not included) down to `path`, top first; nullopt when `path` is not
// `root` or below it.
std::optional<QStringList> levelsWithin(const QString &root, const QString &path)
{
    const QString base = QDir::cleanPath(root);
    const QString target = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(base) || !QDir::isAbsolutePath(target))
        return std::nullopt;
    if (target == base)
        return QStringList();
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    if (!target.startsWith(prefix))
        return std::nullopt;
    QStringList levels;
    QString level = base;
    for (const QString &part : target.sliced(prefix.size()).split(u'/', Qt::SkipEmptyParts)) {
        level = level.endsWith(u'/') ? level + part : level + u'/' + part;
        levels << level;
    }
    return levels;
}

// A folder itself, not a link to one.
bool isRealFolder(const QString &path)
{
    struct stat st
    {
    };
    return ::lstat(nativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

VbError readFileBytes(const QString &path, QByteArray &out, qsizetype spare, qsizetype limit)
{
    out.clear();
    int fd = -1;
    struct stat st
    {
    };
    if (VbError error = openRegularFile(path, limit, fd, st); error.isError())
        return error;
    const qsizetype size = qsizetype(st.st_size);
    out.reserve(size + spare);
    const int err = readPieces(fd, size, [&out](const char *data, qsizetype n) {
        out.append(data, n);
        return 0;
    });
    ::close(fd);
    if (err != 0) {
        out.clear();
        return errorFromErrno(err);
    }
    return {};
}

VbError writeFileAtomic(const QString &path, const QByteArray &data)
{
    const auto fill = [&data](int fd) { return writeAll(fd, data.constData(), data.size()) ? 0 : errno; };
    return writeAtomicWithMode(path, fill, 0600);
}

VbError copyReplace(const QString &from, const QString &to, qsizetype limit)
{
    int source = -1;
    struct stat st
    {
    };
    if (VbError error = openRegularFile(from, limit, source, st); error.isError())
        return error;
    const auto copy = [&](int fd) {
        return readPieces(source, qsizetype(st.st_size),
                          [fd](const char *data, qsizetype n) { return writeAll(fd, data, n) ? 0 : errno; });
    };
    const VbError result = writeAtomicWithMode(to, copy, (st.st_mode & 0700) | 0600);
    ::close(source);
    return result;
}

bool removeFile(const QString &path, VbError *reason)
{
    VbError error;
    if (!isFile(path))
        error = vbErrorFor(53);
    else if (::unlink(nativePath(path).c_str()) != 0)
        error = errorFromErrno(errno);
    if (reason)
        *reason = error;
    return !error.isError();
}

bool makeFolderTree(const QString &path)
{
    if (path.isEmpty() || !path.startsWith(u'/'))
        return false;
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString level;
    for (const QString &part : parts) {
        level += u'/' + part;
        if (!makeLevel(level) || !QFileInfo(level).isDir())
            return false;
    }
    return true;
}

bool isFolderWithin(const QString &root, const QString &path)
{
    const std::optional<QStringList> levels = levelsWithin(root, path);
    return levels && isFolder(root) && std::all_of(levels->begin(), levels->end(), isRealFolder);
}

bool makeFolderWithin(const QString &root, const QString &path)
{
    const std::optional<QStringList> levels = levelsWithin(root, path);
    if (!levels || !isFolder(root))
        return false;
    for (const QString &level : *levels) {
        // An existing level is fine; mkdir neither follows a link nor makes a missing parent.
        if (!makeLevel(level) || !isRealFolder(level))
            return false;
    }
    return true;
}

bool removeFolderTree(const QString &path, VbError *reason)
{
    namespace fs = std::filesystem;
    const fs::path root(nativePath(path));
    std::error_code ec;
    const auto failed = [reason](VbError error) {
        if (reason)
            *reason = std::move(error);
        return false;
    };
    if (!fs::is_directory(fs::symlink_status(root, ec)))
        return failed(vbErrorFor(76));
    // A folder without write permission would keep its contents: open them up first.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    ec.clear();
    fs::remove_all(root, ec);
    if (ec)
        return failed(errorFromErrno(ec.value()));
    if (fs::exists(fs::symlink_status(root, ec)))
        return failed(vbErrorFor(75));
    if (reason)
        *reason = {};
    return true;
}

void makeTreePrivate(const QString &folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root(nativePath(folder));
    // Only folders and regular files; a link is neither followed nor changed.
    const auto restrict = [](const fs::path &p, const fs::file_status &status) {
        if (status.type() != fs::file_type::directory && status.type() != fs::file_type::regular)
            return;
        std::error_code ignored;
        fs::permissions(p, status.permissions() & fs::perms::owner_all, fs::perm_options::replace, ignored);
    };
    restrict(root, fs::symlink_status(root, ec));
    if (ec || !fs::is_directory(fs::symlink_status(root, ec)))
        return;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        restrict(it->path(), it->symlink_status(ec));
}

FolderSyncHandler setFolderSyncHandler(FolderSyncHandler handler)
{
    return folderSyncSeam().replace(std::move(handler));
}

void removeAtomicWriteLeftovers(const QString &folder, const QStringList &targetNames)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // target + "." + the six letters or digits mkstemp puts in
        const qsizetype base = name.size() - 7;
        if (base <= 0 || name[base] != u'.' || !targetNames.contains(name.left(base)))
            continue;
        const QStringView tail = QStringView(name).sliced(base + 1);
        if (std::all_of(tail.begin(), tail.end(),
                        [](QChar c) { return c.isDigit() || (c.unicode() < 128 && c.isLetter()); }) &&
            QFileInfo(dir.filePath(name)).isFile() && !QFileInfo(dir.filePath(name)).isSymLink())
            QFile::remove(dir.filePath(name));
    }
}

} // namespace kf::platform

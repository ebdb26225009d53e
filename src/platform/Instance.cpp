// Per-user single-instance lock file (flock) and where it lives
#include "platform/Instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kf::platform {
namespace {

// The fallback folder sits in a temp folder everyone can write to, so it is used only when it is
// a real folder of ours that nobody else can write into.
bool isPrivateFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st
    {
    };
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// O_NOFOLLOW: a link planted in place of the lock file is not followed.
int openLockFile(const QString &name)
{
    const QString path = instanceLockPath(name);
    if (path.isEmpty())
        return -1;
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int tryLock(int fd, int operation)
{
    int rc;
    do {
        rc = ::flock(fd, operation | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

} // namespace

// Without a usable folder the path is "", which no open succeeds on: the lock is then passed over.
QString instanceLockPath(const QString &name)
{
    const QString file = name + QStringLiteral(".lock");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir::cleanPath(runtime) + QLatin1Char('/') + file;
    const QString folder = QDir::tempPath() + QStringLiteral("/keyfold-%1").arg(::geteuid());
    if (!isPrivateFolder(folder))
        return QString();
    return folder + QLatin1Char('/') + file;
}

bool anotherInstanceRuns(const QString &name)
{
    const int fd = openLockFile(name);
    if (fd < 0)
        return false;
    const int err = tryLock(fd, LOCK_EX);
    if (err == 0)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return err == EWOULDBLOCK;
}

namespace {

// Kept open until the process ends; the kernel releases the lock with it.
int heldLock = -1;

} // namespace

InstanceLock takeInstanceLock(const QString &name)
{
    // Always a fresh descriptor: a lock this process already holds through another one
    // conflicts with it like any other instance's.
    const int fd = openLockFile(name);
    if (fd < 0)
        return InstanceLock::Unavailable;
    const int err = tryLock(fd, LOCK_EX);
    if (err != 0) {
        ::close(fd);
        return err == EWOULDBLOCK ? InstanceLock::Busy : InstanceLock::Unavailable;
    }
    heldLock = fd;
    return InstanceLock::Held;
}

InstanceLock waitForInstanceLock(const QString &name, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const InstanceLock lock = takeInstanceLock(name);
        if (lock != InstanceLock::Busy || clock.elapsed() >= milliseconds)
            return lock;
        QThread::msleep(50);
    }
}

void releaseInstanceLockForTests()
{
    if (heldLock >= 0)
        ::close(heldLock);
    heldLock = -1;
}

} // namespace kf::platform

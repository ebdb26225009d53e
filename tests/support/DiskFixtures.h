// Disk facts for tests: large files that take no room, the file system a folder is on, and how
// much memory a step takes
#pragma once

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace kf::test {

// A file of `size` bytes that takes no room on disk (all zeros).
inline void makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

// The device number of the file system that holds `path` (through links); none when it is not
// there.
inline std::optional<quint64> deviceOf(const QString &path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return quint64(st.st_dev);
}

// How far the process's peak memory rose while `body` ran, in bytes. The peak never falls, so a
// body that holds little at a time shows (close to) nothing, and one that reads a large file whole
// shows at least its size.
inline qint64 peakMemoryRise(const std::function<void()> &body)
{
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    body();
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    return qint64(after.ru_maxrss - before.ru_maxrss) * 1024;
}

} // namespace kf::test

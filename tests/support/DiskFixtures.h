// Disk facts for tests: large files that take no room, and how much memory a step takes
#pragma once

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>

namespace kf::test {

// A file of `size` bytes that takes no room on disk (all zeros).
inline void makeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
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

// Per-test sandbox and message-box recorder
#include "TestEnvironment.h"

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "storage/AppGlobals.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef KEYFOLD_DIST_DIR
#error "KEYFOLD_DIST_DIR must name the source dist/ folder"
#endif

namespace kf::test {
namespace {

// Under root the sandbox is later handed to an ordinary user (runAsOrdinaryUser), who must be
// able to reach it: /tmp is open to everyone, a private $TMPDIR may not be.
QString sandboxTemplate()
{
    const QString base = ::geteuid() == 0 ? QStringLiteral("/tmp") : QDir::tempPath();
    return base + QStringLiteral("/keyfold-test-XXXXXX");
}

} // namespace

TestEnvironment::TestEnvironment()
    : m_dir(sandboxTemplate()), m_savedPortable(PortableMode), m_savedCodePage(platform::activeCodePage())
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    const std::pair<const char *, QString> vars[] = {
        {"HOME", home()},
        {"XDG_DATA_HOME", dataHome()},
        {"XDG_CONFIG_HOME", configHome()},
        {"XDG_RUNTIME_DIR", root() + "/run"},
    };
    for (const auto &[name, value] : vars) {
        m_savedEnv.emplace_back(name, qgetenv(name));
        QDir().mkpath(value);
        qputenv(name, value.toLocal8Bit());
    }
    // The runtime folder is private to its user, as the desktop's is.
    QFile::setPermissions(root() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(programFolder());
    platform::setProgramFolderForTests(programFolder());
    PortableMode = false;
}

TestEnvironment::~TestEnvironment()
{
    for (const auto &[name, value] : m_savedEnv) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
    platform::setProgramFolderForTests(QString());
    PortableMode = m_savedPortable;
    platform::setCodePageForTests(m_savedCodePage);
    // Tests may leave read-only files behind; make sure the sandbox can go.
    std::error_code ec;
    for (auto &e : std::filesystem::recursive_directory_iterator(m_dir.path().toStdString(), ec))
        std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
}

void TestEnvironment::installDistFiles() const
{
    namespace fs = std::filesystem;
    fs::copy(KEYFOLD_DIST_DIR, programFolder().toStdString(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

MessageBoxRecorder::MessageBoxRecorder()
{
    m_previous = platform::setMessageBoxHandler(
        [this](platform::BoxKind kind, const QString &text, const QString &caption) {
            m_boxes.push_back({kind, text, caption});
            if (!m_answers.empty()) {
                const platform::BoxAnswer a = m_answers.front();
                m_answers.pop_front();
                return a;
            }
            const bool yesNo = kind == platform::BoxKind::Question || kind == platform::BoxKind::Confirmation;
            return yesNo ? platform::BoxAnswer::No : platform::BoxAnswer::Ok;
        });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    platform::setMessageBoxHandler(m_previous);
}

QStringList MessageBoxRecorder::texts() const
{
    QStringList out;
    for (const Box &b : m_boxes)
        out << b.text;
    return out;
}

void runAsOrdinaryUser(const TestEnvironment &env, const std::function<void()> &body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
        const std::string root = env.root().toStdString();
        ::lchown(root.c_str(), kNobody, kNobody);
        std::error_code ec;
        for (auto &e : std::filesystem::recursive_directory_iterator(root, ec))
            ::lchown(e.path().c_str(), kNobody, kNobody);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            std::_Exit(3);
        body();
        std::fflush(nullptr);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as an ordinary user failed (status " << status << ", see its output above)";
}

namespace {

// Turns the immutable flag of `path` on or off; false when the file system or the process's
// privileges refuse it.
bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

} // namespace

ImmutableFlag::ImmutableFlag(const QString &path) : m_path(path), m_set(setImmutable(path, true)) {}

ImmutableFlag::~ImmutableFlag()
{
    if (m_set)
        setImmutable(m_path, false);
}

bool waitUntil(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture " + path.toStdString());
}

} // namespace kf::test

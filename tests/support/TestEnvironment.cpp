// Per-test sandbox and message-box recorder
#include "TestEnvironment.h"

#include "platform/Paths.h"
#include "storage/AppGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <stdexcept>

#ifndef KEYFOLD_DIST_DIR
#error "KEYFOLD_DIST_DIR must name the source dist/ folder"
#endif

namespace kf::test {

TestEnvironment::TestEnvironment() : m_savedPortable(PortableMode)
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

// Per-test sandbox: temporary HOME, XDG folders and program folder; message-box recorder
#pragma once

#include "platform/MessageBox.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages for Qt texts (GoogleTest finds these by argument lookup).
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << "\" (hex " << bytes.toHex(' ').toStdString() << ')';
}

namespace kf::test {

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR and the program folder at fresh
// temporary folders for the lifetime of the object, and restores everything afterwards (the
// portable flag and the code page included).
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString root() const { return m_dir.path(); }
    QString home() const { return root() + "/home"; }
    QString dataHome() const { return root() + "/data"; }
    QString configHome() const { return root() + "/config"; }
    QString programFolder() const { return root() + "/program"; }
    // The data folder of the installed edition under dataHome().
    QString dataFolder() const { return dataHome() + "/Orv Studios/Keyfold 2008/data/"; }

    // Copies the shipped dist/ folder (languages, templates, usb sources) into programFolder().
    void installDistFiles() const;

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<QByteArray, QByteArray>> m_savedEnv;
    bool m_savedPortable;
    int m_savedCodePage;
};

// Records every message box and answers from a queue (default: OK, or No for yes/no kinds).
class MessageBoxRecorder
{
public:
    struct Box
    {
        platform::BoxKind kind;
        QString text;
        QString caption;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();

    void answer(platform::BoxAnswer a) { m_answers.push_back(a); }
    const std::vector<Box> &boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }
    QStringList texts() const;

private:
    std::vector<Box> m_boxes;
    std::deque<platform::BoxAnswer> m_answers;
    platform::MessageBoxHandler m_previous;
};

// Runs `body` as an ordinary user, so that permission bits bind as they do for the program's
// users. When the tests run as root (as in CI), `body` runs in a child process that hands the
// sandbox to the user "nobody" and drops root; a failure inside it fails the calling test.
void runAsOrdinaryUser(const TestEnvironment &env, const std::function<void()> &body);

// Sets the file system's immutable flag on a file or folder for the object's lifetime, as
// "chattr +i" does: nothing can then change, remove or rename it, nor (for a folder) add or
// remove its entries, not even root. isSet() is false where the file system or a missing
// privilege refuses the flag; a test that needs it then skips.
class ImmutableFlag
{
public:
    explicit ImmutableFlag(const QString &path);
    ~ImmutableFlag();
    ImmutableFlag(const ImmutableFlag &) = delete;
    ImmutableFlag &operator=(const ImmutableFlag &) = delete;

    bool isSet() const { return m_set; }

private:
    QString m_path;
    bool m_set = false;
};

// Polls `condition` every 50 ms until it holds (true) or the time has passed (false); for
// waiting on another process.
bool waitUntil(const std::function<bool()> &condition, int milliseconds = 15000);

// Small file helpers for fixtures.
QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

} // namespace kf::test

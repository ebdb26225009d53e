// A file the program cannot replace, for tests of writes that fail
#pragma once

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <optional>

namespace kf::test {

// For the object's lifetime the file cannot be replaced, not even by root: a folder stands in its
// place (the file is gone and reads as missing), or it is immutable (it still reads as before).
// Afterwards the folder is gone, so the file is missing, or the flag is off again. isSet() is
// false where the file system refuses the immutable flag; a test that needs it then skips.
class BlockedFile
{
public:
    enum class How { FolderInPlace, Immutable };

    BlockedFile(const QString &path, How how) : m_path(path)
    {
        if (how == How::Immutable) {
            m_flag.emplace(path);
            m_set = m_flag->isSet();
            return;
        }
        QFile::remove(path);
        m_set = QDir().mkdir(path);
        m_folder = m_set;
    }
    ~BlockedFile()
    {
        if (m_folder)
            QDir(m_path).removeRecursively();
    }
    BlockedFile(const BlockedFile &) = delete;
    BlockedFile &operator=(const BlockedFile &) = delete;

    bool isSet() const { return m_set; }

private:
    QString m_path;
    std::optional<ImmutableFlag> m_flag;
    bool m_set = false;
    bool m_folder = false;
};

} // namespace kf::test

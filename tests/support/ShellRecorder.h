// Records what the shell seam is asked to open and start, and answers the program chooser
#pragma once

#include "platform/FileDialogs.h"
#include "platform/Shell.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <utility>
#include <vector>

namespace kf::test {

// Records what the shell is asked to open and start, and answers the program chooser from
// a queue (cancel when empty). The program chooser records the owner it was given.
class ShellRecorder
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    ShellRecorder()
    {
        m_previousOpen =
            platform::setOpenUrlHandler([this](const QUrl &url, const platform::OpenEnded &ended) {
                opened.push_back(url);
                if (!openerStarts)
                    return false;
                if (endLater)
                    pendingEnds.push_back(ended);
                else if (ended)
                    ended(!desktopHasProgram);
                return true;
            });
        m_previousStart = platform::setStartProgramHandler(
            [this](const QString &program, const QStringList &args, const QString &dir) {
                started.push_back({program, args, dir});
                return QString();
            });
        m_previousAsk = platform::setProgramHandler([this](QWidget *owner, const QString &, const QString &) {
            ++programQuestions;
            programOwners.push_back(owner);
            if (programAnswers.empty())
                return QString();
            const QString answer = programAnswers.front();
            programAnswers.pop_front();
            return answer;
        });
    }
    ~ShellRecorder()
    {
        platform::setOpenUrlHandler(m_previousOpen);
        platform::setStartProgramHandler(m_previousStart);
        platform::setProgramHandler(m_previousAsk);
    }

    // What the desktop's opener does: start (or not), then end at once (or when the test calls
    // endOpeners), telling whether a program handled the target.
    bool openerStarts = true;
    bool desktopHasProgram = true;
    bool endLater = false;
    std::vector<platform::OpenEnded> pendingEnds;
    void endOpeners()
    {
        for (const platform::OpenEnded &ended : std::exchange(pendingEnds, {}))
            if (ended)
                ended(!desktopHasProgram);
    }
    std::deque<QString> programAnswers;
    std::vector<QUrl> opened;
    std::vector<Start> started;
    int programQuestions = 0;
    std::vector<QWidget *> programOwners;

private:
    platform::OpenUrlHandler m_previousOpen;
    platform::StartProgramHandler m_previousStart;
    platform::ProgramHandler m_previousAsk;
};

} // namespace kf::test

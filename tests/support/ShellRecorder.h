// Records what the shell seam is asked to open and start, and answers the program chooser
#pragma once

#include "platform/FileDialogs.h"
#include "platform/Shell.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <vector>

namespace kf::test {

// Records what the shell is asked to open and start, and answers the program chooser from
// a queue (cancel when empty).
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
        m_previousOpen = platform::setOpenUrlHandler([this](const QUrl &url) {
            opened.push_back(url);
            return desktopHasProgram;
        });
        m_previousStart = platform::setStartProgramHandler(
            [this](const QString &program, const QStringList &args, const QString &dir) {
                started.push_back({program, args, dir});
                return QString();
            });
        m_previousAsk = platform::setProgramHandler([this](QWidget *, const QString &, const QString &) {
            ++programQuestions;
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

    bool desktopHasProgram = true;
    std::deque<QString> programAnswers;
    std::vector<QUrl> opened;
    std::vector<Start> started;
    int programQuestions = 0;

private:
    platform::OpenUrlHandler m_previousOpen;
    platform::StartProgramHandler m_previousStart;
    platform::ProgramHandler m_previousAsk;
};

} // namespace kf::test

// Splash window: language table, single-instance rule, the edition, then the log-in window
#pragma once

#include "platform/Instance.h"
#include "platform/desktop/Form.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <optional>

namespace kf {

// The command line lets the single-instance test be skipped only when it is exactly the one
// argument "/restart" (letter case counts).
bool IsRestartCommand(const QStringList &arguments);

// How long a restarted program waits for the ending one to give up the instance lock.
inline constexpr int RestartLockWait = 10000;

class frmSplash : public Form
{
public:
    QPointer<QLabel> Image39;
    QPointer<QLabel> Label2;
    QPointer<QTimer> tmrTime;

    // The arguments after the program's name; QCoreApplication's again with nullopt.
    static void setCommandLineForTests(std::optional<QStringList> arguments);

    qint16 tickCount() const { return m_tickCount; }
    // One tick of tmrTime: the third one closes the splash and opens the log-in window.
    void tmrTime_Timer();

protected:
    QWidget *createWindow() override;
    void Form_Initialize() override;
    void Form_Load() override;

private:
    qint16 m_tickCount = 0;
    platform::InstanceLock m_instanceLock = platform::InstanceLock::Unavailable;
};

} // namespace kf

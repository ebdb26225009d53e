// Splash window: language table, single-instance rule, the edition, then the log-in window
#include "startup/frmSplash.h"

#include "platform/Instance.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Steps.h"
#include "platform/desktop/FormLook.h"
#include "platform/desktop/Twips.h"
#include "platform/desktop/WindowPlace.h"
#include "services/modLanguage.h"
#include "startup/frmLogin.h"
#include "storage/AppGlobals.h"
#include "storage/modDirectories.h"

#include <QCoreApplication>
#include <QPainter>

namespace kf {
namespace {

std::optional<QStringList> &commandLineOverride()
{
    static std::optional<QStringList> arguments;
    return arguments;
}

QStringList commandLine()
{
    if (commandLineOverride())
        return *commandLineOverride();
    return QCoreApplication::arguments().mid(1);
}

// The white splash with the dotted line under the banner.
class SplashWindow : public QWidget
{
public:
    SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAutoFillBackground(true);
        QPalette look = palette();
        look.setColor(QPalette::Window, Qt::white);
        setPalette(look);
        setFixedSize(twipsSize(5880, 1320));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Line2: dotted black line from 0,940 to 10320,940 twips, clipped by the window.
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawLine(twips(0), twips(940), twips(10320), twips(940));
    }
};

} // namespace

bool IsRestartCommand(const QStringList &arguments)
{
    return arguments.size() == 1 && arguments.front() == QStringLiteral("/restart");
}

void frmSplash::setCommandLineForTests(std::optional<QStringList> arguments)
{
    commandLineOverride() = std::move(arguments);
}

QWidget *frmSplash::createWindow()
{
    auto *window = new SplashWindow;
    Image39 = new QLabel(window);
    Image39->setGeometry(twipsRect(0, 0, 13140, 945));
    Image39->setPixmap(programPicture(QStringLiteral("splash")));
    Image39->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image39->setCursor(Qt::WaitCursor);
    Label2 = new QLabel(window);
    Label2->setGeometry(twipsRect(-840, 1020, 6615, 255));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setCursor(Qt::WaitCursor);
    tmrTime = new QTimer(window);
    tmrTime->setInterval(900);
    QObject::connect(tmrTime, &QTimer::timeout, window, [this] { tmrTime_Timer(); });
    tmrTime->start();
    centreOnScreen(window);
    return window;
}

void frmSplash::Form_Initialize()
{
    LoadLanguage();
    // The lock is tested and taken in one step and held until the process ends. A restarted
    // program gives the ending one time to let go of it, then starts in any case.
    if (IsRestartCommand(commandLine())) {
        m_instanceLock = platform::waitForInstanceLock(AppTitle, RestartLockWait);
    } else if ((m_instanceLock = platform::takeInstanceLock(AppTitle)) == platform::InstanceLock::Busy) {
        platform::messageBox(platform::BoxKind::Error, LanguageText(101), AppTitle);
        platform::endNow(0);
    }
}

void frmSplash::Form_Load()
{
    platform::runEveryStep({
        [this] { Label2->setText(LanguageText(100)); },
        [this] {
            tmrTime->setInterval(1000);
            tmrTime->start();
        },
        [this] { m_tickCount = 0; },
        [] { PortableMode = FileExists(platform::programFolder() + QStringLiteral("/usb.inf")); },
        // Only while this instance holds the lock: another one (an ending instance, or any when
        // the lock file could not be opened) may be in the middle of a save.
        [this] {
            if (m_instanceLock == platform::InstanceLock::Held)
                TidyDataTree();
        },
    });
}

void frmSplash::tmrTime_Timer()
{
    ++m_tickCount;
    if (m_tickCount != 3)
        return;
    unload();
    Forms::get<frmLogin>().show();
}

} // namespace kf

// Main window: load (default profile, profile list, caption, status bar, entry file) and unload
#include "mainwindow/frmMain.h"

#include "mainwindow/CloseCommand.h"
#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "platform/desktop/FormLook.h"
#include "platform/desktop/Twips.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"
#include "storage/EntryArray.h"
#include "storage/EntryFile.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

#include <QDateTime>
#include <QLocale>
#include <QMainWindow>
#include <QStatusBar>

namespace kf {
QWidget *frmMain::createWindow()
{
    auto *window = new QMainWindow;
    window->setWindowTitle(AppTitle);
    window->setWindowIcon(programIcon());
    window->resize(twipsSize(10560, 7500));
    window->setCentralWidget(new QWidget(window));
    StatusPanel1 = new QLabel(QStringLiteral("0 passwords"), window);
    StatusPanel3 = new QLabel(QStringLiteral("Logged in as Administrator"), window);
    window->statusBar()->addWidget(StatusPanel1, 1);
    window->statusBar()->addWidget(StatusPanel3, 1);
    Timer3 = new QTimer(window);
    Timer3->setSingleShot(true);
    Timer3->setInterval(1000);
    return window;
}

void frmMain::Form_Load()
{
    m_entriesLoaded = false;
    platform::runEveryStep({
        [] {
            if (ReadConfigValue(QStringLiteral("default")).isEmpty()) {
                WriteConfigValue(QStringLiteral("current"), AdminProfile);
                WriteConfigValue(QStringLiteral("default"), AdminProfile);
            }
        },
        [] { LoadUserList(DataFolder() + QStringLiteral("users.txt")); },
        [] { WriteConfigValue(QStringLiteral("switch"), QString()); },
        [this] { window()->setWindowTitle(AppTitle + QStringLiteral(" - ") + CurrentProfile()); },
        [this] { StatusPanel3->setText(LanguageText(202) + u' ' + CurrentProfile()); },
        [this] {
            m_entriesLoaded = LoadEntryFile();
            if (!m_entriesLoaded)
                return;
            const int count = EntryCount(Entries);
            StatusPanel1->setText(QString::number(count) + u' ' + LanguageText(count == 1 ? 203 : 204));
        },
    });
}

void frmMain::Form_Unload()
{
    platform::runEveryStep({
        [] {
            const QString profile = CurrentProfile();
            const QDateTime now = QDateTime::currentDateTime();
            const QLocale locale;
            WriteIniValue(QStringLiteral("settings"), QStringLiteral("time"),
                          locale.toString(now.time(), QLocale::LongFormat) + u' ' +
                              locale.toString(now.date(), QLocale::ShortFormat),
                          ProfileFilePath(profile, QStringLiteral("time.txt")));
        },
        [] { WriteConfigValue(QStringLiteral("temp_changeable2"), CurrentProfile()); },
        [this] {
            // Only a list this load has read is written back: a failed read must not empty it.
            if (!m_entriesLoaded)
                return;
            const platform::VbError error = SaveEntryFile();
            if (error.isError())
                platform::messageBox(platform::BoxKind::Error,
                                     LanguageText(194) + QStringLiteral("\r\n") + error.boxTail(), AppTitle);
        },
    });
}

void frmMain::Form_QueryClose()
{
    // Without the notification-area icon the close box is the way out: save and end.
    RunCloseCommand();
}

} // namespace kf

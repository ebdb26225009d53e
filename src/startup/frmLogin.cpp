// Log-in window: one-time reset, profile list, first run, preselection, automatic and typed log-in
#include "startup/frmLogin.h"

#include "mainwindow/frmContainer.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Steps.h"
#include "platform/desktop/FormLook.h"
#include "platform/desktop/Twips.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "startup/LoginRoads.h"
#include "storage/AppGlobals.h"
#include "storage/LogIn.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"
#include "storage/modMD5.h"

#include <QFile>

namespace kf {
namespace {

QString storedPassword(const QString &profile)
{
    const QString path = ProfileFilePath(profile, QStringLiteral("settings.txt"));
    return path.isEmpty() ? QString()
                          : ReadIniValue(QStringLiteral("settings"), QStringLiteral("password"), path);
}

template <class Control> Control *place(QWidget *parent, int left, int top, int width, int height)
{
    auto *control = new Control(parent);
    control->setGeometry(twipsRect(left, top, width, height));
    return control;
}

// The profile names to offer. A missing list is made again from the profiles on disk, as the
// profile store repairs it; without it no profile could be chosen and no start would ever make
// it. On the first run itself (no Administrator marker) the first-run road makes it.
QStringList loginProfileList()
{
    const QString path = UsersFilePath();
    if (!FileExists(path) && AdminProfileExists())
        return LoadUserList(path);
    QStringList names;
    LoadComboFromFile(path, names);
    return names;
}

} // namespace

QWidget *frmLogin::createWindow()
{
    auto *window = new FormDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(AppTitle);
    window->setFixedSize(twipsSize(4380, 2160));
    Image1 = place<QLabel>(window, 120, 120, 480, 480);
    Image1->setPixmap(programPicture(QStringLiteral("kfold-32")));
    Label1 = place<QLabel>(window, 840, 120, 3375, 495);
    Label1->setWordWrap(true);
    Label2 = place<QLabel>(window, 0, 760, 1695, 255);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setText(QStringLiteral("Użytkownik:"));
    Combo1 = place<QComboBox>(window, 1800, 720, 2415, 345);
    Label3 = place<QLabel>(window, 360, 1200, 1335, 255);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setText(QStringLiteral("Hasło:"));
    Text2 = place<QLineEdit>(window, 1800, 1160, 2415, 330);
    // A master password never shows on screen.
    Text2->setEchoMode(QLineEdit::Password);
    Command1 = place<QPushButton>(window, 1920, 1680, 1095, 375);
    Command1->setText(QStringLiteral("&Zaloguj"));
    Command1->setDefault(true);
    Command2 = place<QPushButton>(window, 3120, 1680, 1095, 375);
    Command2->setText(QStringLiteral("&Anuluj"));
    md5aa = place<QLineEdit>(window, 360, 1680, 1095, 375);
    md5aa->hide();
    QWidget::setTabOrder(Text2, Command1);
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Combo1);
    QObject::connect(Command1, &QPushButton::clicked, window, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window, [this] { Command2_Click(); });
    return window;
}

QString frmLogin::shownProfile() const
{
    return Combo1 && Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
}

void frmLogin::Form_Load()
{
    bool done = false;
    platform::runEveryStep({
        [this] {
            Label1->setText(LanguageText(188));
            Label2->setText(LanguageText(189));
            Label3->setText(LanguageText(190));
            Command1->setText(LanguageText(191));
            Command2->setText(LanguageText(147));
        },
        [this] { resetAdministratorIfAsked(); },
        [this] {
            Combo1->addItems(loginProfileList());
            Combo1->setCurrentIndex(-1);
        },
        [this, &done] {
            if (!AdminProfileExists()) {
                done = true;
                enterFirstRun();
            }
        },
        [this, &done] {
            if (!done && !preselect())
                done = true;
        },
        [this, &done] {
            // With nothing selected, or when the profile cannot be recorded as current, there is
            // no profile to enter: the window shows.
            const QString profile = shownProfile();
            if (!done && !profile.isEmpty() && storedPassword(profile).isEmpty())
                done = enterProfile(profile, false);
        },
    });
    if (isLoaded())
        Text2->setFocus();
}

void frmLogin::resetAdministratorIfAsked()
{
    const RegistryValue sp1 = GetRegistryValue(AppTitle, RegistrySettings, QStringLiteral("SP1"));
    if (!AdministratorResetRequested(sp1))
        return;
    SetRegistryValue(AppTitle, RegistrySettings, QStringLiteral("SP1"), QStringLiteral("1"));
    QFile::remove(DataFolder() + AdminProfile + QStringLiteral("/settings.txt"));
}

void frmLogin::selectProfile(const QString &name)
{
    const int index = Combo1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        Combo1->setCurrentIndex(index);
}

bool frmLogin::preselect()
{
    const PreselectionInput input{ReadConfigValue(QStringLiteral("temp_changeable")),
                                  ReadConfigValue(QStringLiteral("temp_changeable2")),
                                  ReadConfigValue(QStringLiteral("default")),
                                  ReadConfigValue(QStringLiteral("switch"))};
    const Preselection choice = ChoosePreselection(input, ProfileExists);
    if (choice.defaultMissing)
        platform::messageBox(platform::BoxKind::Error, LanguageText(187), AppTitle);
    if (choice.name)
        selectProfile(*choice.name);
    return !choice.defaultMissing;
}

void frmLogin::enterFirstRun()
{
    WriteConfigValue(QStringLiteral("current"), AdminProfile);
    WriteConfigValue(QStringLiteral("default"), AdminProfile);
    CreateFolderPath(DataFolder() + AdminProfile);
    Forms::get<frmContainer>().show();
    // The main window's load has made the marker with the profile list. When the list was
    // already there, or the template is missing, make it here, so the next start is no first
    // run again.
    CreateProfileMarker(AdminProfile);
    Forms::get<frmMain>().showInFront();
    unload();
}

bool frmLogin::enterProfile(const QString &name, bool typedPassword)
{
    // The program's windows open the profile that `current` names: while it still names another
    // one, they must not open at all.
    platform::VbError error;
    if (!WriteConfigValue(QStringLiteral("current"), name, &error)) {
        platform::showIfError(error, LanguageText(345), AppTitle);
        return false;
    }
    // The log-in window is gone before the main window shows (its load may already show it),
    // so that nothing decides the main window's place around it. The main window takes the
    // keyboard from it, even when its load has shown it already.
    hide();
    Forms::get<frmContainer>().show();
    Forms::get<frmMain>().showInFront();
    if (typedPassword)
        if (QTimer *timer = Forms::get<frmMain>().Timer3)
            timer->start();
    unload();
    return true;
}

void frmLogin::Command1_Click()
{
    const QString profile = shownProfile();
    if (!ProfileExists(profile)) {
        platform::messageBox(platform::BoxKind::Error, LanguageText(186), AppTitle);
        return;
    }
    md5aa->setText(storedPassword(profile));
    if (MD5Hex(Text2->text()) != md5aa->text()) {
        platform::messageBox(platform::BoxKind::Information, LanguageText(185), AppTitle);
        return;
    }
    enterProfile(profile, true);
}

void frmLogin::Command2_Click()
{
    unload();
    // No other window of the program is open: cancelling the log-in ends it.
    platform::endNow(0);
}

} // namespace kf

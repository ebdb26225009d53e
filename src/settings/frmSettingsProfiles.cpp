// Settings window, profile page: selection, set default, password windows, add, switch, delete
#include "settings/frmSettings.h"

#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "services/Restart.h"
#include "services/modLanguage.h"
#include "settings/ProfileRules.h"
#include "settings/frmNewUser.h"
#include "settings/frmPassChange.h"
#include "settings/frmPassRemind.h"
#include "storage/AppGlobals.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

namespace kf {
namespace {

using platform::BoxKind;

platform::BoxAnswer box(BoxKind kind, const QString &text)
{
    return platform::messageBox(kind, text, AppTitle);
}

} // namespace

void frmSettings::loadProfiles()
{
    lstData->addItems(LoadUserList(UsersFilePath()));
    Label14->setText(ReadConfigValue(QStringLiteral("default")));
    Label11->setText(ReadConfigValue(QStringLiteral("current")));
    const int row = ProfileRowToSelect(listedProfiles(), Label11->text());
    if (row >= 0)
        lstData->setCurrentRow(row);
}

bool frmSettings::selectedProfile(QString &name) const
{
    if (lstData->selectedItems().isEmpty())
        return false;
    name = Label10->text();
    return true;
}

void frmSettings::lstData_Click()
{
    const QString name = lstData->selectedItems().constFirst()->text();
    Label10->setText(name);
    Label1->setText(LanguageText(305) + u' ' +
                    ReadIniValue(QStringLiteral("settings"), QStringLiteral("time"),
                                 ProfileFilePath(name, QStringLiteral("time.txt"))));
}

void frmSettings::Command10_Click()
{
    QString name;
    if (!selectedProfile(name))
        return;
    // Only a default that reached config.txt is reported and shown: the next start reads it there.
    platform::VbError error;
    if (!WriteConfigValue(QStringLiteral("default"), name, &error)) {
        platform::showIfError(error, LanguageText(194), AppTitle);
        return;
    }
    box(BoxKind::Information,
        LanguageText(291) + QStringLiteral(" '") + name + QStringLiteral("' ") + LanguageText(292));
    Label14->setText(name);
}

void frmSettings::Command11_Click()
{
    QString name;
    if (!selectedProfile(name))
        return;
    // Only the logged-in profile's password is changed here.
    if (name != Label11->text()) {
        box(BoxKind::Information, LanguageText(293));
        return;
    }
    Forms::get<frmPassChange>().openFor(name);
}

void frmSettings::Command12_Click()
{
    QString name;
    if (!selectedProfile(name))
        return;
    Forms::get<frmPassRemind>().showInFront();
}

void frmSettings::Command8_Click()
{
    Forms::get<frmNewUser>().showModal();
}

void frmSettings::Command4_Click()
{
    QString name;
    if (!selectedProfile(name))
        return;
    if (box(BoxKind::Confirmation, LanguageText(297)) != platform::BoxAnswer::Yes)
        return;
    // What was typed in the main window since its last save goes to the profile it was read
    // from, before `current` names another one. When that fails the switch does not happen.
    if (!SaveMainWindowEntriesOrTell())
        return;
    SaveSettings();
    // Both land or neither: the new process must find the profile it is to open, and this one,
    // when it goes on, must not find another profile named as current.
    platform::VbError error;
    if (!WriteConfigValues({{QStringLiteral("current"), name}, {QStringLiteral("switch"), name}}, &error)) {
        platform::showIfError(error, LanguageText(345), AppTitle);
        return;
    }
    RestartProgram();
}

void frmSettings::Command3_Click()
{
    QString name;
    const bool selected = selectedProfile(name);
    const DeletePlan plan = PlanProfileDelete(selected, name, Label11->text(), Label14->text());
    if (plan.step == DeletePlan::Step::Nothing)
        return;
    if (plan.step == DeletePlan::Step::Refuse) {
        box(BoxKind::Error, LanguageText(plan.refusalText));
        return;
    }
    if (box(BoxKind::Question, LanguageText(295) + u' ' + name + u'?') != platform::BoxAnswer::Yes)
        return;
    // Only a real profile folder goes; a list line that names none only leaves the list. While
    // the folder keeps its marker it stays a profile, and nothing else changes.
    if (const QString folder = RemovableProfileFolder(name); !folder.isEmpty()) {
        const ProfileRemoval removal = RemoveProfileFolder(folder);
        if (removal.error.isError())
            box(BoxKind::Error, LanguageText(342) + QStringLiteral("\r\n") + removal.error.boxTail());
        if (!removal.profileGone)
            return;
    }
    platform::runEveryStep({
        [this] {
            QListWidgetItem *item = lstData->selectedItems().constFirst();
            // The list is left without a selection, as the labels keep the deleted profile.
            lstData->setCurrentItem(nullptr);
            delete lstData->takeItem(lstData->row(item));
        },
        [&plan] {
            if (!plan.resetToAdministrator)
                return;
            // Both in one rewrite, so that neither lands without the other.
            platform::VbError error;
            if (!WriteConfigValues(
                    {{QStringLiteral("default"), AdminProfile}, {QStringLiteral("current"), AdminProfile}},
                    &error))
                platform::showIfError(error, LanguageText(194), AppTitle);
        },
        [this] {
            platform::VbError error;
            if (!SaveListToFile(UsersFilePath(), listedProfiles(), &error))
                platform::showIfError(error, LanguageText(194), AppTitle);
        },
    });
    // The deleted profile's main window saves nothing: its folder is gone.
    if (plan.restart)
        RestartProgram();
}

} // namespace kf

// Add-profile dialog: the checks of the typed name and texts, the new profile, the profile list
#include "settings/frmNewUser.h"

#include "platform/MessageBox.h"
#include "services/modLanguage.h"
#include "settings/DialogParts.h"
#include "settings/NewProfile.h"
#include "settings/ProfileRules.h"
#include "settings/frmSettings.h"
#include "storage/AppGlobals.h"
#include "storage/modDirectories.h"

namespace kf {

QWidget *frmNewUser::createWindow()
{
    // Modal over the whole program; tied to the settings window so that window managers keep it
    // in front of that window.
    QWidget *caller = Forms::isLoaded<frmSettings>() ? Forms::get<frmSettings>().window() : nullptr;
    FormDialog *window = newFixedDialog(caller, 3975, 2895);
    Label3 = plainLabel(window, 120, 120, 3255, 255);
    setBold(Label3);
    // Every box shows what is typed, the password and the answer included, so that a typing
    // error can be seen (there is no second box to repeat them).
    const auto field = [window]<class Box>(int top, QPointer<QLabel> &label, QPointer<Box> &box) {
        label = plainLabel(window, 120, top, 1095, 330, true);
        box = placed<Box>(window, 1320, top, 2535, 330);
    };
    field(480, Label1, Text1);
    field(840, Label2, Text2);
    field(1200, Label4, Text3);
    field(1560, Label6, Text5);
    field(1920, Label5, Text4);
    Command2 = placed<QPushButton>(window, 1320, 2400, 1215, 375);
    Command2->setDefault(true);
    Command1 = placed<QPushButton>(window, 2640, 2400, 1215, 375);
    QObject::connect(Command2, &QPushButton::clicked, window, [this] { Command2_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window, [this] { unload(); });
    return window;
}

void frmNewUser::Form_Load()
{
    window()->setWindowTitle(LanguageText(250));
    Label3->setText(LanguageText(251));
    Label1->setText(LanguageText(241));
    Label2->setText(LanguageText(252));
    Label4->setText(LanguageText(253));
    Label6->setText(LanguageText(254));
    Label5->setText(LanguageText(255));
    Command2->setText(LanguageText(256));
    Command1->setText(LanguageText(147));
}

void frmNewUser::Command2_Click()
{
    if (!fieldsStorable(
            {{Label1, Text1}, {Label2, Text2}, {Label4, Text3}, {Label6, Text5}, {Label5, Text4}}))
        return;
    const NewProfileDetails details{Text1->text(), Text2->text(), Text3->text(), Text5->text(),
                                    Text4->text()};
    frmSettings &settings = Forms::get<frmSettings>();
    if (NewProfileNameRefused(details.name, settings.listedProfiles())) {
        platform::messageBox(platform::BoxKind::Error, LanguageText(249), AppTitle);
        return;
    }
    settings.lstData->addItem(details.name);
    if (const QString reason = CreateNewProfile(details, settings.listedProfiles()); !reason.isEmpty()) {
        delete settings.lstData->takeItem(settings.lstData->count() - 1);
        platform::messageBox(platform::BoxKind::Error, LanguageText(335) + QStringLiteral("\r\n") + reason,
                             AppTitle);
        return;
    }
    unload();
}

} // namespace kf

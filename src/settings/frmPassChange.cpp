// Password change: the check of the current password and the new credentials
#include "settings/frmPassChange.h"

#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "services/modLanguage.h"
#include "settings/DialogParts.h"
#include "settings/ProfileCredentials.h"
#include "settings/frmSettings.h"
#include "storage/AppGlobals.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"
#include "storage/modMD5.h"

namespace kf {

QWidget *frmPassChange::createWindow()
{
    QWidget *owner = Forms::isLoaded<frmSettings>() ? Forms::get<frmSettings>().window() : nullptr;
    FormDialog *window = newFixedDialog(owner, 4335, 2895);
    Label3 = plainLabel(window, 0, 120, 2055, 255, true);
    setBold(Label3);
    Label1 = plainLabel(window, 2160, 120, 2055, 255);
    Label1->setText(QStringLiteral("NAME"));
    const auto field = [window]<class Box>(int top, QPointer<QLabel> &label, QPointer<Box> &box) {
        label = plainLabel(window, 0, top, 1575, 330, true);
        box = placed<Box>(window, 1680, top, 2535, 330);
    };
    field(480, Label7, Text1);
    field(840, Label2, Text2);
    field(1200, Label4, Text3);
    field(1560, Label6, Text5);
    field(1920, Label5, Text4);
    // The current password is masked; the new one shows what is typed, so that a typing error
    // can be seen.
    Text1->setEchoMode(QLineEdit::Password);
    Command2 = placed<QPushButton>(window, 1680, 2400, 1215, 375);
    Command2->setDefault(true);
    Command1 = placed<QPushButton>(window, 3000, 2400, 1215, 375);
    QObject::connect(Command2, &QPushButton::clicked, window, [this] { Command2_Click(); });
    QObject::connect(Command1, &QPushButton::clicked, window, [this] { unload(); });
    return window;
}

void frmPassChange::Form_Load()
{
    Command1->setText(LanguageText(147));
    window()->setWindowTitle(LanguageText(259));
    Label3->setText(LanguageText(260));
    Label7->setText(LanguageText(262));
    Label2->setText(LanguageText(263));
    Label4->setText(LanguageText(253));
    Label6->setText(LanguageText(254));
    Label5->setText(LanguageText(255));
    Command2->setText(LanguageText(261));
}

void frmPassChange::openFor(const QString &profile)
{
    const bool wasOpen = isLoaded();
    load();
    if (!wasOpen) {
        Label1->setText(profile);
        fill();
    }
    showInFront();
}

void frmPassChange::fill()
{
    const ProfileCredentials stored = ReadProfileCredentials(Label1->text());
    Text3->setText(stored.question);
    Text4->setText(stored.email);
}

void frmPassChange::Command2_Click()
{
    if (!fieldsStorable(
            {{Label7, Text1}, {Label2, Text2}, {Label4, Text3}, {Label6, Text5}, {Label5, Text4}}))
        return;
    const QString profile = Label1->text();
    if (!CurrentPasswordAccepted(ReadProfileCredentials(profile).password, Text1->text())) {
        platform::messageBox(platform::BoxKind::Information, LanguageText(257), AppTitle);
        return;
    }
    // The values land together or not at all: a new password never goes without the rest. The
    // answer box always starts empty, as only the answer's digest is stored: left empty, it
    // keeps the stored answer.
    IniValues values{{QStringLiteral("password"), MD5Hex(Text2->text())},
                     {QStringLiteral("question"), Text3->text()}};
    if (!Text5->text().isEmpty())
        values.push_back({QStringLiteral("answer"), MD5Hex(Text5->text())});
    values.push_back({QStringLiteral("email"), Text4->text()});
    platform::VbError error;
    if (!WriteIniValues(QStringLiteral("settings"), values,
                        ProfileFilePath(profile, QStringLiteral("settings.txt")), &error)) {
        platform::showIfError(error, LanguageText(194), AppTitle);
        return;
    }
    platform::messageBox(platform::BoxKind::Information, LanguageText(258), AppTitle);
    unload();
}

} // namespace kf

// Password reminder: the selected profile's reminder question and the check of its answer
#include "settings/frmPassRemind.h"

#include "platform/MessageBox.h"
#include "services/modLanguage.h"
#include "settings/DialogParts.h"
#include "settings/ProfileCredentials.h"
#include "settings/frmSettings.h"
#include "storage/AppGlobals.h"

namespace kf {

// Owned by the settings window when that window is loaded, otherwise without an owner. Label1 gets
// a filled base background and word wrap, so the question shows like a box of two lines.
QWidget *frmPassRemind::createWindow()
{
    QWidget *owner = Forms::isLoaded<frmSettings>() ? Forms::get<frmSettings>().window() : nullptr;
    FormDialog *window = newFixedDialog(owner, 4695, 3135);
    Label2 = plainLabel(window, 120, 120, 4455, 255);
    setBold(Label2);
    Label3 = plainLabel(window, 240, 480, 1455, 255, true);
    Label4 = plainLabel(window, 1800, 480, 2295, 255);
    Label6 = plainLabel(window, 120, 840, 3375, 255);
    Label1 = plainLabel(window, 120, 1200, 4455, 495);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setBackgroundRole(QPalette::Base);
    Label1->setAutoFillBackground(true);
    Label5 = plainLabel(window, 120, 1800, 3375, 255);
    // A plain line edit with no echo mode set, so the typed answer stays visible.
    Text1 = placed<QLineEdit>(window, 120, 2160, 4455, 330);
    Command1 = placed<QPushButton>(window, 2040, 2640, 1215, 375);
    Command1->setDefault(true);
    Command2 = placed<QPushButton>(window, 3360, 2640, 1215, 375);
    QObject::connect(Command1, &QPushButton::clicked, window, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, window, [this] { unload(); });
    return window;
}

void frmPassRemind::Form_Load()
{
    window()->setWindowTitle(LanguageText(266));
    Label2->setText(LanguageText(267));
    Label3->setText(LanguageText(242));
    Label6->setText(LanguageText(268));
    Label5->setText(LanguageText(269));
    Command1->setText(LanguageText(270));
    Command2->setText(LanguageText(147));

    // The profile is the name shown in the settings window's Label10. Its stored answer is read
    // once here and kept in m_storedAnswer, so a change made while this window is open is not
    // seen.
    const QString profile =
        Forms::isLoaded<frmSettings>() ? Forms::get<frmSettings>().Label10->text() : QString();
    const ProfileCredentials stored = ReadProfileCredentials(profile);
    Label4->setText(profile);
    Label1->setText(stored.question);
    m_storedAnswer = stored.answer;
}

void frmPassRemind::Command1_Click()
{
    // The box's text must pass fieldsStorable before it is compared at all.
    if (!fieldsStorable({{Label5, Text1}}))
        return;
    // A wrong answer only shows a message; the window stays open for another try.
    if (!ReminderAnswerMatches(m_storedAnswer, Text1->text())) {
        platform::messageBox(platform::BoxKind::Plain, LanguageText(265), AppTitle);
        return;
    }
    // The stored password is a digest; it is never shown.
    platform::messageBox(platform::BoxKind::Plain, LanguageText(264), AppTitle);
    // The window closes only after a matching answer.
    unload();
}

} // namespace kf

// Report window: the entries' report, shown read-only, printed and saved as text
#include "tools/frmRaport.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/Steps.h"
#include "platform/desktop/Twips.h"
#include "services/modLanguage.h"
#include "services/modOpenSave.h"
#include "storage/AppGlobals.h"
#include "storage/EntryArray.h"
#include "storage/modDirectories.h"
#include "tools/ReportText.h"

namespace kf {

// The report box is read-only, with no wrapping and both scroll bars always on, so long lines
// scroll sideways instead of breaking.
QWidget *frmRaport::createWindow()
{
    FormDialog *dialog = newFixedDialog(nullptr, twipsSize(7065, 5865));

    TxtLaporan = new QPlainTextEdit(dialog);
    TxtLaporan->setGeometry(twipsRect(120, 120, 6855, 5175));
    TxtLaporan->setReadOnly(true);
    // The flags are set explicitly after setReadOnly, so that the read-only text can still be
    // selected with the mouse or the keyboard.
    TxtLaporan->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TxtLaporan->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtLaporan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtLaporan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Command1 = new QPushButton(dialog);
    Command1->setGeometry(twipsRect(120, 5400, 1215, 375));
    Command2 = new QPushButton(dialog);
    Command2->setGeometry(twipsRect(1440, 5400, 1215, 375));
    // Enter closes the report; printing or saving the passwords takes a deliberate choice.
    Command4 = new QPushButton(dialog);
    Command4->setGeometry(twipsRect(5760, 5400, 1215, 375));
    Command4->setDefault(true);

    QObject::connect(Command1, &QPushButton::clicked, dialog, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, dialog, [this] { Command2_Click(); });
    QObject::connect(Command4, &QPushButton::clicked, dialog, [this] { unload(); });
    return dialog;
}

void frmRaport::Form_Load()
{
    Command4->setText(LanguageText(147));
    window()->setWindowTitle(LanguageText(280));
    Command1->setText(LanguageText(281));
    Command2->setText(LanguageText(282));

    // The report is built once, from Entries, the current profile, the current date and time, and
    // the default locale. m_report keeps the CR LF line ends for printing and saving.
    m_report = ReportText(Entries, CurrentProfile(), platform::currentDateTime(), QLocale());
    QString shown = m_report;
    // Only the copy shown in the box has its CR LF pairs turned into plain line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    TxtLaporan->setPlainText(shown);
}

// A box of kind Error is shown before every print, whatever happens next. The print job then gets
// a fresh date and time, not the one built into the report.
void frmRaport::Command1_Click()
{
    platform::messageBox(platform::BoxKind::Error, LanguageText(283), AppTitle);
    const platform::VbError error =
        platform::printJob(ReportPrintJob(m_report, platform::currentDateTime(), QLocale()));
    // Only a failed print job shows a second box, carrying the job's own error description.
    if (error.isError())
        platform::messageBox(platform::BoxKind::Error, error.description, AppTitle);
}

void frmRaport::Command2_Click()
{
    // An empty path means the save dialog was cancelled, and nothing is written.
    const QString path =
        ShowSaveDialog(window(), QStringLiteral("Text (*.txt)|*.txt"), QString(), QString(), QString());
    if (path.isEmpty())
        return;
    // A trailing CR LF is added, the text is converted by toAnsi and written atomically. Any
    // failure goes to showIfError together with LanguageText(340) and the title.
    platform::showIfError(
        platform::writeFileAtomic(path, platform::toAnsi(m_report + QStringLiteral("\r\n"))),
        LanguageText(340), AppTitle);
}

} // namespace kf

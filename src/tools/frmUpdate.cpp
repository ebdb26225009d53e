// Update check window: asks the maker's server for the newest version and offers the update page
#include "tools/frmUpdate.h"

#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/desktop/FormLook.h"
#include "platform/desktop/Twips.h"
#include "platform/desktop/WindowPlace.h"
#include "services/modLanguage.h"
#include "services/modLinki.h"
#include "storage/AppGlobals.h"
#include "tools/UpdateCheck.h"

namespace kf {

QWidget *frmUpdate::createWindow()
{
    // Kept above the main window, which may stay on top of all others. No close box: Cancel (or
    // Escape) ends the check.
    QWidget *owner = Forms::isLoaded<frmMain>() ? Forms::get<frmMain>().window() : nullptr;
    // The dialog is owned by the main window when that window is loaded, and has no owner
    // otherwise. It has a title bar but no close box.
    auto *dialog = new FormDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                             Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(twipsSize(5415, 1350));
    dialog->setWindowTitle(AppTitle);
    dialog->setWindowIcon(programIcon());
    // The wait cursor covers the whole dialog for as long as the check runs.
    dialog->setCursor(Qt::WaitCursor);

    lblInfo = new QLabel(dialog);
    lblInfo->move(twips(120), twips(120));
    // PB1 runs from 0 to 100 without text. Timer2 moves it on a schedule, so it does not measure
    // the transfer.
    PB1 = new QProgressBar(dialog);
    PB1->setGeometry(twipsRect(120, 480, 5175, 255));
    PB1->setRange(0, 100);
    PB1->setValue(0);
    PB1->setTextVisible(false);
    cmdCanc = new QPushButton(dialog);
    cmdCanc->setGeometry(twipsRect(4080, 840, 1215, 375));
    cmdCanc->setDefault(true);
    Timer1 = new QTimer(dialog);
    Timer1->setInterval(900);
    // Timer1 fires the request once, 900 ms after loading. Timer2 advances the bar every 700 ms.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer2 = new QTimer(dialog);
    Timer2->setInterval(700);
    Inet = new HttpTransfer(dialog);

    QObject::connect(Timer1, &QTimer::timeout, dialog, [this] { Timer1_Timer(); });
    QObject::connect(Timer2, &QTimer::timeout, dialog, [this] { Timer2_Timer(); });
    QObject::connect(cmdCanc, &QPushButton::clicked, dialog, [this] { cmdCanc_Click(); });
    // The transfer reports its end through onDone, and that is the only path to answerArrived.
    Inet->onDone = [this] { answerArrived(); };

    centreOnScreen(dialog);
    return dialog;
}

void frmUpdate::Form_Load()
{
    lblInfo->setText(LanguageText(145));
    lblInfo->adjustSize();
    cmdCanc->setText(LanguageText(147));
    // Both timers start on load. The request itself waits for Timer1's first tick.
    Timer1->start();
    Timer2->start();
}

// Stopping the timers first means no tick can start a request while the window closes. Inet is
// tested because the QPointer is null once the transfer object is gone.
void frmUpdate::Form_Unload()
{
    Timer1->stop();
    Timer2->stop();
    if (Inet)
        Inet->Cancel();
}

void frmUpdate::Timer2_Timer()
{
    // A negative result from NextProgress stops the animation, and the bar keeps its last value.
    const int next = NextProgress(PB1->value());
    if (next < 0)
        Timer2->stop();
    else
        PB1->setValue(next);
}

void frmUpdate::Timer1_Timer()
{
    // The check runs once per opening.
    Timer1->stop();
    Inet->Execute(VersionFileAddress());
}

void frmUpdate::answerArrived()
{
    QString published;
    // Pobierz reads the version from the answer's header and body into published. When it fails,
    // the check counts as failed.
    if (!Pobierz(Inet->GetHeader(), Inet->body(), published)) {
        platform::messageBox(platform::BoxKind::Information, LanguageText(346), AppTitle);
    } else if (IsNewerVersion(published, ProgramVersion)) {
        // A newer version leads to a question, and only Yes opens the update page.
        if (platform::messageBox(platform::BoxKind::Question, LanguageText(144), AppTitle) ==
            platform::BoxAnswer::Yes)
            OpenUpdatePage();
    } else {
        platform::messageBox(platform::BoxKind::Information, LanguageText(146), AppTitle);
    }
    // Every outcome closes the window once its box is answered.
    unload();
}

void frmUpdate::cmdCanc_Click()
{
    // Form_QueryClose also routes here, so closing the window by any route stops the timers before
    // unloading.
    Timer1->stop();
    Timer2->stop();
    unload();
}

} // namespace kf

// Main window: the menu tree, the notification-area menu and the captions of the current language
#include "mainwindow/frmMain.h"

#include "services/modLanguage.h"

#include <QMainWindow>
#include <QMenuBar>

namespace kf {
namespace {

// Adds an action under its design caption and returns it; the menu owns the action, and
// setCaptions later replaces the caption with the text of the current language.
QAction *item(QMenu *menu, const QString &designCaption)
{
    return menu->addAction(designCaption);
}

} // namespace

// Fills every menu and action pointer that setCaptions and the command wiring use, so it has to
// run before either of them. The Polish strings are design captions only.
void frmMain::createMenus(QWidget *window)
{
    // The cast requires the window passed in to be a QMainWindow; any other widget here is
    // undefined behaviour.
    QMenuBar *bar = static_cast<QMainWindow *>(window)->menuBar();

    mnuFile = bar->addMenu(QStringLiteral("Plik"));
    mnuNew = item(mnuFile, QStringLiteral("Nowe hasło..."));
    mnuDelete = item(mnuFile, QStringLiteral("Usuń hasło"));
    mnuFile->addSeparator();
    mnuImport = item(mnuFile, QStringLiteral("Importuj..."));
    mnuExport = item(mnuFile, QStringLiteral("Eksportuj..."));
    mnuFile->addSeparator();
    mnuPrint = item(mnuFile, QStringLiteral("Podgląd i drukowanie"));
    mnuFile->addSeparator();
    mnuClose = item(mnuFile, QStringLiteral("Zamknij"));

    mnuEdit = bar->addMenu(QStringLiteral("Edycja"));
    mnuUndo = item(mnuEdit, QStringLiteral("Cofnij"));
    mnuRedo = item(mnuEdit, QStringLiteral("Ponów"));
    mnuEdit->addSeparator();
    cmdCut = item(mnuEdit, QStringLiteral("Wytnij"));
    cmdCopy = item(mnuEdit, QStringLiteral("Kopiuj"));
    cmdPaste = item(mnuEdit, QStringLiteral("Wklej"));
    mnuEdit->addSeparator();
    cmdClearClip = item(mnuEdit, QStringLiteral("Wyczyść schowek"));

    mnuView = bar->addMenu(QStringLiteral("Widok"));
    mnuOpenDoc = item(mnuView, QStringLiteral("Otwórz dokument..."));
    mnuOpenUrl = item(mnuView, QStringLiteral("Otwórz adres WWW..."));
    mnuView->addSeparator();
    mnuRefresh = item(mnuView, QStringLiteral("Odśwież"));

    mnuReports = bar->addMenu(QStringLiteral("Raporty"));
    mnuReportList = item(mnuReports, QStringLiteral("Lista..."));

    mnuTools = bar->addMenu(QStringLiteral("Narzędzia"));
    mnuPassGen = item(mnuTools, QStringLiteral("Generator haseł"));
    mnuTools->addSeparator();
    mnuSettings = item(mnuTools, QStringLiteral("Ustawienia...."));

    mnuHelp = bar->addMenu(QStringLiteral("Pomoc"));
    // In Qt the ampersand marks the next letter as the keyboard mnemonic. Only some items have one
    // until setCaptions puts in the language texts.
    read1 = item(mnuHelp, QStringLiteral("&Plik Readme"));
    lic1 = item(mnuHelp, QStringLiteral("&Licencja"));
    mnuHelp->addSeparator();
    aktul = item(mnuHelp, QStringLiteral("&Sprawdź dostępne aktualizacje..."));
    strwww = item(mnuHelp, QStringLiteral("&Strona WWW Orv Studios..."));
    mnuHelp->addSeparator();
    mnuAbout = item(mnuHelp, QStringLiteral("O programie..."));

    // Not in the menu bar: the notification-area icon pops it up.
    mnuPop = new QMenu(QStringLiteral("Me"), window);
    // The pop-up menu is parented to the window, so it is deleted with it. Its items are built
    // like those of the bar, and setCaptions retitles them too, but not the menu's own "Me" title.
    mnuOpen = item(mnuPop, QStringLiteral("Otwórz główne okno"));
    mnuPop->addSeparator();
    mnuUpdate = item(mnuPop, QStringLiteral("Sprawdź dostępne aktualizacje..."));
    mnuPop->addSeparator();
    mnuWWW = item(mnuPop, QStringLiteral("Strona WWW producenta"));
    mnuForum = item(mnuPop, QStringLiteral("Forum dyskusyjne..."));
    mnuPop->addSeparator();
    mnuAbout2 = item(mnuPop, QStringLiteral("O programie..."));
    mnuClose2 = item(mnuPop, QStringLiteral("&Zamknij"));
}

// Replaces each design caption with LanguageText of its number, so calling it again after a
// language change retitles everything in place. Every pointer it touches must already exist, or
// the call dereferences null.
void frmMain::setCaptions()
{
    // Small setters keep each caption to one line of menu or action or label plus its text number.
    const auto menu = [](QMenu *m, int text) { m->setTitle(LanguageText(text)); };
    const auto action = [](QAction *a, int text) { a->setText(LanguageText(text)); };
    const auto label = [](QLabel *l, int text) { l->setText(LanguageText(text)); };

    menu(mnuFile, 206);
    action(mnuNew, 207);
    action(mnuDelete, 208);
    action(mnuImport, 209);
    action(mnuExport, 210);
    action(mnuPrint, 211);
    action(mnuClose, 212);
    menu(mnuEdit, 213);
    action(mnuUndo, 214);
    action(mnuRedo, 215);
    action(cmdCut, 216);
    action(cmdCopy, 217);
    action(cmdPaste, 218);
    action(cmdClearClip, 219);
    menu(mnuView, 220);
    action(mnuOpenDoc, 221);
    action(mnuOpenUrl, 222);
    action(mnuRefresh, 223);
    menu(mnuReports, 224);
    action(mnuReportList, 225);
    menu(mnuTools, 226);
    action(mnuPassGen, 227);
    action(mnuSettings, 228);
    menu(mnuHelp, 229);
    action(read1, 232);
    action(lic1, 233);
    action(aktul, 234);
    action(strwww, 235);
    action(mnuAbout, 236);
    // The notification-area items reuse the Help texts: 234 for updates, 235 for the web page, and
    // 236 for About. Close (212) is shared with the File menu, so each pair always reads the same.
    action(mnuOpen, 237);
    action(mnuUpdate, 234);
    action(mnuWWW, 235);
    action(mnuForum, 238);
    action(mnuAbout2, 236);
    action(mnuClose2, 212);
    label(Label1, 239);
    // Command2 and cmdSaveChanges are push buttons, not labels, so their text is set directly
    // instead of through the label setter.
    Command2->setText(LanguageText(240));
    label(lblViewID, 241);
    label(lblFullName, 242);
    label(lblPhone, 243);
    label(lblAge, 244);
    label(lblAddress, 245);
    label(lblInterests, 246);
    label(lblExtra, 247);
    cmdSaveChanges->setText(LanguageText(248));
}

} // namespace kf

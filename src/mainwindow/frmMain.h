// Main window: the logged-in profile's entries, their fields, the toolbar and the menus
#pragma once

#include "mainwindow/ClickImage.h"
#include "mainwindow/Command.h"
#include "mainwindow/EntryBoxes.h"
#include "mainwindow/SortedListBox.h"
#include "platform/VbError.h"
#include "platform/desktop/EditBox.h"
#include "platform/desktop/Form.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <array>

namespace kf {

class frmMain : public Form
{
public:
    // Menu bar and the notification-area menu.
    QPointer<QMenu> mnuFile, mnuEdit, mnuView, mnuReports, mnuTools, mnuHelp, mnuPop;
    QPointer<QAction> mnuNew, mnuDelete, mnuImport, mnuExport, mnuPrint, mnuClose;
    QPointer<QAction> mnuUndo, mnuRedo, cmdCut, cmdCopy, cmdPaste, cmdClearClip;
    QPointer<QAction> mnuOpenDoc, mnuOpenUrl, mnuRefresh, mnuReportList, mnuPassGen, mnuSettings;
    QPointer<QAction> read1, lic1, aktul, strwww, mnuAbout;
    QPointer<QAction> mnuOpen, mnuUpdate, mnuWWW, mnuForum, mnuAbout2, mnuClose2;

    // Toolbar: new, delete | two reports | copy, cut, paste | undo, redo | settings; search.
    QPointer<Command> Command9, Command10, Command11, Command12, Command13, Command14, Command15;
    QPointer<Command> Command16, Command17, Command18, Command1;
    QPointer<QLabel> Label1;
    QPointer<EditLine> txtSearch;

    // Entry list with its heading and the show-all button of search mode.
    QPointer<QLabel> Image8, Label2;
    QPointer<QFrame> Line1;
    QPointer<QPushButton> Command2;
    QPointer<SortedListBox> lstResults;

    // Field boxes, their labels, Save, the copy icons and launchers.
    QPointer<QLabel> lblViewID, lblFullName, lblPhone, lblAge, lblAddress, lblInterests, lblExtra;
    QPointer<EditLine> txtDetails, txtFullName, txtPhone, txtAge, txtAddress;
    QPointer<EditArea> txtInterests, txtExtra;
    QPointer<QPushButton> cmdSaveChanges;
    QPointer<ClickImage> Image1, Image2, Image3, Image4, Image5, Image6, Image7;
    // Never shown: the name of the field box clicked last, the target of the edit commands.
    QPointer<QLabel> Label4;

    // Status bar: number of entries, date, profile, title of the shown entry.
    QPointer<QStatusBar> StatusBar1;
    QPointer<QLabel> StatusPanel1, StatusPanel2, StatusPanel3, StatusPanel4;

    // Field lock (100 ms, always running) and the one-shot timer a typed log-in enables.
    QPointer<QTimer> Timer1, Timer3;

    bool InitCommonControlsVB() { return true; }
    // The entry file this load read, the only file its entries are saved to; "" when the load
    // failed (then nothing is saved, so that the file cannot be emptied).
    const QString &loadedEntryFile() const { return m_loadedFile; }
    bool entriesLoaded() const { return !m_loadedFile.isEmpty(); }
    // Writes Entries to loadedEntryFile(). After a failed load nothing is written, and entries
    // added since are a failure too. Returns why the entries are not on disk, the line under
    // text 194 in its box; "" when they are or there was nothing to save.
    QString saveEntries() const;
    // saveEntries(), and when the entries are not on disk the error box that says so (text 194
    // and the reason); false then.
    bool saveEntriesOrTell() const;

    // Lists the title of every entry, sorted; nothing selected.
    void FillEntryList();
    // Locks the six editable boxes and Save while no entry is shown; the title into panel 4.
    void Timer1_Timer();
    // Places the controls for the window's size and list mode.
    void Form_Resize();

protected:
    QWidget *createWindow() override;
    void Form_Initialize() override { InitCommonControlsVB(); }
    void Form_Load() override;
    void Form_Unload() override;
    void Form_QueryClose() override;

private:
    void createMenus(QWidget *window);
    void createToolbar(QWidget *header);
    void createFields(QWidget *client);
    void setCaptions();
    void connectCommands();
    void connectLaunchers();

    // Entry browser.
    void lstResults_Click();
    void cmdSaveChanges_Click();
    void Command1_Click();
    void showAll();
    void deleteEntry(int noSelectionText);
    void newEntry();
    void recordClickedBox(const QString &name);
    // The number of entries and its word into the first panel of the status bar.
    void showEntryCount();

    // Edit commands on the box clicked last, and the copy icons.
    std::array<EditBox *, 6> editableBoxes() const;
    EditBox *activeFieldBox() const;
    void undoActiveField();
    void cutActiveField();
    void copyActiveField();
    void pasteActiveField();
    void copyIcon(EditBox *box);

    // Opens a document or address with the desktop's program; an error is shown in a box.
    void openShown(const QString &target);

    // The strip along the top edge that holds the toolbar and the search panel.
    QPointer<QWidget> m_header;
    EntryBoxes m_boxes;
    // Index in Entries of the entry the boxes show; 0 when none.
    int m_shownIndex = 0;
    // The row a selection change has just shown, so that the click ending it is not a second one.
    int m_selectedRow = -1;
    QString m_loadedFile;
    // Why the last load did not read the entry file; "" after a successful load.
    QString m_loadFailure;
};

// saveEntries() of the main window when it is loaded; "" when it is not. Every save of the entries
// outside the window goes through here, so a `current` changed meanwhile cannot send them into
// another profile's file.
QString SaveMainWindowEntries();
// SaveMainWindowEntries(), and when the entries are not on disk the error box that says so (text
// 194 and the reason); false then.
bool SaveMainWindowEntriesOrTell();

} // namespace kf

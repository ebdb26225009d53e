// Main window: the entry browser (select, save, search, show all, delete, new) and the edit commands
#include "mainwindow/frmMain.h"

#include "mainwindow/CommandWiring.h"
#include "mainwindow/EntryList.h"
#include "mainwindow/frmView.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "platform/VbError.h"
#include "platform/desktop/Twips.h"
#include "services/modClipboard.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"
#include "storage/EntryArray.h"
#include "storage/modDirectories.h"

#include <QGuiApplication>

#include <utility>

namespace kf {
namespace {

// An index the entry list may name: 1 to the upper bound of Entries.
bool isListedIndex(int index)
{
    return index >= 1 && index <= Entries.upperBound();
}

void box(platform::BoxKind kind, const QString &text)
{
    platform::messageBox(kind, text, AppTitle);
}

} // namespace

void frmMain::connectCommands()
{
    // A click selects; so do the arrow keys, as in the classic list box. A click on the item
    // that is already selected selects it again.
    QObject::connect(lstResults, &QListWidget::itemSelectionChanged, lstResults, [this] {
        const QList<QListWidgetItem *> selected = lstResults->selectedItems();
        if (selected.isEmpty())
            return;
        // Remembered only for a change the mouse made, whose click is still to come.
        m_selectedRow =
            QGuiApplication::mouseButtons() != Qt::NoButton ? lstResults->row(selected.first()) : -1;
        lstResults_Click();
    });
    QObject::connect(lstResults, &QListWidget::itemClicked, lstResults, [this](QListWidgetItem *item) {
        const int row = lstResults->row(item);
        if (std::exchange(m_selectedRow, -1) != row)
            lstResults_Click();
    });
    QObject::connect(cmdSaveChanges, &QPushButton::clicked, cmdSaveChanges,
                     [this] { cmdSaveChanges_Click(); });
    onClick(Command1, [this] { Command1_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, Command2, [this] { showAll(); });
    onTrigger(mnuRefresh, [this] {
        showAll();
        window()->update();
    });
    onClick(Command10, [this] { deleteEntry(198); });
    onTrigger(mnuDelete, [this] { deleteEntry(205); });
    onClick(Command9, [this] { newEntry(); });
    onTrigger(mnuNew, [this] { newEntry(); });

    // A click on an editable box makes it the target of the edit commands, by its name.
    txtFullName->setObjectName(QStringLiteral("txtFullName"));
    txtPhone->setObjectName(QStringLiteral("txtPhone"));
    txtAge->setObjectName(QStringLiteral("txtAge"));
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtInterests->setObjectName(QStringLiteral("txtInterests"));
    txtExtra->setObjectName(QStringLiteral("txtExtra"));
    for (EditBox *b : editableBoxes())
        b->onClicked = [this, b] { recordClickedBox(b->widget()->objectName()); };

    onTrigger(mnuUndo, [this] { undoActiveField(); });
    onTrigger(mnuRedo, [this] { undoActiveField(); });
    onTrigger(cmdCut, [this] { cutActiveField(); });
    onTrigger(cmdCopy, [this] { copyActiveField(); });
    onTrigger(cmdPaste, [this] { pasteActiveField(); });
    onTrigger(cmdClearClip, [] { platform::clearClipboard(); });
    onClick(Command16, [this] { undoActiveField(); });
    onClick(Command17, [this] { undoActiveField(); });
    onClick(Command14, [this] { cutActiveField(); });
    onClick(Command13, [this] { copyActiveField(); });
    onClick(Command15, [this] { pasteActiveField(); });

    Image1->onClick = [this] { copyIcon(txtFullName); };
    Image2->onClick = [this] { copyIcon(txtPhone); };
    Image3->onClick = [this] { copyIcon(txtAddress); };
    Image4->onClick = [this] { copyIcon(txtAge); };
}

void frmMain::lstResults_Click()
{
    const QString title = ItemTitle(lstResults->selectedText());
    const int index = lstResults->selectedEntryIndex();
    // The item knows its entry, so a title holding " (" still finds its own entry.
    if (title.isEmpty() || !isListedIndex(index)) {
        platform::beep();
    } else {
        CurrentEntry = Entries[index];
        m_shownIndex = index;
    }
    m_boxes.showEntry(CurrentEntry);
}

void frmMain::cmdSaveChanges_Click()
{
    // What is saved is what the boxes show, also text the program placed in a box.
    m_boxes.copyInto(CurrentEntry);
    bool refused = false;
    const bool saved = platform::runOrShowError(
        [&] {
            const PasswordEntry copy = CurrentEntry;
            if (copy.EntryTitle.isEmpty()) {
                box(platform::BoxKind::Error, LanguageText(192));
                refused = true;
                return;
            }
            // Nothing is stored as "?": the boxes keep what was typed for the user to correct.
            if (!m_boxes.storable(copy)) {
                refused = true;
                return;
            }
            // The shown entry itself, even when another entry has the same title.
            int index = FindEntryByTitle(copy.EntryTitle);
            if (isListedIndex(m_shownIndex) && Entries[m_shownIndex].EntryTitle == copy.EntryTitle)
                index = m_shownIndex;
            if (index > 0)
                Entries[index] = copy;
            else
                AddEntry(Entries, copy, -1);
            // Saved means on disk. When the file cannot be written the entry stays in memory
            // and listed, and the unload tries again.
            if (saveEntriesOrTell())
                box(platform::BoxKind::Information, LanguageText(193));
        },
        LanguageText(194), AppTitle);
    if (saved && !refused)
        FillEntryList();
}

void frmMain::Command1_Click()
{
    platform::runEveryStep({
        [this] {
            // The entries, not the listed items: a search without hits leaves the list empty.
            if (PasswordEntryCount(Entries) == 0) {
                box(platform::BoxKind::Information, LanguageText(195));
                return;
            }
            if (txtSearch->text().isEmpty()) {
                box(platform::BoxKind::Information, LanguageText(196));
                return;
            }
            Label2->setText(LanguageText(197));
            Label2->adjustSize();
            // A password hit shows the password as the password box does.
            const PasswordHits passwords =
                txtAge->echoMode() == QLineEdit::Password ? PasswordHits::Masked : PasswordHits::Plain;
            lstResults->setItems(SearchEntries(Entries, txtSearch->text(), passwords));
            Command2->show();
            lstResults->move(lstResults->x(), twips(1200));
        },
        [this] { Form_Resize(); },
    });
}

void frmMain::showAll()
{
    platform::runEveryStep({
        [this] {
            Label2->setText(LanguageText(201));
            Label2->adjustSize();
        },
        [this] { lstResults->move(lstResults->x(), twips(840)); },
        [this] { Command2->hide(); },
        [this] { FillEntryList(); },
        [this] { Form_Resize(); },
    });
}

void frmMain::deleteEntry(int noSelectionText)
{
    const QString title = ItemTitle(lstResults->selectedText());
    if (title.isEmpty()) {
        box(platform::BoxKind::Error, LanguageText(noSelectionText));
        return;
    }
    const int row = lstResults->currentRow();
    const int index = lstResults->selectedEntryIndex();
    const QString entryTitle = isListedIndex(index) ? Entries[index].EntryTitle : title;
    if (platform::messageBox(platform::BoxKind::Question,
                             LanguageText(199) + u' ' + entryTitle + u' ' + LanguageText(200),
                             AppTitle) != platform::BoxAnswer::Yes)
        return;
    if (!isListedIndex(index))
        return;
    RemoveEntry(Entries, index);
    lstResults->removeEntryRow(row);
    if (m_shownIndex == index)
        m_shownIndex = 0;
    else if (m_shownIndex > index)
        --m_shownIndex;
    m_boxes.clear();
    showEntryCount();
    // The entry is gone from the file too; when that fails it stays gone from the list, and the
    // unload tries again.
    saveEntriesOrTell();
}

void frmMain::newEntry()
{
    // The dialog builds its entry in CurrentEntry; the shown entry is put back when it closes,
    // so that the boxes here and CurrentEntry stay in step.
    const PasswordEntry shown = CurrentEntry;
    CurrentEntry = PasswordEntry();
    frmView &dialog = Forms::get<frmView>();
    dialog.load();
    dialog.txtDetails->setLocked(false);
    dialog.showModal();
    CurrentEntry = shown;
}

void frmMain::recordClickedBox(const QString &name)
{
    Label4->setText(name);
}

void frmMain::Timer1_Timer()
{
    const bool shown = !txtDetails->text().isEmpty();
    cmdSaveChanges->setEnabled(shown);
    for (EditBox *b : editableBoxes())
        b->setLocked(!shown);
    StatusPanel4->setText(txtDetails->text());
}

std::array<EditBox *, 6> frmMain::editableBoxes() const
{
    // In the order the edit commands compare their names.
    return {txtFullName, txtPhone, txtAge, txtAddress, txtInterests, txtExtra};
}

EditBox *frmMain::activeFieldBox() const
{
    const QString name = Label4->text();
    for (EditBox *b : editableBoxes()) {
        if (b->widget()->objectName() == name)
            return b;
    }
    return nullptr;
}

void frmMain::undoActiveField()
{
    if (EditBox *b = activeFieldBox())
        b->undoEdit();
}

void frmMain::cutActiveField()
{
    if (EditBox *b = activeFieldBox())
        b->cutEdit();
}

void frmMain::copyActiveField()
{
    // The whole text, whatever is selected, also from the masked password box.
    if (EditBox *b = activeFieldBox())
        CopyToClipboard(b->boxText());
}

void frmMain::pasteActiveField()
{
    if (EditBox *b = activeFieldBox())
        b->pasteEdit();
}

void frmMain::copyIcon(EditBox *b)
{
    CopyToClipboard(b->boxText());
    if (ReadProfileOption(QStringLiteral("s4")) == QLatin1String("1"))
        window()->showMinimized();
}

} // namespace kf

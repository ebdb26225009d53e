// New-entry dialog: its boxes, Save (empty and stored titles refused), Cancel and the hint
#include "mainwindow/frmView.h"

#include "mainwindow/ToolWindows.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "platform/desktop/FormLook.h"
#include "platform/desktop/Twips.h"
#include "platform/desktop/WindowPlace.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"
#include "storage/EntryArray.h"

#include <QTextDocument>

namespace kf {
namespace {

QLabel *fieldLabel(QWidget *parent, int top)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twipsRect(120, top, 1095, 285));
    return label;
}

void box(platform::BoxKind kind, const QString &text)
{
    platform::messageBox(kind, text, AppTitle);
}

} // namespace

QWidget *frmView::createWindow()
{
    QWidget *owner = Forms::isLoaded<frmMain>() ? Forms::get<frmMain>().window() : nullptr;
    auto *dialog = new FormDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                             Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    dialog->setFixedSize(twipsSize(5775, 4320));
    dialog->setWindowIcon(programIcon());

    lblViewID = fieldLabel(dialog, 120);
    lblFullName = fieldLabel(dialog, 480);
    lblPhone = fieldLabel(dialog, 840);
    lblAge = fieldLabel(dialog, 1200);
    lblAddress = fieldLabel(dialog, 1560);
    lblInterests = fieldLabel(dialog, 1920);
    lblExtra = fieldLabel(dialog, 2280);

    txtDetails = new EditLine(dialog);
    txtDetails->setGeometry(twipsRect(1320, 120, 4335, 285));
    txtDetails->setLocked(true);
    txtFullName = new EditLine(dialog);
    txtFullName->setGeometry(twipsRect(1320, 480, 4335, 285));
    txtPhone = new EditLine(dialog);
    txtPhone->setGeometry(twipsRect(1320, 840, 4335, 285));
    txtAge = new EditLine(dialog);
    txtAge->setGeometry(twipsRect(1320, 1200, 3975, 285));
    Image6 = new ClickImage(dialog);
    Image6->setPixmap(programPicture(QStringLiteral("fld-generator")));
    Image6->setGeometry(twipsRect(5400, 1200, 240, 240));
    Image6->onClick = [] { ShowPasswordGenerator(GeneratorTarget::NewEntryPassword); };
    txtAddress = new EditLine(dialog);
    txtAddress->setGeometry(twipsRect(1320, 1560, 4335, 285));
    txtInterests = new EditArea(true, dialog);
    txtInterests->setGeometry(twipsRect(1320, 1920, 3615, 285));
    // A document path wraps in its box but holds no line break; the box here has no scroll bar.
    txtInterests->setLineBreaksAllowed(false);
    txtInterests->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is lower than the main window's: with the usual margin of 4 pixels around the text
    // the lower parts of p, g, y and ą fall below its edge. A margin of 2 fits the line and
    // matches the inset of the text in the one-line boxes.
    txtInterests->document()->setDocumentMargin(2);
    Command1 = new QPushButton(QStringLiteral("?"), dialog);
    Command1->setGeometry(twipsRect(5040, 1920, 615, 270));
    txtExtra = new EditArea(false, dialog);
    txtExtra->setGeometry(twipsRect(1320, 2280, 4335, 1455));

    cmdSaveChanges = new QPushButton(dialog);
    cmdSaveChanges->setGeometry(twipsRect(3360, 3840, 1095, 375));
    cmdSaveChanges->setDefault(true);
    Command2 = new QPushButton(dialog);
    Command2->setGeometry(twipsRect(4560, 3840, 1095, 375));

    m_boxes = EntryBoxes({txtDetails, lblViewID}, {txtFullName, lblFullName}, {txtPhone, lblPhone},
                         {txtAge, lblAge}, {txtAddress, lblAddress}, {txtInterests, lblInterests},
                         {txtExtra, lblExtra});

    QObject::connect(cmdSaveChanges, &QPushButton::clicked, dialog, [this] { cmdSaveChanges_Click(); });
    QObject::connect(Command2, &QPushButton::clicked, dialog, [this] { unload(); });
    QObject::connect(Command1, &QPushButton::clicked, dialog, [this] { Command1_Click(); });

    // Dialogs open centred on the screen.
    centreOnScreen(dialog);
    return dialog;
}

void frmView::Form_Load()
{
    m_boxes.showEntry(CurrentEntry);
    window()->setWindowTitle(LanguageText(290));
    lblViewID->setText(LanguageText(241));
    lblFullName->setText(LanguageText(242));
    lblPhone->setText(LanguageText(243));
    lblAge->setText(LanguageText(244));
    lblAddress->setText(LanguageText(245));
    lblInterests->setText(LanguageText(246));
    lblExtra->setText(LanguageText(247));
    cmdSaveChanges->setText(LanguageText(248));
    Command2->setText(LanguageText(147));
}

void frmView::cmdSaveChanges_Click()
{
    // What is saved is what the boxes show, also the box that still has the focus.
    m_boxes.copyInto(CurrentEntry);
    bool refused = false;
    const bool saved = platform::runOrShowError(
        [&] {
            const PasswordEntry copy = CurrentEntry;
            if (copy.EntryTitle.isEmpty()) {
                box(platform::BoxKind::Error, LanguageText(192));
                refused = true;
            } else if (!m_boxes.storable(copy)) {
                // Nothing is stored as "?": the dialog stays open with what was typed.
                refused = true;
            } else if (FindEntryByTitle(copy.EntryTitle) != 0) {
                box(platform::BoxKind::Information, LanguageText(288));
                refused = true;
            } else {
                AddEntry(Entries, copy, -1);
                // Saved means on disk. When the file cannot be written the entry stays in memory
                // and is listed all the same; the main window's unload tries again.
                const QString unsaved = SaveMainWindowEntries();
                if (unsaved.isEmpty())
                    box(platform::BoxKind::Information, LanguageText(193));
                else
                    box(platform::BoxKind::Error, LanguageText(287) + QStringLiteral("\r\n") + unsaved);
            }
        },
        LanguageText(287), AppTitle);
    if (refused)
        return;
    platform::runEveryStep({
        [saved] {
            if (!saved)
                return;
            frmMain &main = Forms::get<frmMain>();
            main.FillEntryList();
            main.StatusPanel1->setText(QString::number(main.lstResults->count()) + u' ' + LanguageText(204));
        },
        [this] { unload(); },
    });
}

void frmView::Command1_Click()
{
    box(platform::BoxKind::Information, LanguageText(289));
}

} // namespace kf

// Settings window: its pages and controls, load, the options, the language, OK and Cancel
#include "settings/frmSettings.h"

#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "services/modLanguage.h"
#include "services/modRegistry2.h"
#include "settings/DialogParts.h"
#include "settings/ProfileRules.h"
#include "storage/AppGlobals.h"
#include "storage/modDirectories.h"
#include "storage/modIni2.h"

namespace kf {
namespace {

// Registry value name under the program's settings key that holds the chosen language;
// Command1_Click writes it and Form_Load reads it back to pick the combo entry.
const QString LanguageValue = QStringLiteral("curLang");

// Frames, labels, check boxes and the button containers of the pages are white.
void makeWhite(QWidget *control)
{
    // The palette colour shows only because auto-fill is turned on below; without that second step
    // the control keeps its parent's background.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, Qt::white);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// The frame is made without a parent; addTab in createWindow puts it into TabStrip1 and gives it
// an owner.
QGroupBox *newPage(const QString &caption)
{
    auto *frame = new QGroupBox(caption);
    makeWhite(frame);
    return frame;
}

// Every button shares the height 375, so buttons differ only in position, width and caption.
QPushButton *newButton(QWidget *parent, int left, int top, int width, const QString &caption)
{
    auto *button = placed<QPushButton>(parent, left, top, width, 375);
    button->setText(caption);
    return button;
}

// A template so that any box type with setText can use it; every box sits at left 240 with height
// 255, and only its top and width vary.
template <class Box> Box *newCheck(QWidget *parent, int top, int width, const QString &caption)
{
    auto *box = placed<Box>(parent, 240, top, width, 255);
    box->setText(caption);
    return box;
}

} // namespace

// The main window becomes the owner only when it is already loaded; otherwise the dialog gets no
// owner.
QWidget *frmSettings::createWindow()
{
    QWidget *owner = Forms::isLoaded<frmMain>() ? Forms::get<frmMain>().window() : nullptr;
    FormDialog *window = newFixedDialog(owner, 5400, 5520);
    // The caption is the same in every language.
    window->setWindowTitle(QStringLiteral("Ustawienia..."));

    // The order of the tabs fixes their indices: 0 general, 1 drives, 2 profiles. setCaptions and
    // Form_Load rely on these indices.
    TabStrip1 = placed<QTabWidget>(window, 120, 120, 5185, 4815);
    TabStrip1->addTab(createGeneralPage(), QStringLiteral("Ogólne"));
    Frame5 = newPage(QStringLiteral("Dyski wymienne USB"));
    usbPage = new UsbDrivesPage(Frame5);
    // The drives tab takes its text from the frame title, so the tab and the frame match until
    // setCaptions replaces both.
    TabStrip1->addTab(Frame5, Frame5->title());
    TabStrip1->addTab(createProfilesPage(), QStringLiteral("Profile"));

    Command13 = newButton(window, 2760, 5040, 1215, QStringLiteral("&OK"));
    Command14 = newButton(window, 4080, 5040, 1215, QStringLiteral("&Anuluj"));

    // The connections come after the pages are built, because the page helpers are what set
    // Command1, lstData and the profile buttons.
    QObject::connect(Command1, &QPushButton::clicked, window, [this] { Command1_Click(); });
    QObject::connect(Command13, &QPushButton::clicked, window, [this] { Command13_Click(); });
    QObject::connect(Command14, &QPushButton::clicked, window, [this] { Command14_Click(); });
    // The signal also fires when loadProfiles calls setCurrentRow, so at load Label10 and Label1
    // get filled for the preselected profile. Command3_Click clears the selection, which fires no
    // click and leaves the labels as they were.
    QObject::connect(lstData, &QListWidget::itemSelectionChanged, window, [this] {
        // A selection made by the program counts as a click too; clearing one does not.
        if (!lstData->selectedItems().isEmpty())
            lstData_Click();
    });
    QObject::connect(Command8, &QPushButton::clicked, window, [this] { Command8_Click(); });
    QObject::connect(Command3, &QPushButton::clicked, window, [this] { Command3_Click(); });
    QObject::connect(Command4, &QPushButton::clicked, window, [this] { Command4_Click(); });
    QObject::connect(Command12, &QPushButton::clicked, window, [this] { Command12_Click(); });
    QObject::connect(Command11, &QPushButton::clicked, window, [this] { Command11_Click(); });
    QObject::connect(Command10, &QPushButton::clicked, window, [this] { Command10_Click(); });
    // The window has no default button: Enter on a list or a tick box presses nothing, while a
    // focused button still takes it. A dialog would otherwise make its first button the default
    // when it shows, and a button the default once it had the focus.
    for (QPushButton *button : window->findChildren<QPushButton *>())
        button->setAutoDefault(false);
    return window;
}

QWidget *frmSettings::createGeneralPage()
{
    Frame2 = newPage(QStringLiteral("Ogólne"));
    // The tops step by 240, and Check1 to Check5 in this order map to the stored option keys s1 to
    // s5.
    Check1 = newCheck<OptionBox>(Frame2, 480, 4575, QStringLiteral("Okno programu zawsze na wierzchu"));
    Check2 = newCheck<OptionBox>(Frame2, 720, 4455, QStringLiteral("Sortuj listę z hasłami"));
    Check3 = newCheck<OptionBox>(Frame2, 960, 4575, QStringLiteral("Wyczyść schowek po zamknięciu programu"));
    Check4 =
        newCheck<OptionBox>(Frame2, 1200, 4575, QStringLiteral("Zminimalizuj po przyciśnięciu 'kopiuj'."));
    Check5 = newCheck<OptionBox>(Frame2, 1440, 3855, QStringLiteral("Ukrywaj hasła"));
    Label43 = plainLabel(Frame2, 240, 1800, 1575, 255);
    Label43->setText(QStringLiteral("Wybierz język:"));
    // The combo is left empty here; Form_Load fills it and selects the stored language.
    optLang = placed<QComboBox>(Frame2, 240, 2160, 2775, 345);
    Picture2 = placed<QWidget>(Frame2, 3120, 2160, 1575, 495);
    Command1 = newButton(Picture2, 0, 0, 1215, QStringLiteral("&Zapisz"));
    return Frame2;
}

QWidget *frmSettings::createProfilesPage()
{
    Frame6 = newPage(QStringLiteral("Profile"));
    // Single selection keeps selectedItems at most one item long, which lstData_Click and
    // Command3_Click rely on when they take constFirst.
    lstData = placed<QListWidget>(Frame6, 120, 360, 2055, 1860);
    lstData->setSelectionMode(QAbstractItemView::SingleSelection);
    const auto heading = [this](int top, const QString &text) {
        QLabel *label = plainLabel(Frame6, 2280, top, 2535, 255);
        label->setText(text);
        setBold(label);
        return label;
    };
    const auto value = [this](int top) {
        QLabel *label = plainLabel(Frame6, 2280, top, 2535, 255);
        label->setText(QStringLiteral("???"));
        return label;
    };
    // Label11, Label14 and Label10 are read back by the profile commands as the current, default
    // and selected names, so their text is data and not only display.
    Label9 = heading(360, QStringLiteral("Aktualny użytkownik:"));
    Label11 = value(600);
    Label13 = heading(840, QStringLiteral("Domyślny użytkownik:"));
    Label14 = value(1080);
    Label12 = heading(1320, QStringLiteral("Zaznaczony użytkownik:"));
    Label10 = value(1560);

    Picture1 = placed<QWidget>(Frame6, 110, 2280, 4695, 1455);
    Command8 = newButton(Picture1, 0, 0, 2055, QStringLiteral("Dodaj..."));
    Command3 = newButton(Picture1, 0, 480, 2055, QStringLiteral("Usuń"));
    Command4 = newButton(Picture1, 0, 960, 2055, QStringLiteral("Przełącz"));
    Command12 = newButton(Picture1, 2160, 0, 2295, QStringLiteral("Przypomnij hasło"));
    Command11 = newButton(Picture1, 2160, 480, 2295, QStringLiteral("Zmień hasło"));
    Command10 = newButton(Picture1, 2160, 960, 2295, QStringLiteral("Ustaw jako domyślny"));

    Check14 = placed<QCheckBox>(Frame6, 120, 3720, 4695, 255);
    Check14->setText(QStringLiteral("Ustal ostatni profil jako domyślny"));
    // lstData_Click replaces this text with entry 305 and the selected profile's stored time.
    Label1 = plainLabel(Frame6, 120, 3960, 4575, 255);
    Label1->setText(QStringLiteral("Ostatnio zalogowany : ???"));
    return Frame6;
}

void frmSettings::setCaptions()
{
    // The tab text and the frame title come from the same entry, so they stay equal.
    const auto page = [this](int index, QGroupBox *frame, int text) {
        TabStrip1->setTabText(index, LanguageText(text));
        frame->setTitle(LanguageText(text));
    };
    page(0, Frame2, 307);
    page(1, Frame5, 308);
    page(2, Frame6, 309);
    Command14->setText(LanguageText(147));
    Label9->setText(LanguageText(310));
    Label13->setText(LanguageText(311));
    Label12->setText(LanguageText(312));
    Command8->setText(LanguageText(313));
    Command3->setText(LanguageText(314));
    Command4->setText(LanguageText(315));
    Command12->setText(LanguageText(316));
    Command11->setText(LanguageText(317));
    Command10->setText(LanguageText(318));
    Check14->setText(LanguageText(319));
    // The five options take consecutive entries: k = 0 gives Check1 entry 320, and k = 4 gives
    // Check5 entry 324.
    OptionBox *const options[] = {Check1, Check2, Check3, Check4, Check5};
    for (int k = 0; k < 5; ++k)
        options[k]->setText(LanguageText(320 + k));
    Label43->setText(LanguageText(325));
    Command1->setText(LanguageText(248));
}

void frmSettings::Form_Load()
{
    setCaptions();
    platform::runEveryStep({
        [this] { TabStrip1->setCurrentIndex(0); },
        // Captions, the red status, the portable layout, then the first offered drive.
        [this] { usbPage->Form_Load(); },
        [this] {
            optLang->addItems(
                {QStringLiteral("English"), QStringLiteral("Polish"), QStringLiteral("Deutsch")});
            const QString chosen =
                RegistryValueText(GetRegistryValue(AppTitle, RegistrySettings, LanguageValue));
            // A stored value that is empty or is not one of the three names gives findText -1, and
            // index -1 leaves no language selected; currentText is then empty.
            optLang->setCurrentIndex(optLang->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
        },
        [this] { loadProfiles(); },
        [this] { loadOptions(); },
        [this] { Check14->setChecked(ReadConfigValue(QStringLiteral("temp_changeable")) == u"True"); },
    });
}

// Key s(k+1) goes to options[k]; for example k = 2 reads "s3" into Check3. A text that
// OptionStateFromText does not accept leaves that box as it was created.
void frmSettings::loadOptions()
{
    OptionBox *const options[] = {Check1, Check2, Check3, Check4, Check5};
    for (int k = 0; k < 5; ++k) {
        const QString key = QStringLiteral("s%1").arg(k + 1);
        if (const auto state = OptionStateFromText(ReadProfileOption(key)))
            options[k]->setCheckState(*state);
    }
}

// Uses the same key mapping as loadOptions. temp_changeable is written "True" only for a checked
// Check14, and Form_Load reads it back by comparing with "True".
void frmSettings::SaveSettings()
{
    platform::runEveryStep({
        [this] {
            const OptionBox *const options[] = {Check1, Check2, Check3, Check4, Check5};
            for (int k = 0; k < 5; ++k)
                WriteProfileOption(QStringLiteral("s%1").arg(k + 1),
                                   OptionStateText(options[k]->checkState()));
        },
        [this] {
            WriteConfigValue(QStringLiteral("temp_changeable"), Check14->checkState() == Qt::Checked
                                                                    ? QStringLiteral("True")
                                                                    : QStringLiteral("False"));
        },
    });
}

// Rows come in displayed order; OK and delete write the users file in exactly this order.
QStringList frmSettings::listedProfiles() const
{
    QStringList names;
    for (int row = 0; row < lstData->count(); ++row)
        names << lstData->item(row)->text();
    return names;
}

// The language is stored at once, whether or not the window later closes with OK or Cancel.
void frmSettings::Command1_Click()
{
    platform::messageBox(platform::BoxKind::Plain, LanguageText(306), AppTitle);
    // With no language chosen the empty value is stored: the next start asks for one.
    SetRegistryValue(AppTitle, RegistrySettings, LanguageValue, optLang->currentText());
}

// The options are written before the list, so when the list fails, the options are already stored.
void frmSettings::Command13_Click()
{
    SaveSettings();
    // A list that did not reach the disk keeps this window open with it.
    platform::VbError error;
    if (!SaveListToFile(UsersFilePath(), listedProfiles(), &error)) {
        platform::showIfError(error, LanguageText(194), AppTitle);
        return;
    }
    // The main window reloads its entries from the file: entries that could not be written stay
    // in it, and this window stays open, so that nothing is dropped.
    if (!SaveMainWindowEntriesOrTell())
        return;
    // This window unloads before the main window unloads and shows again.
    platform::runEveryStep({
        [this] { unload(); },
        // The main window's unload saves its entries; its new load applies the options.
        [] { Forms::get<frmMain>().unload(); },
        [] { Forms::get<frmMain>().showInFront(); },
    });
}

// Cancel writes nothing more. Profile commands and a language Save that already ran keep their
// effect.
void frmSettings::Command14_Click()
{
    unload();
    Forms::get<frmMain>().showInFront();
}

// Forms::get gives the form to show in front, whether it was already open or not.
void OpenSettingsWindow()
{
    Forms::get<frmSettings>().showInFront();
}

} // namespace kf

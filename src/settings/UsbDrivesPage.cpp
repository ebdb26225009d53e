// Removable drives page of the settings window: the portable copy on a chosen drive
#include "settings/UsbDrivesPage.h"

#include "platform/Drives.h"
#include "platform/MessageBox.h"
#include "platform/Steps.h"
#include "platform/VbError.h"
#include "platform/desktop/Twips.h"
#include "services/modLanguage.h"
#include "settings/UsbInstall.h"
#include "storage/AppGlobals.h"

namespace kf {
namespace {

// Green marks a drive that holds a copy; red marks one without a copy, and also the state where no
// drive could be checked.
const QColor StatusGreen(0, 128, 0);
const QColor StatusRed(255, 0, 0);
// Drive1's items hold their root as their data, and under this role the file system the root was
// on when the list was filled.
constexpr int DeviceRole = Qt::UserRole + 1;

// Only the label's own text colour entry changes, so its other palette colours stay as they were.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, colour);
    label->setPalette(look);
}

// Builds a button of the install strip at its top edge, with the strip as its parent. It starts
// disabled; only a known drive status enables one of the two.
QPushButton *button(QWidget *parent, int left, const QString &text)
{
    auto *created = new QPushButton(text, parent);
    created->setGeometry(twipsRect(left, 0, 1215, 375));
    created->setEnabled(false);
    return created;
}

} // namespace

// Captions start as fixed design texts that Form_Load replaces with language texts. Label2 starts
// hidden; only portable mode shows it, in place of the drive controls. Both buttons start disabled
// and stay so until a drive's status is known.
UsbDrivesPage::UsbDrivesPage(QWidget *parent) : QWidget(parent)
{
    // Lies over the whole of its frame, which shows through (white, with its border and title).
    resize(twipsSize(4935, 4335));

    Label6 = new QLabel(QStringLiteral("Lokalizacja:"), this);
    Label6->setGeometry(twipsRect(120, 480, 1095, 255));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Drive1 = new QComboBox(this);
    Drive1->setGeometry(twipsRect(1320, 480, 3495, 345));
    Label4 = new QLabel(QStringLiteral("Status:"), this);
    Label4->setGeometry(twipsRect(120, 1080, 975, 255));
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5 = new QLabel(QStringLiteral("Na tym urządzeniu Keyfold 2008 nie jest zainstalowany."), this);
    Label5->setGeometry(twipsRect(1200, 1080, 3615, 495));
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5->setWordWrap(true);
    Picture3 = new QWidget(this);
    Picture3->setGeometry(twipsRect(2040, 1560, 2775, 495));
    Command5 = button(Picture3, 120, QStringLiteral("Instaluj..."));
    Command9 = button(Picture3, 1440, QStringLiteral("Deinstaluj"));
    Label2 = new QLabel(QStringLiteral("Funkcja niedostępna. Aktualnie korzystasz z dysku USB."), this);
    Label2->setGeometry(twipsRect(120, 2040, 4695, 495));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    Label2->hide();

    // Each change of the chosen drive re-checks its status. While Form_Load fills the list, a
    // signal blocker stops this from firing once for every added item.
    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
}

void UsbDrivesPage::Form_Load()
{
    Label6->setText(LanguageText(326));
    Label4->setText(LanguageText(327));
    Label5->setText(LanguageText(302));
    Label2->setText(LanguageText(329));
    Command5->setText(LanguageText(330));
    Command9->setText(LanguageText(328));
    // The load work is handed to runEveryStep as three steps, in this order: the red status
    // colour, the portable layout, then the drive list.
    platform::runEveryStep({
        [this] { setTextColour(Label5, StatusRed); },
        [this] {
            // With PortableMode set, the list, status and both buttons are hidden and only Label2
            // shows. Picture3 itself stays visible, but its buttons do not.
            for (QWidget *control : {static_cast<QWidget *>(Label6), static_cast<QWidget *>(Drive1),
                                     static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label5),
                                     static_cast<QWidget *>(Command5), static_cast<QWidget *>(Command9)})
                control->setVisible(!PortableMode);
            Label2->setVisible(PortableMode);
        },
        [this] {
            // The list is filled quietly; the status check then runs once for the first drive.
            {
                // Without the blocker, clear and each addItem would emit currentIndexChanged. With
                // no drives the index becomes -1, so currentDrive gives "".
                const QSignalBlocker quiet(Drive1);
                Drive1->clear();
                for (const platform::Drive &drive : platform::removableDrives()) {
                    // The root becomes the item's data. DeviceRole is set only when the drive
                    // reports a device, so offeredDrive leaves device empty otherwise.
                    Drive1->addItem(platform::driveText(drive), drive.root);
                    // The file system the drive is on now: once it is another, the drive is not ready.
                    if (drive.device)
                        Drive1->setItemData(Drive1->count() - 1, QVariant::fromValue(*drive.device),
                                            DeviceRole);
                }
                Drive1->setCurrentIndex(Drive1->count() > 0 ? 0 : -1);
            }
            // This call is needed because the fill sent no signal. With an empty list,
            // RefreshUsbStatus throws and Drive1_Change shows red with both buttons off.
            Drive1_Change();
        },
    });
}

QString UsbDrivesPage::currentDrive() const
{
    // The index is checked before the data is read, so that no selection gives "".
    return Drive1->currentIndex() < 0 ? QString() : Drive1->currentData().toString();
}

platform::Drive UsbDrivesPage::offeredDrive() const
{
    // Rebuilds the listed drive: its root from the item, an empty second field, and the device
    // stored at fill time. Install and uninstall compare that device with the drive's present one,
    // so a drive swapped after listing comes back as DriveNotReady.
    platform::Drive drive{currentDrive(), QString(), std::nullopt};
    if (const QVariant device = Drive1->currentData(DeviceRole); device.isValid())
        drive.device = device.value<quint64>();
    return drive;
}

void UsbDrivesPage::RefreshUsbStatus()
{
    const QString drive = currentDrive();
    if (drive.isEmpty())
        throw platform::vbErrorFor(68);
    showStatus(PortableCopyInstalled(drive));
}

void UsbDrivesPage::showStatus(bool installed)
{
    // Exactly one button is enabled: installed enables uninstall (Command9), not installed enables
    // install (Command5).
    Label5->setText(LanguageText(installed ? 301 : 302));
    setTextColour(Label5, installed ? StatusGreen : StatusRed);
    Command5->setEnabled(!installed);
    Command9->setEnabled(installed);
}

void UsbDrivesPage::Drive1_Change()
{
    // Catches the throw for "no drive" and anything PortableCopyInstalled throws. It shows the
    // same text and colour as showStatus(false) but disables both buttons, so an unchecked drive
    // offers no action.
    try {
        RefreshUsbStatus();
    } catch (...) {
        Label5->setText(LanguageText(302));
        setTextColour(Label5, StatusRed);
        Command5->setEnabled(false);
        Command9->setEnabled(false);
    }
}

// After Done, the status is refreshed before the box opens, so the page behind it already shows
// the new state. The failure cases do not re-check the drive, so the page keeps the state from
// before the click.
void UsbDrivesPage::Command5_Click()
{
    const platform::Drive drive = offeredDrive();
    if (drive.root.isEmpty())
        return;
    switch (InstallPortableCopy(drive)) {
    case UsbOutcome::Done:
        Drive1_Change();
        platform::messageBox(platform::BoxKind::Information, LanguageText(298), AppTitle);
        break;
    case UsbOutcome::DriveNotReady:
        platform::messageBox(platform::BoxKind::Error, LanguageText(299), AppTitle);
        break;
    case UsbOutcome::Failed:
        platform::messageBox(platform::BoxKind::Error, LanguageText(300), AppTitle);
        break;
    }
}

void UsbDrivesPage::Command9_Click()
{
    const platform::Drive drive = offeredDrive();
    if (drive.root.isEmpty())
        return;
    // Same pattern as the install handler. DriveNotReady reuses the install's text (299); a failed
    // uninstall has its own text.
    switch (UninstallPortableCopy(drive)) {
    case UsbOutcome::Done:
        Drive1_Change();
        platform::messageBox(platform::BoxKind::Information, LanguageText(303), AppTitle);
        break;
    case UsbOutcome::DriveNotReady:
        platform::messageBox(platform::BoxKind::Error, LanguageText(299), AppTitle);
        break;
    case UsbOutcome::Failed:
        platform::messageBox(platform::BoxKind::Error, LanguageText(304), AppTitle);
        break;
    }
}

} // namespace kf

// Removable drives page of the settings window: the portable copy on a chosen drive
#pragma once

#include "platform/Drives.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace kf {

// The page's controls, placed in the settings window's frame for it. The window's load calls
// Form_Load; until then the controls keep their design state.
class UsbDrivesPage : public QWidget
{
public:
    explicit UsbDrivesPage(QWidget *parent = nullptr);

    QPointer<QLabel> Label6, Label4, Label5, Label2;
    QPointer<QComboBox> Drive1;
    QPointer<QWidget> Picture3;
    QPointer<QPushButton> Command5, Command9;

    // Captions, the portable layout, then the first offered drive and its status.
    void Form_Load();
    // The status of the chosen drive; throws (a VbError) when no drive is chosen.
    void RefreshUsbStatus();
    // The drive the list shows ("" when none).
    QString currentDrive() const;
    // That drive, with the file system its root was on when the list was filled.
    platform::Drive offeredDrive() const;

private:
    void Drive1_Change();
    void Command5_Click();
    void Command9_Click();
    void showStatus(bool installed);
};

} // namespace kf

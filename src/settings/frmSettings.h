// Settings window: the options, the language, the profiles and the removable-drives page
#pragma once

#include "platform/desktop/Form.h"
#include "settings/OptionBox.h"
#include "settings/UsbDrivesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace kf {

// Modeless, owned by the main window. Options are stored by OK (and by a profile switch), the
// language by its own Save; profile commands act at once.
class frmSettings : public Form
{
public:
    QPointer<QTabWidget> TabStrip1;
    QPointer<QPushButton> Command13, Command14;

    // General page.
    QPointer<QGroupBox> Frame2;
    QPointer<OptionBox> Check1, Check2, Check3, Check4, Check5;
    QPointer<QLabel> Label43;
    QPointer<QComboBox> optLang;
    QPointer<QWidget> Picture2;
    QPointer<QPushButton> Command1;

    // Removable drives page: the frame, and the page that holds its controls and handlers.
    QPointer<QGroupBox> Frame5;
    QPointer<UsbDrivesPage> usbPage;

    // Profiles page.
    QPointer<QGroupBox> Frame6;
    QPointer<QListWidget> lstData;
    QPointer<QLabel> Label9, Label11, Label13, Label14, Label12, Label10, Label1;
    QPointer<QWidget> Picture1;
    QPointer<QPushButton> Command8, Command3, Command4, Command12, Command11, Command10;
    QPointer<QCheckBox> Check14;

    // Writes the five options into the current profile's cfg.txt and temp_changeable into
    // config.txt.
    void SaveSettings();
    // The profile list as it stands, in its order.
    QStringList listedProfiles() const;

    // Delete and switch may end the process (restart), so tests run them directly.
    void Command3_Click();
    void Command4_Click();

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    QWidget *createGeneralPage();
    QWidget *createProfilesPage();
    void setCaptions();
    void loadProfiles();
    void loadOptions();

    void Command1_Click();
    void Command13_Click();
    void Command14_Click();
    void lstData_Click();
    void Command8_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    // The profile the commands act on; false with no item selected.
    bool selectedProfile(QString &name) const;
};

// Opens the settings window, owned by the main window; when it is open already, it only comes to
// the front with what it shows.
void OpenSettingsWindow();

} // namespace kf

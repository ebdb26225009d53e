// Log-in window: decides the profile the program runs with
#pragma once

#include "platform/desktop/Form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace kf {

class frmLogin : public Form
{
public:
    QPointer<QLabel> Image1;
    QPointer<QLabel> Label1;
    QPointer<QLabel> Label2;
    QPointer<QComboBox> Combo1;
    QPointer<QLabel> Label3;
    QPointer<QLineEdit> Text2;
    QPointer<QPushButton> Command1;
    QPointer<QPushButton> Command2;
    QPointer<QLineEdit> md5aa;

    // The extended combo-box classes need no registration with Qt; kept for its callers.
    bool InitCommonControlsVB() { return true; }

    // The profile whose item is selected in Combo1; "" with nothing selected.
    QString shownProfile() const;

    void Command1_Click();
    void Command2_Click();

protected:
    QWidget *createWindow() override;
    void Form_Initialize() override { InitCommonControlsVB(); }
    void Form_Load() override;
    void Form_QueryClose() override { Command2_Click(); }

private:
    void resetAdministratorIfAsked();
    void selectProfile(const QString &name);
    // Preselects a profile; false when the load is to end with the window shown.
    bool preselect();
    void enterFirstRun();
    // Records the profile as current and hands over to the program's windows. When `current`
    // cannot be written, says why and opens nothing: false.
    bool enterProfile(const QString &name, bool typedPassword);
};

} // namespace kf

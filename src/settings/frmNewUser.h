// Add-profile dialog: a new profile's name, password, reminder question, answer and e-mail address
#pragma once

#include "platform/desktop/EditBox.h"
#include "platform/desktop/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace kf {

// Modal for the whole program; works on the settings window's profile list.
class frmNewUser : public Form
{
public:
    QPointer<QLabel> Label3, Label1, Label2, Label4, Label6, Label5;
    // Name, question and e-mail address take the first line of pasted or dropped text; the
    // password and the answer are only hashed and keep whatever was entered.
    QPointer<EditLine> Text1, Text3, Text4;
    QPointer<QLineEdit> Text2, Text5;
    QPointer<QPushButton> Command2, Command1;

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    void Command2_Click();
};

} // namespace kf

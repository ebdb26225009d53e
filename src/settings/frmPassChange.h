// Password change: the current profile's password, reminder question, answer and e-mail address
#pragma once

#include "platform/desktop/EditBox.h"
#include "platform/desktop/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace kf {

// Modeless, owned by the settings window.
class frmPassChange : public Form
{
public:
    QPointer<QLabel> Label3, Label1, Label7, Label2, Label4, Label6, Label5;
    // Question and e-mail address take the first line of pasted or dropped text; the passwords
    // and the answer are only hashed and keep whatever was entered.
    QPointer<QLineEdit> Text1, Text2, Text5;
    QPointer<EditLine> Text3, Text4;
    QPointer<QPushButton> Command2, Command1;

    // Opens the window for the profile with its stored question and e-mail address; when it is
    // open already, it only comes to the front with what was typed.
    void openFor(const QString &profile);

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    void fill();
    void Command2_Click();
};

} // namespace kf

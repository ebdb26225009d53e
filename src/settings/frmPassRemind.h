// Password reminder: the selected profile's reminder question and the check of its answer
#pragma once

#include "platform/desktop/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace kf {

// Modeless, owned by the settings window; it keeps the profile and the stored answer it read at
// its load.
class frmPassRemind : public Form
{
public:
    QPointer<QLabel> Label2, Label3, Label4, Label6, Label1, Label5;
    QPointer<QLineEdit> Text1;
    QPointer<QPushButton> Command1, Command2;

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    void Command1_Click();

    QString m_storedAnswer;
};

} // namespace kf

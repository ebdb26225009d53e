// Export dialog: copies the current profile's entry file to a chosen folder
#pragma once

#include "platform/desktop/EditBox.h"
#include "platform/desktop/Form.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace kf {

// Modal. The target starts as the home folder's kfold_data.kfx.
class frmExport : public Form
{
public:
    QPointer<QGroupBox> Frame1;
    QPointer<QLabel> Label1, Label2;
    QPointer<EditLine> txtSelected;
    QPointer<QWidget> Picture1;
    QPointer<QPushButton> Command1, Command2, Command3;

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    void Command2_Click();
    void Command3_Click();
};

} // namespace kf

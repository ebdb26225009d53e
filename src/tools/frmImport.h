// Import dialog: replaces the current profile's entry file with a chosen one and restarts
#pragma once

#include "platform/desktop/EditBox.h"
#include "platform/desktop/Form.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace kf {

// Modal. Import is enabled only while a file is chosen.
class frmImport : public Form
{
public:
    QPointer<QGroupBox> Frame1;
    QPointer<QLabel> Label1, Label2;
    QPointer<EditLine> txtZipFName;
    QPointer<QWidget> Picture1;
    QPointer<QPushButton> Command1, Command3, Command4;

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    void Command1_Click();
    void Command3_Click();
};

} // namespace kf

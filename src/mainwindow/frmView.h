// New-entry dialog: the one place where an entry gets its title
#pragma once

#include "mainwindow/ClickImage.h"
#include "mainwindow/EntryBoxes.h"
#include "platform/desktop/EditBox.h"
#include "platform/desktop/Form.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace kf {

// Modal, owned by the main window. It builds the new entry in CurrentEntry, which the caller
// clears first; the title box is locked until the caller unlocks it.
class frmView : public Form
{
public:
    QPointer<QLabel> lblViewID, lblFullName, lblPhone, lblAge, lblAddress, lblInterests, lblExtra;
    QPointer<EditLine> txtDetails, txtFullName, txtPhone, txtAge, txtAddress;
    QPointer<EditArea> txtInterests, txtExtra;
    QPointer<ClickImage> Image6;
    QPointer<QPushButton> Command1, cmdSaveChanges, Command2;

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    void cmdSaveChanges_Click();
    void Command1_Click();

    EntryBoxes m_boxes;
};

} // namespace kf

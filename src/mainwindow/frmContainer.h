// Notification-area window: the hidden window that keeps the program alive after log-in
#pragma once

#include "platform/desktop/Form.h"

namespace kf {

// Writes all options on as the default cfg.txt of a profile that has none.
void WriteDefaultOptions();

class frmContainer : public Form
{
protected:
    QWidget *createWindow() override;
    void Form_Load() override;
};

} // namespace kf

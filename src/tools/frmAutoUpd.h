// Hidden automatic-update window: loaded after a typed-password log-in, never shown
#pragma once

#include "platform/desktop/Form.h"

#include <QPointer>
#include <QTimer>

namespace kf {

// Stays loaded, off the screen, until the program ends. The program does not check for
// updates by itself: the timer's tick does nothing.
class frmAutoUpd : public Form
{
public:
    QPointer<QTimer> Timer1;

    void Timer1_Timer() {}

protected:
    QWidget *createWindow() override;
    void Form_Load() override;
};

} // namespace kf

// Update check window: asks the maker's server for the newest version and offers the update page
#pragma once

#include "platform/desktop/Form.h"
#include "tools/HttpTransfer.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace kf {

// Modal. 900 ms after it loads it fetches the version file once; the answer gives a question
// (a newer version: open the update page?) or an information box (no newer version, or the
// check failed), then the window closes. Cancel, before or during the request, closes it with
// no box at all.
class frmUpdate : public Form
{
public:
    QPointer<QLabel> lblInfo;
    QPointer<QProgressBar> PB1;
    QPointer<QPushButton> cmdCanc;
    QPointer<QTimer> Timer1, Timer2;
    QPointer<HttpTransfer> Inet;

    void Timer1_Timer();
    void Timer2_Timer();
    void cmdCanc_Click();

protected:
    QWidget *createWindow() override;
    void Form_Load() override;
    void Form_Unload() override;
    void Form_QueryClose() override { cmdCanc_Click(); }

private:
    void answerArrived();
};

} // namespace kf

// Report window: the entries' report, shown read-only, printed and saved as text
#pragma once

#include "platform/desktop/Form.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace kf {

// Modal. The report is built from Entries when the window loads and does not follow later
// changes.
class frmRaport : public Form
{
public:
    QPointer<QPlainTextEdit> TxtLaporan;
    QPointer<QPushButton> Command1, Command2, Command4;

    // The report as built, lines joined by CR LF (the box shows them with plain line breaks).
    const QString &reportText() const { return m_report; }

protected:
    QWidget *createWindow() override;
    void Form_Load() override;

private:
    void Command1_Click();
    void Command2_Click();

    QString m_report;
};

} // namespace kf

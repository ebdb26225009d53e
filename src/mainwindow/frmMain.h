// Main window: the logged-in profile's window, its load and unload
#pragma once

#include "platform/desktop/Form.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace kf {

// For now the window opens the profile (caption, status bar, entry file) and saves the entries
// when it closes; the entry list, fields and commands come with the full main window.
class frmMain : public Form
{
public:
    // Status bar panels 1 (number of entries) and 3 (logged-in profile).
    QPointer<QLabel> StatusPanel1;
    QPointer<QLabel> StatusPanel3;
    // One-shot timer that a log-in with a typed password enables.
    QPointer<QTimer> Timer3;

    bool InitCommonControlsVB() { return true; }
    // The entry file was read by this load, so the unload saves it.
    bool entriesLoaded() const { return m_entriesLoaded; }

protected:
    QWidget *createWindow() override;
    void Form_Initialize() override { InitCommonControlsVB(); }
    void Form_Load() override;
    void Form_Unload() override;
    void Form_QueryClose() override;

private:
    bool m_entriesLoaded = false;
};

} // namespace kf

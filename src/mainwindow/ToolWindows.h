// Opening the import, export, report, generator, settings, update and About windows from the main window
#pragma once

#include <functional>

namespace kf {

// The windows the main window's commands open, each in its own way.
enum class ToolWindow {
    Import,            // modal, above the window it was opened from
    Export,            // modal, above the window it was opened from
    Report,            // modal, above the window it was opened from
    PasswordGenerator, // modal, above the window it was opened from; may write into a password box
    Settings,          // modeless, owned by the main window; only raised when already open
    Update,            // modal, no owner
    About,             // modal, no owner
    AutoUpdate,        // loaded hidden, never shown
};

// The password box the generator's result can be put into.
enum class GeneratorTarget {
    None,             // opened from the menu: the result can only be copied
    MainPassword,     // the main window's password box
    NewEntryPassword, // the new-entry dialog's password box
};

// One routine per window.
void ShowImportWindow();
void ShowExportWindow();
void ShowReportWindow();
void ShowPasswordGenerator(GeneratorTarget target);
void ShowSettingsWindow();
void ShowUpdateWindow();
void ShowAboutBox();
void LoadAutoUpdateWindow();

// What the routines ask for, handed to the opener installed last. The windows themselves are
// connected here as they are built; until then a request opens nothing.
struct ToolWindowRequest
{
    ToolWindow window;
    GeneratorTarget generatorTarget = GeneratorTarget::None;
};
using ToolWindowOpener = std::function<void(const ToolWindowRequest &request)>;

// Replaces the opener (tests record); returns the one installed before. An empty function
// restores the default.
ToolWindowOpener setToolWindowOpener(ToolWindowOpener opener);

} // namespace kf

// Qt's own standard texts (box buttons, file dialogs) in the program's language
#pragma once

#include <QString>

namespace kf::platform {

// The Qt translation that holds the standard texts of a program language: "qtbase_pl" for
// "Polish", "qtbase_de" for "Deutsch"; empty for English and any other name.
QString standardTextsCatalog(const QString &language);

// Makes Qt's standard texts follow the program's language: loads the language's catalog from
// Qt's translations folder, replacing the one installed before, or removes it for English.
// Returns false when a catalog was wanted but could not be loaded (Qt's English texts stay).
bool useStandardTexts(const QString &language);

} // namespace kf::platform

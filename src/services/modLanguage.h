// Language table: the 1000 texts every caption and message comes from
#pragma once

#include <QString>
#include <array>

namespace kf {

// Entries 0..999; empty until LoadLanguage fills them at start-up.
extern std::array<QString, 1000> LanguageStrings;

// Language text N (empty for an index outside 0..999).
const QString &LanguageText(int index);

// Reads "curLang" (storing "English" after a fixed error box when none is set) and fills
// LanguageStrings from ProgramFolder/languages/<name>/<name>.txt.
void LoadLanguage();

// Fills LanguageStrings from one language file. Returns 1 when the path is empty or names no
// file (nothing read), else 0.
int ParseLanguageFile(const QString &path);

// ProgramFolder/languages/<language>/<language>.txt, or "" for a name that could leave the
// languages folder ("/", "\" or "..").
QString LanguageFilePath(const QString &language);

} // namespace kf

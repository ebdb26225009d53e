// Language table: the 1000 texts every caption and message comes from
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kf {

// Entries 0..999; empty until LoadLanguage fills them at start-up.
extern std::array<QString, 1000> LanguageStrings;

// Language text N (empty for an index outside 0..999).
const QString &LanguageText(int index);

// Reads "curLang" (storing "English" after a fixed error box when none is set), fills
// LanguageStrings from ProgramFolder/languages/<name>/<name>.txt and puts Qt's own standard
// texts (box buttons, file dialogs) into the same language.
void LoadLanguage();

// Fills LanguageStrings from one language file (code-page text; a line ends at CR LF, a lone CR
// or a lone LF; a later line for the same index wins). Returns 1 when the path is empty or
// names no file (nothing read), else 0. When reading fails part way, the lines read before
// stay in the table.
int ParseLanguageFile(const QString &path);

// ProgramFolder/languages/<language>/<language>.txt, or "" for a name that could leave the
// languages folder ("/", "\" or "..") and for the empty name.
QString LanguageFilePath(const QString &language);

// One line of a language file, without its line end: the first three characters are the index
// (read with VbVal, rounded half to even), the fourth is skipped, the rest is the text with
// every "_" turned into CR. nullopt for a blank (spaces only) line, a ";" comment line and an
// index outside 0..999.
struct LanguageLine
{
    int index;
    QString text;
};
std::optional<LanguageLine> ParseLanguageLine(const QString &line);

// The number at the start of a text, read as VB's Val reads it: blanks, tabs and line feeds
// anywhere are ignored; an optional sign, digits, a decimal part and an exponent (E or D);
// "&H" and "&O" read hexadecimal and octal digits (up to 0xFFFF as a 16-bit number, so "&HFFFF"
// is -1). Reading stops at the first character that cannot continue the number; no number
// gives 0.
double VbVal(const QString &text);

} // namespace kf

// Refusing typed text that the program's files cannot hold
#pragma once

#include <QString>

namespace kf {

// True when every character of `text` fits the code page of the files. Otherwise shows the
// error box that names the field (its label caption, without "&" and the closing ":") and the
// first character that does not fit, and returns false: nothing is stored as "?".
bool CheckStorableText(const QString &fieldCaption, const QString &text);

// True when `text` holds no line break (CR LF), so that it can stand on one line of a file.
// Otherwise shows the error box 341 that names the field as CheckStorableText does, and returns
// false. A lone CR or LF is no line break.
bool CheckOneLineText(const QString &fieldCaption, const QString &text);

} // namespace kf

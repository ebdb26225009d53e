// Refusing typed text that the program's files cannot hold
#pragma once

#include <QString>

namespace kf {

// True when every character of `text` fits the code page of the files. Otherwise shows the
// error box that names the field (its label caption, without "&" and the closing ":") and the
// first character that does not fit, and returns false: nothing is stored as "?".
bool CheckStorableText(const QString &fieldCaption, const QString &text);

} // namespace kf

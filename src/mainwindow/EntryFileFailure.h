// The words for an entry file the main window could not read
#pragma once

#include "storage/EntryFile.h"

#include <QString>

namespace kf {

// Names the file and says why it was not read: the read error, or that it is damaged or no
// password list and was left as it is. Two lines, in the user's language.
QString EntryFileLoadFailureText(const QString &file, const EntryFileLoad &load);

} // namespace kf

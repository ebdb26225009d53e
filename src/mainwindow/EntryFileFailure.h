// The words for an entry file the main window could not read or write
#pragma once

#include "platform/VbError.h"
#include "storage/EntryFile.h"

#include <QString>

namespace kf {

// Names the file and says why it was not read: the read error, that it is damaged or no
// password list and was left as it is, or that it is too large. Two lines, in the user's
// language.
QString EntryFileLoadFailureText(const QString &file, const EntryFileLoad &load);

// Why a save of the entries failed, for the line below the box's own text: text 344 for entries
// too large for the file, otherwise the error's number and description.
QString EntryFileSaveFailureReason(const platform::VbError &error);

} // namespace kf

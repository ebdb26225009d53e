// The password report: its text, and the lines it is printed as
#pragma once

#include "platform/Printer.h"
#include "storage/EntryArray.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kf {

// "Keyfold 2008", text 284 with the time and date, text 285 with the profile's name, "===",
// then for every entry of `entries` in array order (not the sorted order of the list):
// "i) " text 286 title, text 242 user name, text 244 password, each value followed by two
// spaces. Lines are joined by CR LF; the last has no line break.
QString ReportText(const EntryArray &entries, const QString &profile, const QDateTime &now,
                   const QLocale &locale);

// The printed page: an empty line in the printer's font, then in Arial 8 the date and time,
// an empty line and the report's lines.
platform::PrintJob ReportPrintJob(const QString &report, const QDateTime &now, const QLocale &locale);

} // namespace kf

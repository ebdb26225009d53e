// Clock seam: the date and time the program reads from the system clock
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <functional>

namespace kf::platform {

using ClockHandler = std::function<QDateTime()>;

// The local date and time now.
QDateTime currentDateTime();

// A time in the locale's long time format without its time zone ("14:05:09", "2:05:09 PM"), and
// a date in its short date format: how the system writes a time and a date as text. No-break
// spaces come out as plain spaces, which every code page holds.
QString localTimeText(const QTime &time, const QLocale &locale);
QString localDateText(const QDate &date, const QLocale &locale);

// Replaces the clock (tests set a fixed time); returns the one installed before. An empty
// function restores the system clock.
ClockHandler setClockHandler(ClockHandler handler);

} // namespace kf::platform

// A run-time error with a number and a description, as the program's error boxes show them
#pragma once

#include <QString>

namespace kf::platform {

struct VbError
{
    int number = 0;
    QString description;

    bool isError() const { return number != 0; }
    // "Error #53: File not found", the tail of every composed error box.
    QString boxTail() const { return QStringLiteral("Error #%1: %2").arg(number).arg(description); }
};

// The error with its number and the standard description that the Windows runtime gave it
// (7 "Out of memory", 53 "File not found", ...); an unknown number gets "Application-defined or
// object-defined error". Raised errors are thrown as VbError values.
VbError vbErrorFor(int number);

// Maps an errno value to the error the Windows program raised for the same failure.
VbError errorFromErrno(int err);

} // namespace kf::platform

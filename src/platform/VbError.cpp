// Run-time error numbers, their standard descriptions, and errno -> numbered error
#include "platform/VbError.h"

#include <cerrno>
#include <cstring>

namespace kf::platform {
namespace {

// A row of the description table: an error number and the runtime's text for it.
struct Description
{
    int number;
    const char *text;
};

// The runtime's own words for the errors this program can meet. Error 25 is left out on purpose:
// the callers that raise it give their own description.
constexpr Description kDescriptions[] = {
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "Expression too complex"},
    {17, "Can't perform requested operation"},
    {18, "User interrupt occurred"},
    {20, "Resume without error"},
    {28, "Out of stack space"},
    {35, "Sub or Function not defined"},
    {47, "Too many DLL application clients"},
    {48, "Error in loading DLL"},
    {49, "Bad DLL calling convention"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {74, "Can't rename with different drive"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {92, "For loop not initialized"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {321, "Invalid file format"},
    {322, "Can't create necessary temporary file"},
    {380, "Invalid property value"},
    {482, "Printer error"},
    {484, "Problem getting printer information from the system. Make sure the printer is set up correctly."},
};

} // namespace

VbError vbErrorFor(int number)
{
    // Number 0 means no error: the default VbError, whose isError() is false and whose description
    // is empty.
    if (number == 0)
        return {};
    // A linear search of the table. A number it lacks, such as 25, gets the general description,
    // e.g. {25, "Application-defined or object-defined error"}, which the caller may replace.
    for (const Description &d : kDescriptions) {
        if (d.number == number)
            return {number, QString::fromLatin1(d.text)};
    }
    return {number, QStringLiteral("Application-defined or object-defined error")};
}

VbError errorFromErrno(int err)
{
    // errno 0 gives no error. Each listed value maps to one fixed number: ENOENT becomes 53 "File
    // not found", and EACCES, EPERM and EROFS all become 70 "Permission denied".
    switch (err) {
    case 0:
        return {};
    case ENOENT:
        return vbErrorFor(53);
    case ENOTDIR:
        return vbErrorFor(76);
    case EACCES:
    case EPERM:
    case EROFS:
        return vbErrorFor(70);
    case ENOSPC:
    case EDQUOT:
        return vbErrorFor(61);
    case ENOMEDIUM:
    case ENODEV:
        return vbErrorFor(71);
    case EIO:
        return vbErrorFor(57);
    // Every errno value not named above becomes error 75.
    default: {
        // Anything else keeps the system's words beside the general access error.
        VbError e = vbErrorFor(75);
        // strerror returns text in the local 8-bit encoding, hence fromLocal8Bit. With EBUSY under
        // glibc's English messages the description reads "Path/File access error (Device or
        // resource busy)".
        e.description += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(err)));
        return e;
    }
    }
}

} // namespace kf::platform

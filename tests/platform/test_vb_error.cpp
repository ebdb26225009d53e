// Run-time error descriptions and the errno mapping
#include "TestEnvironment.h"
#include "platform/VbError.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace {

using namespace kf::platform;

// Each listed number must come back unchanged in the number field, with its run-time text as the
// description. Unlisted numbers (25, 1000 and the negative -1) all fall back to the
// application-defined description rather than failing.
TEST(VbError, NumbersGetTheRuntimeDescriptions)
{
    const std::pair<int, const char *> cases[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {48, "Error in loading DLL"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {58, "File already exists"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {68, "Device unavailable"},
        {70, "Permission denied"},
        {71, "Disk not ready"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {321, "Invalid file format"},
        // Numbers without a text of their own, 25 among them (its raisers give their own words).
        {25, "Application-defined or object-defined error"},
        {1000, "Application-defined or object-defined error"},
        {-1, "Application-defined or object-defined error"},
    };
    for (const auto &[number, text] : cases) {
        const VbError e = vbErrorFor(number);
        EXPECT_EQ(e.number, number);
        EXPECT_EQ(e.description, QString::fromLatin1(text)) << number;
    }
    // Number 0 gives a VbError whose isError() is false, so 0 is how callers learn there is
    // nothing to report.
    EXPECT_FALSE(vbErrorFor(0).isError());
    EXPECT_EQ(vbErrorFor(53).boxTail(), QStringLiteral("Error #53: File not found"));
}

// Comparing boxTail strings checks that the number and the description both agree with the VbError
// for that number.
TEST(VbError, ErrnoValuesMapToTheErrorsOfTheSameFailure)
{
    const std::pair<int, int> cases[] = {
        {ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70},    {EPERM, 70},  {EROFS, 70},
        {ENOSPC, 61}, {EDQUOT, 61},  {ENOMEDIUM, 71}, {ENODEV, 71}, {EIO, 57},
    };
    for (const auto &[err, number] : cases)
        EXPECT_EQ(errorFromErrno(err).boxTail(), vbErrorFor(number).boxTail()) << err;
    EXPECT_FALSE(errorFromErrno(0).isError());
    // An errno with no mapping of its own, EBUSY here, becomes error 75, with a text for the errno
    // added in parentheses after the standard description.
    EXPECT_EQ(errorFromErrno(EBUSY).boxTail(),
              QStringLiteral("Error #75: Path/File access error (Device or resource busy)"));
}

} // namespace

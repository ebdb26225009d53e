// Finding Windows-style paths on disk whatever the letter case
#include "TestEnvironment.h"
#include "platform/Paths.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace kf::platform;
using kf::test::writeAll;

// The tree holds folders whose names differ only in case, and each case pairs a base folder and a
// relative path with the path that should come back.
TEST(Paths, ResolveCaseInsensitiveFindsEachComponentIgnoringCase)
{
    kf::test::TestEnvironment env;
    const QString root = env.root() + "/tree";
    QDir().mkpath(root + "/languages/English");
    // These two folders under both differ only in case, so the cases show that an exact spelling
    // picks its own folder and that ENGLISH, which matches neither exactly, is expected to give
    // English.
    QDir().mkpath(root + "/both/English");
    QDir().mkpath(root + "/both/english");
    writeAll(root + "/languages/English/readme.txt", "x");

    struct Case
    {
        QString base, relative, expected;
    };
    // Backslashes and repeated separators count as one separator. Once a component is not found,
    // it and every component after it are kept as written, even past a file. An empty relative
    // path gives the base.
    const Case cases[] = {
        {root, "languages/english/readme.txt", root + "/languages/English/readme.txt"},
        {root, "\\languages\\english\\README.TXT", root + "/languages/English/readme.txt"},
        {root + "/", "//LANGUAGES\\/english", root + "/languages/English"},
        {root, "both/english", root + "/both/english"},
        {root, "both\\English", root + "/both/English"},
        {root, "both/ENGLISH", root + "/both/English"},
        {root, "\\languages\\polish\\Readme.TXT", root + "/languages/polish/Readme.TXT"},
        {root, "Missing\\ENGLISH\\readme.txt", root + "/Missing/ENGLISH/readme.txt"},
        {root, "languages/english/readme.txt/More", root + "/languages/English/readme.txt/More"},
        {root, "", root},
        {"/", root.mid(1).toUpper() + "\\Languages\\ENGLISH", root + "/languages/English"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolveCaseInsensitive(c.base, c.relative), c.expected)
            << c.base.toStdString() << " + " << c.relative.toStdString();
}

} // namespace

// Code page conversions: Windows-1250 by default, Windows-1252 on request
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

using kf::platform::fromAnsi;
using kf::platform::toAnsi;

TEST(CodePage, EveryByteRoundTripsInBothCodePages)
{
    // Builds a buffer holding each of the 256 byte values once, so that every byte is checked in
    // each code page.
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    for (int cp : {1250, 1252}) {
        kf::platform::setCodePageForTests(cp);
        EXPECT_EQ(toAnsi(fromAnsi(all)), all) << cp;
    }
    // The code page chosen with setCodePageForTests outlives the test, so it is put back to the
    // default for the tests that follow.
    kf::platform::setCodePageForTests(1250);
}

TEST(CodePage, PolishAndGermanLettersMapToTheirBytes)
{
    kf::platform::setCodePageForTests(1250);
    EXPECT_EQ(toAnsi(QStringLiteral("Hasło: ąęśćżźńó ÄÖÜß €")),
              QByteArray("Has\xB3o: \xB9\xEA\x9C\xE6\xBF\x9F\xF1\xF3 \xC4\xD6\xDC\xDF \x80"));
    // Each byte in this string comes back as the code point of the same value.
    EXPECT_EQ(fromAnsi(QByteArray("\x81\x83\x88\x90\x98")), QStringLiteral("\u0081\u0083\u0088\u0090\u0098"));

    kf::platform::setCodePageForTests(1252);
    // Under 1252 the first letter has no byte and becomes '?', while the other letter still maps
    // to a single byte.
    EXPECT_EQ(toAnsi(QStringLiteral("ł é")), QByteArray("? \xE9"));
    kf::platform::setCodePageForTests(1250);
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    kf::platform::setCodePageForTests(1250);
    EXPECT_EQ(toAnsi(QStringLiteral("a\u4e2db\u00e8")), QByteArray("a?b?"));
    // The euro sign survives the trip there and back, and the character the code page cannot hold
    // comes back as '?'.
    EXPECT_EQ(kf::platform::ansiRoundTrip(QStringLiteral("x\u20acy\u4e2d")), QStringLiteral("x\u20acy?"));
}

} // namespace

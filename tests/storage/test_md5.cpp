// MD5 text: digest bytes below 0x10 keep their upper-case digit
#include "platform/CodePage.h"
#include "storage/modMD5.h"

#include <gtest/gtest.h>

namespace {

TEST(MD5Hex, MixedCaseFormOfKnownDigests)
{
    struct Case
    {
        const char16_t *text;
        const char *expected;
    };
    const Case cases[] = {
        {u"", "d41d8cd98f00b204e9800998ecf8427e"},       // small bytes that are digits only
        {u"a", "0Cc175b9c0f1b6a831c399e269772661"},      // first byte 0x0C
        {u"master", "eb0A191797624dd3a48fa681d3061212"}, // 0x0A inside
        {u"tajne", "77f869401de682f60E0E749493ab793d"},  // two small bytes in a row
        {u"Ąę", "ff1b0Effaf8b272d6d28219ea2335cd8"},     // hashed as Windows-1250 bytes A5 EA
        {u"hasło1", "748f0E32e3ef805f2b83c668079828b5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kf::MD5Hex(QString::fromUtf16(c.text)), QString::fromLatin1(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(MD5Hex, DigestBytesAroundSixteen)
{
    const QByteArray digest = QByteArray::fromHex("0aab0550000f10ff0000000000000000");
    EXPECT_EQ(kf::DigestToHex(digest), QStringLiteral("0Aab0550000F10ff0000000000000000"));
}

TEST(MD5Hex, CharacterOutsideTheCodePageHashesAsQuestionMark)
{
    EXPECT_EQ(kf::MD5Hex(QStringLiteral("\u4e2d")), kf::MD5Hex(QStringLiteral("?")));
    EXPECT_EQ(kf::TextToAnsiBytes(QStringLiteral("ab")), QByteArray("ab\0", 3));
}

} // namespace

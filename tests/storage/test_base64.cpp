// Base64 codec: unpadded 64-character lines, tolerant decoding, the bad-group box
#include "TestEnvironment.h"
#include "platform/CodePage.h"
#include "storage/Module1.h"

#include <gtest/gtest.h>

namespace {

using kf::platform::BoxAnswer;
using kf::platform::BoxKind;

TEST(Base64, EncodesShortTextsWithoutPadding)
{
    // No padding: one byte gives two characters, two give three, three give four.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""}, {"A", "QQ"}, {"AB", "QUI"}, {"ABC", "QUJD"}};
    for (const auto &[text, coded] : cases)
        EXPECT_EQ(kf::Base64Encode(QString::fromLatin1(text)), QString::fromLatin1(coded)) << text;
}

TEST(Base64, BreaksTheLineAfterEverySixteenthGroup)
{
    struct Case
    {
        int length;
        const char *shape; // line lengths, "|" for CR LF
    };
    // A 48-byte text is 16 groups of four, so 64 characters followed by CR LF; 45 bytes is 15
    // groups and 60 characters with no break; 46 bytes starts a 16th group, so its 62 characters
    // are also followed by a break.
    const Case cases[] = {{45, "60"}, {46, "62|"}, {47, "63|"}, {48, "64|"}, {49, "64|2"}, {96, "64|64|"}};
    for (const Case &c : cases) {
        QString text;
        for (int i = 0; i < c.length; ++i)
            text += QChar(u'a' + i % 26);
        const QString coded = kf::Base64Encode(text);
        QString shape;
        // Each piece adds its length and a "|", and an empty piece adds only the "|"; the final
        // chop removes the last separator, so "64|" means a trailing CR LF.
        for (const QString &piece : coded.split(QStringLiteral("\r\n")))
            shape += (piece.isEmpty() ? QString() : QString::number(piece.size())) + u'|';
        shape.chop(1);
        EXPECT_EQ(shape, QString::fromLatin1(c.shape)) << c.length;
        // Apart from the breaks it is standard Base64 without padding.
        EXPECT_EQ(QString(coded).remove(QStringLiteral("\r\n")),
                  QString::fromLatin1(text.toLatin1().toBase64(QByteArray::OmitTrailingEquals)));
        EXPECT_FALSE(coded.contains(u'='));
    }
}

TEST(Base64, DecodesPaddedUnpaddedAndBlankSeparatedGroups)
{
    kf::test::TestEnvironment env;
    // The recorder proves that no valid input shows a box.
    kf::test::MessageBoxRecorder boxes;
    const std::pair<const char *, const char *> cases[] = {
        {"QQ", "A"},
        {"QQ==", "A"},
        {"QUI", "AB"},
        {"QUI=", "AB"},
        {"QUJD", "ABC"},
        {"QU JD", "ABC"},
        {"Q\r\nU\tJ D\r\n", "ABC"},
        {"", ""},
    };
    for (const auto &[coded, text] : cases) {
        EXPECT_EQ(kf::Base64Decode(QString::fromLatin1(coded)), QString::fromLatin1(text)) << coded;
        EXPECT_EQ(kf::Base64DecodeBytes(coded), QByteArray(text)) << coded;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(Base64, BadGroupAsksAndOkOrCancelDecides)
{
    struct Case
    {
        const char *coded;
        std::vector<BoxAnswer> answers;
        const char *result;
        QStringList groups; // shown in the boxes, in order
    };
    const Case cases[] = {
        {"Q", {BoxAnswer::Ok}, "???", {"Q==="}},
        {"Q", {BoxAnswer::Cancel}, "", {"Q==="}},
        {"QUJD-A==", {BoxAnswer::Ok}, "ABC???", {"-A=="}},
        {"QUJD-A==", {BoxAnswer::Cancel}, "ABC", {"-A=="}},
        {"=QUJ", {BoxAnswer::Ok}, "???", {"=QUJ"}},
        {"Q=QQ", {BoxAnswer::Ok}, "???", {"Q=QQ"}},
        // Each bad group asks again; Cancel on the second keeps what came before it.
        {"**AAQUJD##AAQUJD", {BoxAnswer::Ok, BoxAnswer::Cancel}, "???ABC", {"**AA", "##AA"}},
    };
    for (const Case &c : cases) {
        // The text and byte decoders must give the same result and the same boxes.
        for (bool bytes : {false, true}) {
            kf::test::TestEnvironment env;
            kf::test::MessageBoxRecorder boxes;
            for (BoxAnswer a : c.answers)
                boxes.answer(a);
            const QString result = bytes ? QString::fromLatin1(kf::Base64DecodeBytes(c.coded))
                                         : kf::Base64Decode(QString::fromLatin1(c.coded));
            EXPECT_EQ(result, QString::fromLatin1(c.result)) << c.coded;
            EXPECT_FALSE(kf::IsBase64Text(c.coded)) << c.coded;
            ASSERT_EQ(boxes.boxes().size(), std::size_t(c.groups.size())) << c.coded;
            for (qsizetype i = 0; i < c.groups.size(); ++i) {
                const auto &box = boxes.boxes()[std::size_t(i)];
                EXPECT_EQ(box.kind, BoxKind::Base64Error);
                EXPECT_EQ(box.text, QStringLiteral("Illegal Characters <%1> found").arg(c.groups[i]));
                EXPECT_EQ(box.caption, QStringLiteral("PROGRAM ERROR"));
            }
        }
    }
}

TEST(Base64, EveryCodePageCharacterRoundTripsIncludingNul)
{
    kf::test::TestEnvironment env;
    kf::test::MessageBoxRecorder boxes;
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // 512 bytes, every byte value twice.
    all += all;
    const QString text = kf::platform::fromAnsi(all);
    // The step is 1 + length / 8, so the lengths are 0 to 8 one by one, then 10, 12, … 16, 19, and
    // so on up to the whole text.
    for (qsizetype length = 0; length <= text.size(); length += 1 + length / 8) {
        const QString piece = text.left(length);
        EXPECT_EQ(kf::Base64Decode(kf::Base64Encode(piece)), piece) << length;
        EXPECT_EQ(kf::Base64DecodeBytes(kf::Base64EncodeBytes(all.left(length))), all.left(length)) << length;
        EXPECT_TRUE(kf::IsBase64Text(kf::Base64EncodeBytes(all.left(length)))) << length;
    }
    // A character the code page cannot hold is coded as "?".
    EXPECT_EQ(kf::Base64Decode(kf::Base64Encode(QStringLiteral("a\u4e2db"))), QStringLiteral("a?b"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(Base64, InnerOperations)
{
    EXPECT_EQ(kf::Base64CharOf(0), u'A');
    EXPECT_EQ(kf::Base64CharOf(26), u'a');
    EXPECT_EQ(kf::Base64CharOf(52), u'0');
    EXPECT_EQ(kf::Base64CharOf(62), u'+');
    EXPECT_EQ(kf::Base64CharOf(63), u'/');
    // "=" reads as 0; anything outside the alphabet, including CR and a character beyond Latin-1,
    // gives 255.
    const std::pair<QChar, int> values[] = {{u'A', 0},   {u'z', 51},   {u'9', 61},
                                            {u'+', 62},  {u'/', 63},   {u'=', 0},
                                            {u'-', 255}, {u'\r', 255}, {QChar(0x104), 255}};
    for (const auto &[c, v] : values)
        EXPECT_EQ(kf::Base64ValueOf(c), v) << int(c.unicode());

    // "=" is accepted in the last two places but not at the start or in second place; an empty
    // group is invalid, and a trailing CR LF is accepted.
    const std::pair<const char *, bool> groups[] = {{"QUJD", true},   {"QQ==", true},  {"QU=D", true},
                                                    {"Q=QQ", false},  {"=QUJ", false}, {"", false},
                                                    {"QU\r\n", true}, {"QU-D", false}};
    for (const auto &[g, valid] : groups)
        EXPECT_EQ(kf::IsValidBase64(QString::fromLatin1(g)), valid) << g;
    EXPECT_TRUE(kf::IsBase64Text("QUJD QQ==\r\nQUI\t"));
    EXPECT_TRUE(kf::IsBase64Text(""));

    // Missing input bits come out as "A", value 0, and not as "=".
    EXPECT_EQ(kf::EncodeBase64Group(QStringLiteral("A")), QStringLiteral("QQAA"));
    EXPECT_EQ(kf::EncodeBase64Group(QStringLiteral("ABC")), QStringLiteral("QUJD"));
    EXPECT_EQ(kf::DecodeBase64Group(QStringLiteral("QQ==")), QStringLiteral("A"));
    EXPECT_EQ(kf::DecodeBase64Group(QStringLiteral("QUI=")), QStringLiteral("AB"));
    EXPECT_EQ(kf::DecodeBase64Group(QStringLiteral("QU=A")).size(), 3); // "=" in third place only
    // Fewer than four characters, or a group holding CR LF, decodes to an empty string.
    EXPECT_EQ(kf::DecodeBase64Group(QStringLiteral("QQ")), QString());
    EXPECT_EQ(kf::DecodeBase64Group(QStringLiteral("QU\r\n")), QString());
    EXPECT_EQ(kf::StripBlanks(QStringLiteral(" a\tb\r\nc d\r")), QStringLiteral("abcd"));
}

} // namespace

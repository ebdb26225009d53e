// Refusing typed text the files' code page cannot hold: which characters, and the box that names them
#include "TestEnvironment.h"
#include "platform/CodePage.h"
#include "services/StorableText.h"
#include "services/modLanguage.h"
#include "storage/AppGlobals.h"

#include <gtest/gtest.h>

namespace {

// Installs the text of message 331 with two placeholders and clears it afterwards. It also
// restores the code page that each case changes.
class StorableText : public ::testing::Test
{
protected:
    StorableText()
    {
        // CheckStorableText formats this text with the field's name, then the refused character.
        kf::LanguageStrings[331] = QStringLiteral("Field [%1] cannot hold [%2].");
        m_savedCodePage = kf::platform::activeCodePage();
    }
    ~StorableText() override
    {
        kf::LanguageStrings[331].clear();
        kf::platform::setCodePageForTests(m_savedCodePage);
    }

    kf::test::MessageBoxRecorder boxes;

private:
    // The constructor overwrites this initial value with the active page.
    int m_savedCodePage = 1250;
};

TEST_F(StorableText, RefusesTheFirstCharacterTheCodePageCannotHold)
{
    struct Case
    {
        int codePage;
        QString text;
        QString shown; // "" when the text is accepted
    };
    // Each case names the first character the page cannot hold, or none. The euro sign fits both
    // pages, a character outside the basic plane is refused by both, and empty text is accepted.
    const Case cases[] = {
        {1250, QStringLiteral("Łódź Ćma €ü"), ""},
        {1252, QStringLiteral("£100€ü"), ""},
        {1250, QStringLiteral("£100€ü"), QStringLiteral("£")},
        {1252, QStringLiteral("Ćma"), QStringLiteral("Ć")},
        {1250, QStringLiteral("Жук"), QStringLiteral("Ж")},
        // A character outside the basic plane is named whole, not as half of it.
        {1250, QStringLiteral("abc😀x"), QStringLiteral("😀")},
        {1252, QStringLiteral("😀"), QStringLiteral("😀")},
        {1250, QString(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.codePage).arg(c.text).toStdString());
        kf::platform::setCodePageForTests(c.codePage);
        boxes.clear();
        const bool accepted = kf::CheckStorableText(QStringLiteral("Password:"), c.text);
        // Acceptance goes with showing no box: text is accepted exactly when no character is
        // named.
        EXPECT_EQ(accepted, c.shown.isEmpty());
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(boxes.boxes().empty());
            continue;
        }
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].kind, kf::platform::BoxKind::Error);
        EXPECT_EQ(boxes.boxes()[0].caption, kf::AppTitle);
        EXPECT_EQ(boxes.boxes()[0].text, "Field [Password] cannot hold [" + c.shown + "].");
    }
}

TEST_F(StorableText, NamesTheFieldByItsCaptionWithoutAccessKeyAndColon)
{
    kf::platform::setCodePageForTests(1250);
    // The access-key ampersand, the trailing colon and surrounding blanks are stripped, so all
    // three captions name the same field.
    for (const QString caption : {"&User name:", "User name", " User name: "}) {
        boxes.clear();
        EXPECT_FALSE(kf::CheckStorableText(caption, QStringLiteral("Жук")));
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Field [User name] cannot hold [Ж]."));
    }
}

} // namespace

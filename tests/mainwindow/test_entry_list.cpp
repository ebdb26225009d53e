// Entry list items: the full list, the search and the title of an item
#include "TestEnvironment.h"
#include "mainwindow/EntryList.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace kf;

namespace {

// The arguments follow this order: title, account, password, document, web address, pass phrase,
// note, picture. The tables below depend on that order. Fields that are not given stay empty.
PasswordEntry entry(const QString &title, const QString &account = {}, const QString &password = {},
                    const QString &document = {}, const QString &url = {}, const QString &passphrase = {},
                    const QString &note = {}, const QString &picture = {})
{
    PasswordEntry e;
    e.EntryTitle = title;
    e.AccountName = account;
    e.Password = password;
    e.Document = document;
    e.Url = url;
    e.Passphrase = passphrase;
    e.Note = note;
    e.PictureData = picture;
    return e;
}

// The tests expect a single record placed here to have entryIndex 1, so assign fills from index 1
// upward.
EntryArray arrayOf(std::vector<PasswordEntry> records)
{
    EntryArray a;
    a.assign(std::move(records));
    return a;
}

QStringList texts(const std::vector<ListItem> &items)
{
    QStringList out;
    for (const ListItem &item : items)
        out << item.text;
    return out;
}

std::vector<int> indexes(const std::vector<ListItem> &items)
{
    std::vector<int> out;
    for (const ListItem &item : items)
        out.push_back(item.entryIndex);
    return out;
}

} // namespace

TEST(EntryList, SearchShowsTheFirstMatchingFieldOfEachEntry)
{
    struct Case
    {
        PasswordEntry entry;
        QString search;
        // An empty item means the search must give no hit at all.
        QString item; // empty: no hit
    };
    // A title or document hit shows the title alone. An account hit adds "(account)". A password,
    // web address or pass phrase hit adds a labelled value. Case is ignored, so "SMITH" finds
    // "jsmith".
    const Case cases[] = {
        {entry("Bank", "jsmith"), "SMITH", "Bank (jsmith)"},
        {entry("Smithy", "jsmith"), "smith", "Smithy"},
        {entry("Bank", "jsmith", "s3cret"), "cre", "Bank (Password: s3cret)"},
        {entry("Bank", "", "", "/home/me/contract.pdf"), "contract", "Bank"},
        {entry("Shop", "", "", "", "https://shop.example.com/"), "Example",
         "Shop (URL: https://shop.example.com/)"},
        {entry("Wifi", "", "", "", "", "Correct Horse"), "horse", "Wifi (Passphrase: Correct Horse)"},
        {entry("Mail", "", "", "", "", "", "pin 1234\r\nat the desk"), "1234\r\nat", "Mail"},
        // Earlier fields win: user name before password, document before web address, web address
        // before pass phrase, pass phrase before note.
        {entry("Bank", "user1", "user1pw"), "user", "Bank (user1)"},
        {entry("Bank", "", "", "site.pdf", "https://site.example/"), "site", "Bank"},
        {entry("Bank", "", "", "", "https://k.example/", "k.example"), "K.EX",
         "Bank (URL: https://k.example/)"},
        {entry("Bank", "", "", "", "", "phrase x", "phrase y"), "phrase", "Bank (Passphrase: phrase x)"},
        // The password comes before the web address: only its text is shown.
        {entry("Both", "", "example", "", "https://example.com/"), "example", "Both (Password: example)"},
        // Blanks are part of the search text.
        {entry("Bank", "john smith"), "n s", "Bank (john smith)"},
        {entry("Bank", "johnsmith"), " smith", ""},
        // The picture is never searched.
        {entry("Bank", "jsmith", "pw", "doc", "url", "phrase", "note", "secret"), "secret", ""},
        {entry("", "jsmith"), "smith", " (jsmith)"},
        // Letters outside ASCII match without regard to case.
        {entry("ŁÓDŹ Bank"), "łódź", "ŁÓDŹ Bank"},
        {entry("Bank", "ärger"), "ÄRGER", "Bank (ärger)"},
        {entry("Straße", "", "GRÜN"), "grün", "Straße (Password: GRÜN)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search.toStdString() + " -> " + c.item.toStdString());
        const auto items = SearchEntries(arrayOf({c.entry}), c.search);
        // The entry's index is checked as 1, since arrayOf puts the lone record there.
        if (c.item.isEmpty()) {
            EXPECT_TRUE(items.empty());
        } else {
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0].text, c.item);
            EXPECT_EQ(items[0].entryIndex, 1);
        }
    }
}

// In masked mode a password hit shows one star per character: "Zx9!kq#Lm2&p" has 12 characters and
// gives 12 stars, and "zażółć" gives 6. Hits in other fields and title hits show their text in
// both modes, and both modes report the same entries.
TEST(EntryList, MaskedPasswordHitsShowOneStarPerCharacterAndMatchAsBefore)
{
    struct Case
    {
        PasswordEntry entry;
        QString search;
        QString plain;
        QString masked;
    };
    const Case cases[] = {
        {entry("Gmail", "", "Zx9!kq#Lm2&p"), "KQ#", "Gmail (Password: Zx9!kq#Lm2&p)",
         "Gmail (Password: ************)"},
        {entry("Bank", "", "zażółć"), "ŻÓŁ", "Bank (Password: zażółć)", "Bank (Password: ******)"},
        {entry("Shop", "", "GRÜSSE"), "grüsse", "Shop (Password: GRÜSSE)", "Shop (Password: ******)"},
        // Hits in other fields, the long password included, show their text.
        {entry("Bank", "me", "me"), "me", "Bank (me)", "Bank (me)"},
        {entry("Wifi", "", "x", "", "", "Correct Horse"), "horse", "Wifi (Passphrase: Correct Horse)",
         "Wifi (Passphrase: Correct Horse)"},
        {entry("Shop", "", "s", "", "https://s.example/"), "example", "Shop (URL: https://s.example/)",
         "Shop (URL: https://s.example/)"},
        {entry("secret", "", "secret"), "secret", "secret", "secret"},
        {entry("Bank", "", "pw"), "nothing", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search.toStdString() + " -> " + c.plain.toStdString());
        const EntryArray entries = arrayOf({c.entry});
        const auto plain = SearchEntries(entries, c.search, PasswordHits::Plain);
        const auto masked = SearchEntries(entries, c.search, PasswordHits::Masked);
        EXPECT_EQ(texts(plain), c.plain.isEmpty() ? QStringList() : QStringList{c.plain});
        EXPECT_EQ(texts(masked), c.masked.isEmpty() ? QStringList() : QStringList{c.masked});
        EXPECT_EQ(indexes(masked), indexes(plain));
    }
}

// Each of the 22 texts is wrapped as "x…y" and searched with each of the 22 texts, which makes 484
// pairs. The result must match QString::toLower on both sides followed by contains.
TEST(EntryList, SearchMatchesLikeLowerCaseContains)
{
    // Letters whose lower case is unusual: longer than the letter, outside the BMP, a title case,
    // or equal to another letter's lower case (the Kelvin sign); a lone surrogate.
    const QString texts[] = {
        "İ",      "i\u0307", "i", "I", "ı", "ß", "SS", "ẞ", "Σ", "σ", "ς",
        "\u212A", "k",       "ſ", "s", "ǅ", "ǆ", "𐐀",  "𐐨", "Ł", "ł", QString(QChar(0xD801)),
    };
    for (const QString &field : texts) {
        const EntryArray entries = arrayOf({entry("x" + field + "y")});
        for (const QString &search : texts) {
            const bool expected = ("x" + field + "y").toLower().contains(search.toLower());
            EXPECT_EQ(!SearchEntries(entries, search).empty(), expected)
                << "field " << field.toStdString() << ", search " << search.toStdString();
        }
    }
}

// Hits come in index order 1, 3, 4, 5; entry 2 has no "mark" and is skipped. Each keeps the form
// for the field that matched. An empty search gives no items.
TEST(EntryList, SearchListsHitsInIndexOrderWithTheirEntries)
{
    const EntryArray entries = arrayOf({
        entry("Zoo", "mark"),
        entry("Bank", "john"),
        entry("Mark's shop"),
        entry("Mail", "", "", "", "https://mark.example/"),
        entry("Bank", "", "marker"),
    });
    const auto items = SearchEntries(entries, "MARK");
    EXPECT_EQ(texts(items), (QStringList{"Zoo (mark)", "Mark's shop", "Mail (URL: https://mark.example/)",
                                         "Bank (Password: marker)"}));
    EXPECT_EQ(indexes(items), (std::vector<int>{1, 3, 4, 5}));

    EXPECT_TRUE(SearchEntries(entries, "nothing like it").empty());
    EXPECT_TRUE(SearchEntries(entries, "").empty());
}

TEST(EntryList, ReadersLookAtIndexOneToTheUpperBoundOnly)
{
    // A default EntryArray has no entries to list, count or search.
    EntryArray notSized;
    EXPECT_TRUE(EntryTitleItems(notSized).empty());
    EXPECT_EQ(PasswordEntryCount(notSized), 0);
    EXPECT_TRUE(SearchEntries(notSized, "a").empty());

    EntryArray oneToN = arrayOf({entry("B"), entry(""), entry("A")});
    EXPECT_EQ(texts(EntryTitleItems(oneToN)), (QStringList{"B", "", "A"}));
    EXPECT_EQ(indexes(EntryTitleItems(oneToN)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PasswordEntryCount(oneToN), 3);

    // Removing the only entry leaves the empty record at index 0, which is never listed.
    EntryArray zeroToZero = arrayOf({entry("Only", "a")});
    RemoveEntry(zeroToZero, 1);
    ASSERT_EQ(zeroToZero.lowerBound(), 0);
    zeroToZero[0] = entry("Hidden", "a");
    EXPECT_TRUE(EntryTitleItems(zeroToZero).empty());
    EXPECT_EQ(PasswordEntryCount(zeroToZero), 0);
    EXPECT_TRUE(SearchEntries(zeroToZero, "a").empty());

    EntryArray zeroToN = zeroToZero;
    // AddEntry places the new records at 1 and 2, and only those two are read.
    AddEntry(zeroToN, entry("New", "a"));
    AddEntry(zeroToN, entry("Next"));
    EXPECT_EQ(texts(EntryTitleItems(zeroToN)), (QStringList{"New", "Next"}));
    EXPECT_EQ(indexes(EntryTitleItems(zeroToN)), (std::vector<int>{1, 2}));
    EXPECT_EQ(PasswordEntryCount(zeroToN), 2);
    EXPECT_EQ(texts(SearchEntries(zeroToN, "A")), (QStringList{"New (a)"}));
}

// The title is cut at the first blank followed by "(". "A(b)" has no blank before the parenthesis
// and stays whole. In "A  (b)" the cut falls at the second blank, which gives "A ".
TEST(EntryList, ItemTitleIsTheTextBeforeTheFirstBlankAndParenthesis)
{
    const std::pair<QString, QString> cases[] = {
        {"Bank (jsmith)", "Bank"}, {"A (b) (c)", "A"}, {"A(b)", "A(b)"}, {"A  (b)", "A "},
        {" (jsmith)", ""},         {"Bank", "Bank"},   {"", ""},
    };
    for (const auto &[text, title] : cases)
        EXPECT_EQ(ItemTitle(text), title) << text.toStdString();
}

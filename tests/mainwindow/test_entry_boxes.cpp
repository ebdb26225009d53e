// The Saves' check of an entry against the entry file: what it accepts goes to disk and back whole
#include "MainWindowFixture.h"
#include "mainwindow/EntryBoxes.h"
#include "platform/CodePage.h"
#include "platform/desktop/EditBox.h"

#include <QLabel>
#include <QRandomGenerator>

#include <memory>

namespace kf {
namespace {

// Text made of what the entry file gives a meaning to ("[", "]", ";", "=", "&", CR, LF, CR LF),
// NUL, blanks (also leading ones), bytes of the code page's upper half and plain letters; now and
// then a character the code page does not hold.
QString randomText(QRandomGenerator &rng, int maxLength, bool onlyCodePage = false)
{
    static const char16_t special[] = {u'[', u']', u';', u'=', u'&', u'\r', u'\n', u'\0', u' '};
    QString text;
    if (rng.bounded(4) == 0)
        text += QString(1 + rng.bounded(2), u' ');
    const int length = rng.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i) {
        const int kind = rng.bounded(20);
        if (kind < 6)
            text += QChar(special[rng.bounded(int(std::size(special)))]);
        else if (kind < 10)
            text += platform::fromAnsi(QByteArray(1, char(0x80 + rng.bounded(128))));
        else if (kind == 10)
            text += QStringLiteral("\r\n");
        else
            text += QChar(u'a' + rng.bounded(26));
    }
    if (!onlyCodePage && rng.bounded(40) == 0)
        text.insert(rng.bounded(text.size() + 1), u'Ж');
    return text;
}

class EntryBoxesCheck : public test::MainWindowTest
{
protected:
    EntryBoxesCheck()
    {
        for (int i = 0; i < 7; ++i) {
            m_labels.push_back(std::make_unique<QLabel>(LanguageText(241 + i)));
            m_boxes.push_back(std::make_unique<EditLine>());
        }
        auto field = [this](int i) { return EntryBoxes::FieldBox{m_boxes[i].get(), m_labels[i].get()}; };
        check = EntryBoxes(field(0), field(1), field(2), field(3), field(4), field(5), field(6));
    }

    EntryBoxes check;

private:
    std::vector<std::unique_ptr<QLabel>> m_labels;
    std::vector<std::unique_ptr<EditLine>> m_boxes;
};

// Random entry lists as the Saves build them: an entry is stored only when its title is not
// empty, not stored yet and the Saves' check takes it. Every such list is saved, passes the
// load's check on disk, and loads back field for field. A title holding CR LF is refused with
// text 341, never stored.
TEST_F(EntryBoxesCheck, WhatTheSavesAcceptGoesThroughSaveAndLoadUnchanged)
{
    QString titleField = LanguageText(241);
    titleField.remove(u'&').chop(1);
    QRandomGenerator rng(19);
    int stored = 0, lineBreaksRefused = 0, lineBreaksInFields = 0;
    for (int round = 0; round < 300; ++round) {
        Entries.clear();
        const int count = rng.bounded(8);
        for (int i = 0; i < count; ++i) {
            PasswordEntry e;
            e.EntryTitle = randomText(rng, 6);
            e.AccountName = randomText(rng, 12);
            e.Passphrase = randomText(rng, 150);
            e.Password = randomText(rng, 20);
            e.Url = randomText(rng, 30);
            e.Document = randomText(rng, 30);
            e.Note = randomText(rng, 200);
            // The picture comes only from a file the load read: code-page text, never typed.
            e.PictureData = randomText(rng, 40, true);
            boxes.clear();
            if (e.EntryTitle.isEmpty() || FindEntryByTitle(e.EntryTitle) != 0)
                continue;
            if (!check.storable(e)) {
                ASSERT_EQ(boxes.boxes().size(), 1u);
                if (boxes.texts()[0] == LanguageText(341).arg(titleField)) {
                    EXPECT_TRUE(e.EntryTitle.contains("\r\n")) << e.EntryTitle.toStdString();
                    ++lineBreaksRefused;
                }
                continue;
            }
            EXPECT_TRUE(boxes.boxes().empty());
            EXPECT_FALSE(e.EntryTitle.contains("\r\n"));
            lineBreaksInFields += e.Note.contains("\r\n") ? 1 : 0;
            AddEntry(Entries, e, -1);
            ++stored;
        }
        const EntryArray saved = Entries;
        ASSERT_FALSE(SaveEntryFile().isError());
        QByteArray onDisk = test::readAll(EntryFilePath());
        EXPECT_TRUE(IsScrambledEntryFileData(onDisk));
        Entries.clear();
        ASSERT_TRUE(LoadEntryFile());
        ASSERT_EQ(EntryCount(Entries), EntryCount(saved));
        for (int i = 1; i <= Entries.upperBound(); ++i)
            ASSERT_EQ(Entries[i], saved[i]) << "round " << round << ", entry " << i;
    }
    // The random lists reached every road.
    EXPECT_GT(stored, 400);
    EXPECT_GT(lineBreaksRefused, 20);
    EXPECT_GT(lineBreaksInFields, 100);
}

} // namespace
} // namespace kf

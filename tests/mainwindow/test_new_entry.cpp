// New-entry dialog: Save with empty, stored and new titles, Cancel, the hint, the shown entry kept
#include "IncomingText.h"
#include "MainWindowFixture.h"

#include <QTest>
#include <QTextCursor>

namespace kf {
namespace {

using test::fullEntry;
using test::titledEntry;
using Kind = platform::BoxKind;

class NewEntry : public test::MainWindowTest
{
};

TEST_F(NewEntry, SaveAppendsTheEntryRefillsTheListAndKeepsTheShownEntry)
{
    storeEntries({fullEntry("Mail", "me", "pw"), fullEntry("Bank", "jsmith", "pw1")});
    frmMain &main = openMain();
    main.show();
    select(main, "Mail");
    newEntryDialog(main, [&](frmView &dialog) {
        EXPECT_EQ(dialog.window()->windowTitle(), LanguageText(290));
        EXPECT_FALSE(dialog.txtDetails->isLocked());
        EXPECT_EQ(dialog.txtDetails->text(), "");
        EXPECT_EQ(dialog.txtAge->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(dialog.window()->parentWidget(), main.window());
        dialog.txtFullName->setBoxText("new user");
        // Typed and saved with Enter at once: what the box shows is saved.
        QTest::keyClicks(dialog.txtDetails, "Shop");
        QTest::keyClick(dialog.txtDetails, Qt::Key_Return);
    });
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(193)});
    ASSERT_EQ(Entries.upperBound(), 3);
    EXPECT_EQ(Entries[3].EntryTitle, "Shop");
    EXPECT_EQ(Entries[3].AccountName, "new user");
    EXPECT_EQ(Entries[3].PictureData, "");
    EXPECT_EQ(listed(main).size(), 3);
    EXPECT_EQ(main.lstResults->selectedText(), "");
    EXPECT_EQ(main.StatusPanel1->text(), "3 " + LanguageText(204));
    // The main window still shows Mail, and CurrentEntry is Mail again.
    EXPECT_EQ(main.txtDetails->text(), "Mail");
    EXPECT_EQ(CurrentEntry, Entries[1]);
}

TEST_F(NewEntry, OneLineBoxesKeepTheFirstLineOfPastedOrDroppedText)
{
    frmMain &main = openMain();
    newEntryDialog(main, [&](frmView &dialog) {
        for (EditLine *box : {dialog.txtDetails.data(), dialog.txtFullName.data(), dialog.txtPhone.data(),
                              dialog.txtAge.data(), dialog.txtAddress.data()}) {
            for (test::Incoming how : test::EveryIncoming) {
                SCOPED_TRACE(testing::Message() << test::incomingName(how) << " at " << box->y());
                box->setBoxText(QString());
                test::bringIn(box, how, "first\r\n[second]");
                EXPECT_EQ(box->text(), "first");
            }
        }
        // A title dropped in with a line break is saved as its first line.
        dialog.txtDetails->setBoxText(QString());
        test::bringIn(dialog.txtDetails, test::Incoming::Drop, "Shop\r\nnext line");
        QTest::mouseClick(dialog.cmdSaveChanges, Qt::LeftButton);
    });
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(193)});
    EXPECT_EQ(test::entryTitles(), QStringList{"Shop"});
}

TEST_F(NewEntry, RefusedTitlesKeepTheDialogOpen)
{
    storeEntries({titledEntry("Mail"), titledEntry("Hidden by search")});
    frmMain &main = openMain();
    main.txtSearch->setText("mail");
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    const struct
    {
        QString title;
        Kind kind;
        int text;
    } cases[] = {{"", Kind::Error, 192},
                 {"Mail", Kind::Information, 288},
                 {"Hidden by search", Kind::Information, 288}};
    newEntryDialog(main, [&](frmView &dialog) {
        for (const auto &c : cases) {
            dialog.txtDetails->setBoxText(c.title);
            QTest::mouseClick(dialog.cmdSaveChanges, Qt::LeftButton);
            ASSERT_TRUE(dialog.isLoaded()) << c.title.toStdString();
            ASSERT_FALSE(boxes.boxes().empty());
            EXPECT_EQ(boxes.boxes().back().kind, c.kind);
            EXPECT_EQ(boxes.boxes().back().text, LanguageText(c.text));
        }
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        EXPECT_EQ(boxes.texts().back(), LanguageText(289));
        // Only the case differs: a new entry.
        dialog.txtDetails->setBoxText("mail");
        QTest::mouseClick(dialog.cmdSaveChanges, Qt::LeftButton);
    });
    EXPECT_EQ(test::entryTitles(), QStringList({"Mail", "Hidden by search", "mail"}));
    // The list shows every title again, the mode is still the search's.
    EXPECT_EQ(listed(main).size(), 3);
    EXPECT_FALSE(main.Command2->isHidden());
}

TEST_F(NewEntry, CharactersTheEntryFileCannotHoldKeepTheDialogOpen)
{
    storeEntries({titledEntry("Mail")});
    frmMain &main = openMain();
    newEntryDialog(main, [&](frmView &dialog) {
        const struct
        {
            EditBox *box;
            QString typed;
            int fieldText;
            QString shown; // the character that does not fit; "" for a title holding a line break
        } cases[] = {{dialog.txtDetails, QStringLiteral("Жук"), 241, "Ж"},
                     {dialog.txtAge, QStringLiteral("£100€ü😀"), 244, "£"},
                     {dialog.txtInterests, QStringLiteral("/home/me/😀.txt"), 246, "😀"},
                     {dialog.txtDetails, QStringLiteral("Shop\r\n[Bank]"), 241, ""},
                     {dialog.txtDetails, QStringLiteral("\r\n"), 241, ""}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            dialog.txtDetails->setBoxText("Shop");
            c.box->setBoxText(c.typed);
            boxes.clear();
            QTest::mouseClick(dialog.cmdSaveChanges, Qt::LeftButton);
            ASSERT_TRUE(dialog.isLoaded());
            QString field = LanguageText(c.fieldText);
            field.remove(u'&').chop(1);
            const QString expected =
                c.shown.isEmpty() ? LanguageText(341).arg(field) : LanguageText(331).arg(field, c.shown);
            EXPECT_EQ(boxes.texts(), QStringList{expected});
            EXPECT_EQ(c.box->boxText(), c.typed);
            EXPECT_EQ(EntryCount(Entries), 1);
            c.box->setBoxText(QString());
        }
        // Corrected, it is stored. A lone CR or LF is no line break.
        boxes.clear();
        dialog.txtDetails->setBoxText("Shop\n[Bank]\r");
        dialog.txtAge->setBoxText(QStringLiteral("100€ü"));
        QTest::mouseClick(dialog.cmdSaveChanges, Qt::LeftButton);
        EXPECT_EQ(boxes.texts(), QStringList{LanguageText(193)});
    });
    EXPECT_EQ(test::entryTitles(), QStringList({"Mail", "Shop\n[Bank]\r"}));
    EXPECT_EQ(Entries[2].Password, QStringLiteral("100€ü"));
}

// Enter as in a classic dialog: the focused button takes it; in a multi-line box it presses Save
// and Ctrl+Enter starts a new line; the document box holds no line break and has no scroll bar.
TEST_F(NewEntry, EnterFollowsTheFocusedButtonAndTheDefault)
{
    storeEntries({titledEntry("Mail")});
    frmMain &main = openMain();
    EXPECT_EQ(main.txtInterests->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Cancel and "?" take Enter themselves.
    newEntryDialog(main, [&](frmView &dialog) {
        EXPECT_EQ(dialog.txtInterests->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        dialog.txtDetails->setBoxText("Shop");
        dialog.Command1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.Command1, Qt::Key_Return);
        EXPECT_EQ(boxes.texts(), QStringList{LanguageText(289)});
        ASSERT_TRUE(dialog.isLoaded());
        dialog.Command2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.Command2, Qt::Key_Return);
        EXPECT_FALSE(dialog.isLoaded());
    });
    EXPECT_EQ(test::entryTitles(), QStringList{"Mail"});

    // In the note box Ctrl+Enter is a new line and Enter saves; the document stays one line.
    boxes.clear();
    newEntryDialog(main, [&](frmView &dialog) {
        dialog.txtDetails->setBoxText("Shop");
        dialog.txtInterests->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dialog.txtInterests, "/home/me/a.pdf");
        QTest::keyClick(dialog.txtInterests, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(dialog.txtInterests->boxText(), "/home/me/a.pdf");
        dialog.txtExtra->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dialog.txtExtra, "one");
        QTest::keyClick(dialog.txtExtra, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(dialog.txtExtra, "two");
        EXPECT_TRUE(boxes.texts().isEmpty());
        QTest::keyClick(dialog.txtExtra, Qt::Key_Return);
    });
    EXPECT_EQ(boxes.texts(), QStringList{LanguageText(193)});
    ASSERT_EQ(Entries.upperBound(), 2);
    EXPECT_EQ(Entries[2].Document, "/home/me/a.pdf");
    EXPECT_EQ(Entries[2].Note, "one\r\ntwo");
}

TEST_F(NewEntry, CancelAddsNothing)
{
    storeEntries({titledEntry("Mail")});
    frmMain &main = openMain();
    for (const bool closeBox : {false, true}) {
        newEntryDialog(main, [&](frmView &dialog) {
            QTest::keyClicks(dialog.txtDetails, "Typed");
            QTest::keyClick(dialog.txtDetails, Qt::Key_Tab);
            if (closeBox)
                dialog.window()->close();
            else
                QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        });
        EXPECT_EQ(test::entryTitles(), QStringList{"Mail"});
        EXPECT_TRUE(boxes.texts().isEmpty());
        EXPECT_EQ(CurrentEntry, PasswordEntry());
    }
}

// The dialog's document box is lower than the main window's; in both a line of text, accents,
// descenders and the ogonek included, lies inside the box.
TEST_F(NewEntry, DocumentBoxShowsALineWholeAsTheMainWindowDoes)
{
    const QString text = "Żółw pągy";
    const auto inkInside = [&](EditArea *box) {
        box->setBoxText(text);
        const QFontMetrics metrics = box->fontMetrics();
        const int baseline = box->cursorRect(QTextCursor(box->document())).top() + metrics.ascent();
        const QRect ink = metrics.tightBoundingRect(text).translated(0, baseline);
        EXPECT_GE(ink.top(), 0);
        EXPECT_LT(ink.bottom(), box->viewport()->height());
    };
    frmMain &main = openMain();
    main.show();
    {
        SCOPED_TRACE("main window");
        inkInside(main.txtInterests);
    }
    newEntryDialog(main, [&](frmView &dialog) {
        SCOPED_TRACE("new-entry dialog");
        inkInside(dialog.txtInterests);
    });
}

} // namespace
} // namespace kf

// Sorted list box: order, entry indexes with the items, removal and selection
#include "TestEnvironment.h"
#include "mainwindow/SortedListBox.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kf;

namespace {

class SortedListBoxTest : public ::testing::Test
{
protected:
    SortedListBoxTest() { list.setCollatorLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }
    std::vector<int> rowIndexes() const
    {
        std::vector<int> out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(list.entryIndexAt(i));
        return out;
    }

    SortedListBox list;
};

std::vector<ListItem> numbered(const QStringList &texts)
{
    std::vector<ListItem> items;
    for (const QString &text : texts)
        items.push_back({text, int(items.size()) + 1});
    return items;
}

} // namespace

TEST_F(SortedListBoxTest, FillSortsAlphabeticallyWithoutRegardToCase)
{
    struct Case
    {
        QStringList given;
        QStringList sorted;
    };
    const Case cases[] = {
        {{"cherry", "apple", "Banana"}, {"apple", "Banana", "cherry"}},
        {{"Cherry", "BANANA", "Apple"}, {"Apple", "BANANA", "Cherry"}},
        // Equal without regard to case: the earlier one stays first.
        {{"mail", "Bank", "Mail", "MAIL"}, {"Bank", "mail", "Mail", "MAIL"}},
        {{"MAIL", "mail"}, {"MAIL", "mail"}},
        // Accented letters sort with their base letter, not after z.
        {{"Zoo", "Ärger", "Bank", "Arzt", "Ast"}, {"Ärger", "Arzt", "Ast", "Bank", "Zoo"}},
        {{"Łódź", "Zebra", "Lublin", "Mail"}, {"Łódź", "Lublin", "Mail", "Zebra"}},
        {{"", "b", "", "a"}, {"", "", "a", "b"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.join(",").toStdString());
        list.setItems(numbered(c.given));
        EXPECT_EQ(rows(), c.sorted);
        // Each row still stands for the entry it was given with.
        for (int row = 0; row < list.count(); ++row) {
            const int index = list.entryIndexAt(row);
            ASSERT_GE(index, 1);
            EXPECT_EQ(c.given[index - 1], list.item(row)->text());
        }
    }
}

// The C locale (LANG=C.UTF-8, common on small systems) has no alphabet: the list must not fall
// back to code-point order there, with capitals first and accented letters after z.
TEST(SortedListBoxLocales, OrderIgnoresCaseInEveryLocaleCIncluded)
{
    const QStringList given = {
        "mail",   QStringLiteral("Ćma"),   "Zeta", "Bank", "Mail", "Alpha", QStringLiteral("Łódź"),
        "Lublin", QStringLiteral("Ärger"), "Arzt"};
    const QStringList neutral = {"Alpha",
                                 QStringLiteral("Ärger"),
                                 "Arzt",
                                 "Bank",
                                 QStringLiteral("Ćma"),
                                 QStringLiteral("Łódź"),
                                 "Lublin",
                                 "mail",
                                 "Mail",
                                 "Zeta"};
    // Polish has Ł as a letter of its own, after L.
    const QStringList polish = {"Alpha",  QStringLiteral("Ärger"), "Arzt", "Bank", QStringLiteral("Ćma"),
                                "Lublin", QStringLiteral("Łódź"),  "mail", "Mail", "Zeta"};
    const struct
    {
        QLocale locale;
        QStringList sorted;
    } cases[] = {{QLocale::c(), neutral},
                 {QLocale(QLocale::English, QLocale::UnitedStates), neutral},
                 {QLocale(QLocale::German, QLocale::Germany), neutral},
                 {QLocale(QLocale::Polish, QLocale::Poland), polish}};
    const QLocale saved;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // A list made under the locale follows it without being told.
        QLocale::setDefault(c.locale);
        SortedListBox list;
        std::vector<ListItem> items;
        for (const QString &text : given)
            items.push_back({text, int(items.size()) + 1});
        list.setItems(items);
        QStringList rows;
        for (int i = 0; i < list.count(); ++i)
            rows << list.item(i)->text();
        EXPECT_EQ(rows.join(", ").toStdString(), c.sorted.join(", ").toStdString());
    }
    QLocale::setDefault(saved);
}

TEST_F(SortedListBoxTest, ManyEqualItemsKeepTheirOrder)
{
    // Enough items that an unstable sort would reorder equal ones.
    const QString spellings[] = {"mail", "Mail", "MAIL", "zoo", "Bank"};
    std::vector<ListItem> items;
    for (int i = 1; i <= 200; ++i)
        items.push_back({spellings[(i * 7) % 5], i});
    list.setItems(items);
    ASSERT_EQ(list.count(), 200);
    for (int row = 1; row < list.count(); ++row) {
        const QString before = list.item(row - 1)->text().toLower();
        const QString here = list.item(row)->text().toLower();
        EXPECT_LE(before, here);
        if (before == here) {
            EXPECT_LT(list.entryIndexAt(row - 1), list.entryIndexAt(row)) << "row " << row;
        }
    }
}

TEST_F(SortedListBoxTest, FillReplacesTheItemsAndLeavesNoneSelected)
{
    list.setItems(numbered({"b", "a"}));
    list.setCurrentRow(1);
    ASSERT_EQ(list.selectedText(), "b");

    list.setItems(numbered({"Mail", "Bank", "Shop"}));
    EXPECT_EQ(rows(), (QStringList{"Bank", "Mail", "Shop"}));
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.selectedText(), "");
    EXPECT_EQ(list.selectedEntryIndex(), 0);
}

TEST_F(SortedListBoxTest, FocusLeavesNoItemSelected)
{
    list.setItems(numbered({"Mail", "Bank"}));
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list.hasFocus());
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_EQ(list.selectedText(), "");
    EXPECT_EQ(list.selectedEntryIndex(), 0);

    // The keyboard then picks the first item, as a click picks the clicked one.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.selectedText(), "Bank");
    EXPECT_EQ(list.selectedEntryIndex(), 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
    EXPECT_EQ(list.selectedText(), "Mail");
    EXPECT_EQ(list.selectedEntryIndex(), 1);
}

TEST_F(SortedListBoxTest, SelectionIsTheSelectedItemOnly)
{
    list.setItems(numbered({"Mail", "Bank"}));
    list.setCurrentRow(0);
    EXPECT_EQ(list.selectedText(), "Bank");
    EXPECT_EQ(list.selectedEntryIndex(), 2);

    // A current item that is not selected (Ctrl+click on the selected one) counts as none.
    list.item(0)->setSelected(false);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.selectedText(), "");
    EXPECT_EQ(list.selectedEntryIndex(), 0);
}

TEST_F(SortedListBoxTest, RemovingARowRenumbersTheEntriesAboveIt)
{
    // Rows: Apple 4, Bank 2, Cash 5, Mail 1, Shop 3.
    list.setItems({{"Mail", 1}, {"Bank", 2}, {"Shop", 3}, {"Apple", 4}, {"Cash", 5}});
    list.removeEntryRow(1);
    EXPECT_EQ(rows(), (QStringList{"Apple", "Cash", "Mail", "Shop"}));
    EXPECT_EQ(rowIndexes(), (std::vector<int>{3, 4, 1, 2}));

    // A search list holds only some entries; the others keep their numbers too.
    list.setItems({{"Shop (URL: x)", 7}, {"Bank (jsmith)", 3}, {"Mail", 5}});
    list.removeEntryRow(1);
    EXPECT_EQ(rowIndexes(), (std::vector<int>{3, 6}));

    list.removeEntryRow(5); // no such row
    EXPECT_EQ(rowIndexes(), (std::vector<int>{3, 6}));
}

// Sorted list box: a list widget that keeps its items in alphabetical order, each with its entry
#pragma once

#include "mainwindow/EntryList.h"

#include <QCollator>
#include <QListWidget>

namespace kf {

// Keeps its items in the order of a sorted Windows list box: alphabetical for the locale, without
// regard to case, and an item that compares equal to others goes after them. Each item carries the
// index of the entry it stands for. Single selection; a fill leaves no item current or selected.
class SortedListBox : public QListWidget
{
public:
    explicit SortedListBox(QWidget *parent = nullptr);

    // The locale whose alphabetical order the list follows (the system's by default). The C
    // locale, which has no alphabet of its own, follows the language-neutral order, so that case
    // is ignored and letters with diacritics stand with their base letter there too.
    void setCollatorLocale(const QLocale &locale);

    // Clears the list and fills it with the items in sorted order.
    void setItems(std::vector<ListItem> items);

    // Entry index of a row; 0 when the row does not exist.
    int entryIndexAt(int row) const;
    // Text and entry index of the selected item; "" and 0 when none is selected.
    QString selectedText() const;
    int selectedEntryIndex() const;

    // Removes a row and moves the entry index of every item above the removed entry down by one,
    // as the entries above it move down when it is removed.
    void removeEntryRow(int row);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QListWidgetItem *selectedListItem() const;

    QCollator m_collator;
};

} // namespace kf

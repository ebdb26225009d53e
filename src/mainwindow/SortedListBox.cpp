// Sorted list box: a list widget that keeps its items in alphabetical order, each with its entry
#include "mainwindow/SortedListBox.h"

#include <QSignalBlocker>

#include <algorithm>

namespace kf {

namespace {

QListWidgetItem *newItem(const ListItem &item)
{
    auto *listItem = new QListWidgetItem(item.text);
    listItem->setData(Qt::UserRole, item.entryIndex);
    return listItem;
}

} // namespace

SortedListBox::SortedListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the same height; this keeps filling and scrolling a long list fast.
    setUniformItemSizes(true);
    setCollatorLocale(QLocale());
}

void SortedListBox::setCollatorLocale(const QLocale &locale)
{
    // The C locale collates by code point, and its sort keys ignore the case setting.
    const bool c = locale.language() == QLocale::C;
    m_collator = QCollator(c ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

void SortedListBox::setItems(std::vector<ListItem> items)
{
    clear();
    // One stable sort on precomputed keys keeps equal items in their given order.
    std::vector<std::pair<QCollatorSortKey, std::size_t>> keys;
    keys.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        keys.emplace_back(m_collator.sortKey(items[i].text), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    for (const auto &key : keys)
        addItem(newItem(items[key.second]));
    setCurrentRow(-1);
}

int SortedListBox::entryIndexAt(int row) const
{
    const QListWidgetItem *rowItem = item(row);
    return rowItem ? rowItem->data(Qt::UserRole).toInt() : 0;
}

QListWidgetItem *SortedListBox::selectedListItem() const
{
    QListWidgetItem *current = currentItem();
    return current && current->isSelected() ? current : nullptr;
}

QString SortedListBox::selectedText() const
{
    const QListWidgetItem *selected = selectedListItem();
    return selected ? selected->text() : QString();
}

int SortedListBox::selectedEntryIndex() const
{
    const QListWidgetItem *selected = selectedListItem();
    return selected ? selected->data(Qt::UserRole).toInt() : 0;
}

void SortedListBox::removeEntryRow(int row)
{
    const int removed = entryIndexAt(row);
    {
        // As in a Windows list box, removing an item selects no other one and is no selection.
        const QSignalBlocker quiet(this);
        delete takeItem(row);
        setCurrentRow(-1);
        clearSelection();
    }
    if (removed <= 0)
        return;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *other = item(i);
        const int index = other->data(Qt::UserRole).toInt();
        if (index > removed)
            other->setData(Qt::UserRole, index - 1);
    }
}

void SortedListBox::focusInEvent(QFocusEvent *event)
{
    // A list without a current item would make its first row current on focus; a Windows list box
    // keeps "nothing selected" until the user picks an item.
    const bool hadCurrent = currentIndex().isValid();
    QListWidget::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid() && !currentItem()->isSelected())
        setCurrentRow(-1);
}

} // namespace kf

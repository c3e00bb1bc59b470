/*
 * Builds pop-up menus and works out which history entries a menu lists. Each item is held twice,
 * as an action of the Qt menu and as a pointer in items_; adding, inserting and deleting change
 * both, so an index means the same place among the items in either. Code that changes only one of
 * them breaks the index operations.
 */
#include "engine/DescribedMenu.h"

#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

namespace lectern {
namespace {

// The shortcut is shown in the menu's shortcut column; the window's hot-key
// table is what reacts to it.
QString ItemText(const std::string& caption, const std::string& shortcutText)
{
    QString text = ToQString(caption);
    if (!shortcutText.empty())
        text += QLatin1Char('\t') + ToQString(shortcutText);
    return text;
}

}  // namespace

// With 4 entries and entry 1 showing, back lists 2 and 3, forward lists 0, and full lists 0 to 3
// marked as fromFull. An entry can therefore appear twice.
std::vector<MenuHistory::Entry> MenuHistory::Entries(int current, int count, bool offersFull) const
{
    std::vector<Entry> entries;
    if (back) {
        for (int n = current + 1; n < count; ++n)
            entries.push_back({n, false});
    }
    if (forward) {
        for (int n = 0; n < current && n < count; ++n)
            entries.push_back({n, false});
    }
    if (full && offersFull) {
        for (int n = 0; n < count; ++n)
            entries.push_back({n, true});
    }
    return entries;
}

// Only the Qt text carries the tab and the shortcut; caption_ stays without them.
MenuItem::MenuItem(QObject* parent, const std::string& caption, const std::string& action,
                   const std::string& shortcutText)
    : QAction(ItemText(caption, shortcutText), parent), caption_(caption), action_(action)
{
}

DescribedMenu::DescribedMenu(QWidget& owner, std::string name) : QMenu(&owner), name_(std::move(name))
{
    setObjectName(ToQString(name_));
}

MenuItem& DescribedMenu::AddItem(const std::string& caption, const std::string& action,
                                 const std::string& shortcutText)
{
    // captionLength is read as the item is made, so it must be set before items are added.
    // Caption() returns the shortened text.
    auto* item = new MenuItem(this, ShortenText(caption, captionLength), action, shortcutText);
    addAction(item);
    items_.push_back(item);
    return *item;
}

MenuItem& DescribedMenu::InsertItem(int index, const std::string& caption,
                                    const std::string& shortcutText, const std::string& action)
{
    // An index outside the list appends the item instead of failing.
    if (items_.empty() || index < 0 || index >= ItemCount())
        return AddItem(caption, action, shortcutText);
    auto* item = new MenuItem(this, ShortenText(caption, captionLength), action, shortcutText);
    insertAction(items_[static_cast<std::size_t>(index)], item);
    items_.insert(items_.begin() + index, item);
    return *item;
}

MenuItem* DescribedMenu::ItemAt(int index) const
{
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

MenuItem* DescribedMenu::FindItemByAction(std::string_view action) const
{
    for (MenuItem* item : items_) {
        if (SameText(item->Action(), action))
            return item;
    }
    return nullptr;
}

// Removes the first match only and returns the index it had, or -1 when nothing matches.
int DescribedMenu::DeleteItemByAction(std::string_view action)
{
    for (int i = 0; i < ItemCount(); ++i) {
        if (SameText(items_[static_cast<std::size_t>(i)]->Action(), action)) {
            DeleteItem(i);
            return i;
        }
    }
    return -1;
}

int DescribedMenu::DeleteItemByData(std::string_view data)
{
    for (int i = 0; i < ItemCount(); ++i) {
        if (SameText(items_[static_cast<std::size_t>(i)]->Data(), data)) {
            DeleteItem(i);
            return i;
        }
    }
    return -1;
}

void DescribedMenu::DeleteItem(int index)
{
    MenuItem* item = ItemAt(index);
    if (item == nullptr)
        return;
    // Taken out of both lists before it is freed. Pointers obtained from ItemAt or
    // FindItemByAction are invalid afterwards.
    items_.erase(items_.begin() + index);
    removeAction(item);
    delete item;
}

void DescribedMenu::ClearItems()
{
    while (!items_.empty())
        DeleteItem(ItemCount() - 1);
}

void DescribedMenu::SetChecked(int index)
{
    if (MenuItem* item = ItemAt(index)) {
        // Qt shows a check mark only on a checkable action. Marks on other items stay as they are.
        item->setCheckable(true);
        item->setChecked(true);
    }
}

void DescribedMenu::Popup(int x, int y)
{
    // The position is in screen coordinates, and the call returns without waiting for a choice.
    popup(QPoint(x, y));
}

}  // namespace lectern

// The pop-up menu of a description: its items, with the operations that the
// favourites and history code use to insert, find and remove them.
#pragma once

#include <QAction>
#include <QMenu>

#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// A menu item: a caption with an action, and the data a favourite keeps.
class MenuItem final : public QAction {
public:
    MenuItem(QObject* parent, const std::string& caption, const std::string& action,
             const std::string& shortcutText);
    const std::string& Caption() const { return caption_; }
    const std::string& Action() const { return action_; }
    const std::string& Data() const { return data_; }
    void SetData(std::string data) { data_ = std::move(data); }

private:
    std::string caption_;
    std::string action_;
    std::string data_;
};

struct MenuHistory {
    std::string target;  // the HTML view or tree whose history the menu lists
    bool back = false;
    bool forward = false;
    bool full = false;
    bool Any() const { return back || forward || full; }

    // One item of a history menu: the entry it goes to (0 = newest), and
    // whether it stands for the list of every entry.
    struct Entry {
        int index;
        bool fromFull;
    };
    // The entries the menu lists, in its order, for a history of count
    // entries showing entry current: the older ones (back), the newer ones
    // (forward), then every entry (full) when the control offers that list.
    std::vector<Entry> Entries(int current, int count, bool offersFull) const;
};

class DescribedMenu final : public QMenu {
public:
    DescribedMenu(QWidget& owner, std::string name);

    const std::string& Name() const { return name_; }

    MenuItem& AddItem(const std::string& caption, const std::string& action,
                      const std::string& shortcutText);
    MenuItem& InsertItem(int index, const std::string& caption, const std::string& shortcutText,
                         const std::string& action);
    MenuItem* ItemAt(int index) const;
    int ItemCount() const { return static_cast<int>(items_.size()); }
    MenuItem* FindItemByAction(std::string_view action) const;
    int DeleteItemByAction(std::string_view action);
    int DeleteItemByData(std::string_view data);
    void DeleteItem(int index);
    void ClearItems();
    void SetChecked(int index);
    void Popup(int x, int y);

    // Settings read from the menu's section.
    std::string globalAction;
    int checkedIndex = -1;
    std::size_t captionLength = 0;
    int fixedCount = 0;
    int tailCount = 0;
    MenuHistory history;

private:
    std::string name_;
    std::vector<MenuItem*> items_;
};

}  // namespace lectern

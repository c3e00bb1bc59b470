// Building pop-up menus from their sections, refilling history menus, and the
// favourites that an engine keeps, mirrors into its favourite menus and
// stores under the window's registry path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lectern {

class DescribedMenu;
class DescriptionEngine;

// The keys of a menu section that give its items, each a ";"-list: the
// fixed items, then the items that stay behind the history entries.
struct MenuItemKeys {
    std::string_view captions;
    std::string_view actions;
    std::string_view shortcuts;
};
inline constexpr MenuItemKeys kMenuItemKeys[] = {{"caption", "action", "key"},
                                                 {"last_caption", "last_action", "last_key"}};
// Every key a menu section takes.
std::vector<std::string_view> MenuKeyNames();

void BuildMenu(DescriptionEngine& engine, DescribedMenu& menu, const std::string& section);
void FillHistoryMenu(DescriptionEngine& engine, DescribedMenu& menu);

class FavoriteList {
public:
    static constexpr std::size_t kLimit = 20;

    explicit FavoriteList(DescriptionEngine& engine) : engine_(engine) {}

    void AddMenu(std::string name) { menus_.push_back(std::move(name)); }
    // Entries "caption=value", newest first.
    const std::vector<std::string>& Entries() const { return entries_; }

    void AddFavorite(const std::string& entry);
    void DelFavorite(std::string_view value);
    void ReadFavorite();
    void SaveFavorites();

private:
    // Puts the entry into one favourite menu; false stops the other menus.
    bool AddToMenu(DescribedMenu& menu, const std::string& entry);
    void RemoveOlderWithValue(std::string_view value);

    DescriptionEngine& engine_;
    std::vector<std::string> menus_;
    std::vector<std::string> entries_;
};

}  // namespace lectern

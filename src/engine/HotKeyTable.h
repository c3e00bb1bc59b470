// A described window's hot keys: key combinations bound to action texts and to
// the page that was current when they were registered. Key combinations use
// the Windows virtual key codes that description files were written against.
#pragma once

#include <Qt>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// A shortcut: the virtual key code in the low byte plus the modifier bits.
using ShortcutCode = std::uint16_t;
inline constexpr ShortcutCode kShortCutShift = 0x2000;
inline constexpr ShortcutCode kShortCutCtrl = 0x4000;
inline constexpr ShortcutCode kShortCutAlt = 0x8000;

struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    friend bool operator==(const ShiftState&, const ShiftState&) = default;
};

ShortcutCode MakeShortCut(std::uint16_t key, ShiftState shift);

// "Shift+", "Ctrl+" (or "^") and "Alt+" prefixes in any order and case, then a
// key name ("A", "7", "F5", "PgUp", "Num +", ...). 0 for an unknown text.
ShortcutCode TextToShortCut(std::string_view text);

// A key press in Windows terms; key 0 when the Qt key has no virtual key.
struct VirtualKeyPress {
    std::uint16_t key = 0;
    ShiftState shift;
};
VirtualKeyPress KeyPressFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// The Qt key press that gives a shortcut (for playing key presses back);
// Qt::Key_unknown when the shortcut has no key.
struct QtKeyPress {
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
};
QtKeyPress QtKeyFromShortCut(ShortcutCode shortcut);

struct HotKey {
    int page = -1;  // -1: every page
    std::string action;
    ShortcutCode shortcut = 0;
};

class HotKeyTable {
public:
    // text is "shortcut text*action text"; the action may hold "*" and "//".
    void AddHotKey(std::string_view text, int page);

    int Count() const { return static_cast<int>(keys_.size()); }
    // Past the end: page 0, shortcut 0, empty action.
    int Page(int index) const;
    ShortcutCode ShortCut(int index) const;
    const std::string& Action(int index) const;

    // The first hot key, in order of registration, for the pressed combination
    // on the current page (or registered for every page); nullptr when none.
    const HotKey* FindHotKey(std::uint16_t key, ShiftState shift, int currentPage) const;

private:
    std::vector<HotKey> keys_;
};

}  // namespace lectern

/*
 * Checks the way from hot key text to action. TextToShortCut packs a key and its modifiers into
 * one code, KeyPressFromQt turns a Qt key event into the same key numbers, and HotKeyTable stores
 * codes with their actions and pages and looks them up. QtKeyFromShortCut goes the other way. The
 * tests cover each step alone, then a Qt key press that has to find an entry written as text.
 */
#include "engine/HotKeyTable.h"

#include "resources/TextCodec.h"

#include <gtest/gtest.h>

namespace lectern {
namespace {

// The flags of ShiftState stand in the order Shift, Ctrl, Alt.
constexpr ShiftState kNone{};
constexpr ShiftState kShift{true, false, false};
constexpr ShiftState kCtrl{false, true, false};
constexpr ShiftState kAlt{false, false, true};
constexpr ShiftState kCtrlShift{true, true, false};

TEST(TextToShortCut, ReadsPrefixesAndKeyNames)
{
    struct Case {
        const char* text;
        ShortcutCode expected;
    };
    // The low byte is the virtual key; Shift adds 0x2000, Ctrl 0x4000 and Alt 0x8000. "Ctrl+F5" is
    // therefore 0x4000 + 0x74 = 0x4074. Prefixes may come in any order and "^" is another spelling
    // of "Ctrl+". The rest must match a key name in full, so a trailing space or "F01" makes the
    // whole code 0, with no modifier bits left over. In "Ctrl+Shift" the last word has no plus, so
    // it is read as the Shift key itself, 0x10.
    const Case cases[] = {
        {"A", 0x41},
        {"z", 0x5A},
        {"7", 0x37},
        {"F1", 0x70},
        {"f12", 0x7B},
        {"F24", 0x87},
        {"Ctrl+F5", 0x4074},
        {"^F5", 0x4074},
        {"ctrl+shift+s", 0x6053},
        {"Shift+Ctrl+S", 0x6053},
        {"Alt+Shift+Ctrl+Del", 0xE02E},
        {"ALT+X", 0x8058},
        {"Shift+^Tab", 0x6009},
        {"BkSp", 0x08},
        {"Tab", 0x09},
        {"Enter", 0x0D},
        {"esc", 0x1B},
        {"Space", 0x20},
        {"PgUp", 0x21},
        {"PgDn", 0x22},
        {"End", 0x23},
        {"Home", 0x24},
        {"Left", 0x25},
        {"Up", 0x26},
        {"Right", 0x27},
        {"Down", 0x28},
        {"Ins", 0x2D},
        {"Del", 0x2E},
        {"Num +", 0x6B},
        {"Ctrl+Num 0", 0x4060},
        {"Ctrl+-", 0x40BD},
        {"Ctrl+=", 0x40BB},
        {"Pause", 0x13},
        {"Caps Lock", 0x14},
        // Nothing else is a key.
        {"", 0},
        {"Ctrl+", 0},
        {"F0", 0},
        {"F25", 0},
        {"F01", 0},
        {"Ctrl+F5 ", 0},
        {"Control+A", 0},
        {"AB", 0},
        {"Ctrl+Shift", 0x4010},
        {"Ф", 0},
        {"Escape", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToShortCut(c.text), c.expected) << "'" << c.text << "'";
}

TEST(MakeShortCut, AddsTheModifierBits)
{
    EXPECT_EQ(MakeShortCut(0x41, kNone), 0x41);
    EXPECT_EQ(MakeShortCut(0x41, kShift), 0x2041);
    EXPECT_EQ(MakeShortCut(0x41, kCtrl), 0x4041);
    EXPECT_EQ(MakeShortCut(0x41, kAlt), 0x8041);
    // 0x41 + 0x2000 + 0x4000 + 0x8000 = 0xE041.
    EXPECT_EQ(MakeShortCut(0x41, {true, true, true}), 0xE041);
}

TEST(KeyPressFromQt, MapsQtKeysToVirtualKeys)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::uint16_t expected;
    };
    // The keypad modifier picks the number: 5 is 0x35 on the main row and 0x65 on the keypad.
    // Shifted characters go back to the key that types them, so "!" is the 1 key, 0x31, and "+"
    // off the keypad shares 0xBB with "=". Cyrillic letters map by their place on the keyboard, so
    // that hot keys work whichever layout is active. Keys without a counterpart give 0.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 0x41},
        {Qt::Key_Z, Qt::NoModifier, 0x5A},
        {Qt::Key_5, Qt::NoModifier, 0x35},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},
        {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
        {Qt::Key_Plus, Qt::ShiftModifier, 0xBB},
        {Qt::Key_Minus, Qt::NoModifier, 0xBD},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0x31},
        {Qt::Key_F1, Qt::NoModifier, 0x70},
        {Qt::Key_F24, Qt::NoModifier, 0x87},
        {Qt::Key_Return, Qt::NoModifier, 0x0D},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        {Qt::Key_Escape, Qt::NoModifier, 0x1B},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0x09},
        {Qt::Key_PageUp, Qt::NoModifier, 0x21},
        {Qt::Key_Delete, Qt::NoModifier, 0x2E},
        {Qt::Key_Home, Qt::KeypadModifier, 0x24},
        {Qt::Key_Space, Qt::NoModifier, 0x20},
        {Qt::Key_Backspace, Qt::NoModifier, 0x08},
        {0x0424, Qt::ControlModifier, 0x41},  // Ф sits on A
        {0x0444, Qt::ControlModifier, 0x41},  // and so does ф
        {0x0416, Qt::NoModifier, 0xBA},  // Ж on ;
        {Qt::Key_unknown, Qt::NoModifier, 0},
        {Qt::Key_VolumeUp, Qt::NoModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyPressFromQt(c.key, c.modifiers).key, c.expected) << std::hex << c.key;
}

TEST(KeyPressFromQt, TakesTheShiftState)
{
    const VirtualKeyPress press = KeyPressFromQt(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(press.key, 0x53);
    EXPECT_EQ(press.shift, kCtrlShift);
    // Only Shift, Ctrl and Alt reach the shift state. The keypad and Meta modifiers are dropped,
    // otherwise an exact comparison with a stored hot key would miss.
    EXPECT_EQ(KeyPressFromQt(Qt::Key_X, Qt::AltModifier | Qt::KeypadModifier).shift, kAlt);
    EXPECT_EQ(KeyPressFromQt(Qt::Key_X, Qt::MetaModifier).shift, kNone);
}

TEST(HotKeyTable, AddHotKeySplitsShortcutAndAction)
{
    HotKeyTable keys;
    // The text is split at the first asterisk only, as the action has asterisks of its own: here
    // "Ctrl+F5" and "html_back*html".
    keys.AddHotKey("Ctrl+F5*html_back*html", -1);
    keys.AddHotKey("F1*help*a.hlp//close", 2);
    // An unreadable shortcut still takes a slot, with code 0, so indexes follow the order of
    // adding.
    keys.AddHotKey("nonsense*x", 0);
    keys.AddHotKey("F2", 0);
    ASSERT_EQ(keys.Count(), 4);
    EXPECT_EQ(keys.ShortCut(0), 0x4074);
    EXPECT_EQ(keys.Action(0), "html_back*html");
    EXPECT_EQ(keys.Page(0), -1);
    EXPECT_EQ(keys.Action(1), "help*a.hlp//close");
    EXPECT_EQ(keys.Page(1), 2);
    EXPECT_EQ(keys.ShortCut(2), 0);
    EXPECT_EQ(keys.ShortCut(3), 0x71);
    EXPECT_EQ(keys.Action(3), "");
    // Index 4 is one past the end: the accessors answer with 0 or an empty string.
    EXPECT_EQ(keys.Page(4), 0);
    EXPECT_EQ(keys.ShortCut(4), 0);
    EXPECT_EQ(keys.Action(4), "");
}

TEST(HotKeyTable, FindHotKeyFollowsModifiersOrderAndPages)
{
    HotKeyTable keys;
    // Page -1 on an entry makes it valid on every page; another number ties it to that page.
    keys.AddHotKey("Ctrl+Shift+S*save_all", -1);
    keys.AddHotKey("F5*first", 1);
    keys.AddHotKey("F5*second", -1);
    keys.AddHotKey("F5*third", 1);
    keys.AddHotKey("F6*page_two", 2);
    keys.AddHotKey("bogus*never", -1);

    struct Case {
        std::uint16_t key;
        ShiftState shift;
        int page;
        const char* action;  // nullptr: none
    };
    // The first entry in order of adding that fits wins. F5 on page 1 finds "first", while on page
    // 0 only the entry for every page fits, so it finds "second". Asking with page -1 does not
    // reach entries tied to a page, hence nothing for F6. Modifiers must be equal, not merely
    // included. Key 0 finds nothing, although "bogus" was stored with code 0.
    const Case cases[] = {
        {0x53, kCtrlShift, -1, "save_all"},
        {0x53, kCtrl, -1, nullptr},
        {0x53, kShift, 3, nullptr},
        {0x74, kNone, 1, "first"},
        {0x74, kNone, 0, "second"},
        {0x74, kNone, -1, "second"},
        {0x74, kCtrl, 1, nullptr},
        {0x75, kNone, 2, "page_two"},
        {0x75, kNone, 1, nullptr},
        {0x75, kNone, -1, nullptr},
        {0, kNone, -1, nullptr},
    };
    for (const Case& c : cases) {
        const HotKey* found = keys.FindHotKey(c.key, c.shift, c.page);
        // Cases that expect nothing end here, before the pointer is read.
        if (!c.action) {
            EXPECT_EQ(found, nullptr) << std::hex << c.key << " page " << c.page;
            continue;
        }
        ASSERT_NE(found, nullptr) << std::hex << c.key << " page " << c.page;
        EXPECT_EQ(found->action, c.action);
    }
}

TEST(HotKeyTable, AQtKeyPressFindsItsHotKey)
{
    HotKeyTable keys;
    keys.AddHotKey("Alt+Num +*zoom_in", -1);
    keys.AddHotKey("Ctrl+F*find", -1);
    // The keypad modifier is what makes this plus 0x6B, the key that "Num +" names; without it the
    // key would be 0xBB and miss the entry.
    const VirtualKeyPress zoom = KeyPressFromQt(Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
    const HotKey* found = keys.FindHotKey(zoom.key, zoom.shift, 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->action, "zoom_in");
    // 0x0410 is the Cyrillic letter on the F key, so Ctrl with it has to reach the entry written
    // as "Ctrl+F".
    const VirtualKeyPress find = KeyPressFromQt(0x0410, Qt::ControlModifier);  // А in the Russian layout
    found = keys.FindHotKey(find.key, find.shift, 0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->action, "find");
}

TEST(QtKeyFromShortCut, PlaysBackWhatKeyPressFromQtReads)
{
    // Each text goes to a code, to a Qt key and back to a code. The codes are compared and not the
    // Qt keys, because several Qt keys share one virtual key: Return and keypad Enter are both
    // 0x0D.
    for (const char* text : {"Ctrl+1", "Ctrl+O", "F5", "Shift+Ctrl+S", "Esc", "Enter", "PgDn",
                             "Alt+Num +", "Del", "Space", "Tab"}) {
        const ShortcutCode shortcut = TextToShortCut(text);
        const QtKeyPress qt = QtKeyFromShortCut(shortcut);
        const VirtualKeyPress back = KeyPressFromQt(qt.key, qt.modifiers);
        EXPECT_EQ(MakeShortCut(back.key, back.shift), shortcut) << text;
    }
    // Code 0 stands for no shortcut and must not play back as a real key.
    EXPECT_EQ(QtKeyFromShortCut(0).key, Qt::Key_unknown);
}

}  // namespace
}  // namespace lectern

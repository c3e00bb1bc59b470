/*
 * Translates key combinations between shortcut texts, 16-bit codes built on Windows virtual keys,
 * and Qt key presses. Texts go through a name table built on first use, Qt keys through one table
 * for the keypad and one for the rest. Both routes end in the same code layout, so the hot key
 * table can match a press against its entries by plain equality. KeyPressFromQt yields the key and
 * shift state that FindHotKey takes. QtKeyFromShortCut reads the same Qt tables backwards, which
 * makes the order of their rows significant.
 */
#include "engine/HotKeyTable.h"

#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QChar>

#include <unordered_map>

namespace lectern {
namespace {

// Windows virtual key codes that have no character of their own.
enum : std::uint16_t {
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkClear = 0x0C,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12,
    kVkPause = 0x13,
    kVkCapital = 0x14,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21,
    kVkNext = 0x22,
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkSnapshot = 0x2C,
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkHelp = 0x2F,
    kVkLWin = 0x5B,
    kVkRWin = 0x5C,
    kVkApps = 0x5D,
    // First of ten consecutive codes; the others are reached by adding the digit, so Num 9 is 0x60
    // + 9 = 0x69, just below kVkMultiply.
    kVkNumpad0 = 0x60,
    kVkMultiply = 0x6A,
    kVkAdd = 0x6B,
    kVkSubtract = 0x6D,
    kVkDecimal = 0x6E,
    kVkDivide = 0x6F,
    // First of 24 consecutive codes, F24 being 0x70 + 23 = 0x87. Both directions of the Qt
    // translation and the name table count from here.
    kVkF1 = 0x70,
    kVkNumLock = 0x90,
    kVkScroll = 0x91,
    // These codes name key positions; the characters noted beside them are the plain and shifted
    // ones of a US keyboard.
    kVkOem1 = 0xBA,  // ; :
    kVkOemPlus = 0xBB,  // = +
    kVkOemComma = 0xBC,  // , <
    kVkOemMinus = 0xBD,  // - _
    kVkOemPeriod = 0xBE,  // . >
    kVkOem2 = 0xBF,  // / ?
    kVkOem3 = 0xC0,  // ` ~
    kVkOem4 = 0xDB,  // [ {
    kVkOem5 = 0xDC,  // \ |
    kVkOem6 = 0xDD,  // ] }
    kVkOem7 = 0xDE,  // ' "
};

// One spelling of a key. Several rows may share a key, as the two names of the print screen key
// do, but lower-cased names must differ, or the later row replaces the earlier one.
struct KeyName {
    const char* name;
    std::uint16_t key;
};

// Key names of shortcut texts besides letters, digits and F1 to F24: the
// short names of description files, then the names Windows gives the other
// keys of a US keyboard.
constexpr KeyName kKeyNames[] = {
    {"BkSp", kVkBack}, {"Tab", kVkTab}, {"Enter", kVkReturn}, {"Esc", kVkEscape},
    {"Space", kVkSpace}, {"PgUp", kVkPrior}, {"PgDn", kVkNext}, {"End", kVkEnd},
    {"Home", kVkHome}, {"Left", kVkLeft}, {"Up", kVkUp}, {"Right", kVkRight},
    {"Down", kVkDown}, {"Ins", kVkInsert}, {"Del", kVkDelete},

    {"Shift", kVkShift}, {"Ctrl", kVkControl}, {"Alt", kVkMenu}, {"Pause", kVkPause},
    {"Caps Lock", kVkCapital}, {"Prnt Scrn", kVkSnapshot}, {"Print Screen", kVkSnapshot},
    {"Help", kVkHelp}, {"Left Windows", kVkLWin}, {"Right Windows", kVkRWin},
    {"Application", kVkApps}, {"Num Lock", kVkNumLock}, {"Scroll Lock", kVkScroll},
    {"Num 0", kVkNumpad0 + 0}, {"Num 1", kVkNumpad0 + 1}, {"Num 2", kVkNumpad0 + 2},
    {"Num 3", kVkNumpad0 + 3}, {"Num 4", kVkNumpad0 + 4}, {"Num 5", kVkNumpad0 + 5},
    {"Num 6", kVkNumpad0 + 6}, {"Num 7", kVkNumpad0 + 7}, {"Num 8", kVkNumpad0 + 8},
    {"Num 9", kVkNumpad0 + 9}, {"Num *", kVkMultiply}, {"Num +", kVkAdd},
    {"Num -", kVkSubtract}, {"Num Del", kVkDecimal}, {"Num /", kVkDivide},
    {";", kVkOem1}, {"=", kVkOemPlus}, {",", kVkOemComma}, {"-", kVkOemMinus},
    {".", kVkOemPeriod}, {"/", kVkOem2}, {"`", kVkOem3}, {"[", kVkOem4},
    {"\\", kVkOem5}, {"]", kVkOem6}, {"'", kVkOem7},
};

// Lower-cased key name -> virtual key code.
const std::unordered_map<std::string, std::uint16_t>& KeyNameTable()
{
    // Built once on the first call and only read afterwards.
    static const auto table = [] {
        std::unordered_map<std::string, std::uint16_t> names;
        // The virtual key of a letter or digit equals its ASCII code, with letters in upper case:
        // "a" maps to 0x41 and "7" to 0x37.
        for (char c = 'A'; c <= 'Z'; ++c)
            names[std::string(1, LowerChar(c))] = static_cast<std::uint16_t>(c);
        for (char c = '0'; c <= '9'; ++c)
            names[std::string(1, c)] = static_cast<std::uint16_t>(c);
        // "f5" gives 0x70 + 5 - 1 = 0x74.
        for (int n = 1; n <= 24; ++n)
            names[std::string("f").append(std::to_string(n))] = static_cast<std::uint16_t>(kVkF1 + n - 1);
        for (const KeyName& name : kKeyNames)
            names[LowerCase(name.name)] = name.key;
        return names;
    }();
    return table;
}

// A modifier spelling and the bit it sets. Prefixes are compared with text that is already
// lower-cased, so one written here with a capital would never match.
struct Modifier {
    std::string_view prefix;  // lower-cased
    ShortcutCode bit;
};

constexpr Modifier kModifiers[] = {
    {"shift+", kShortCutShift},
    {"ctrl+", kShortCutCtrl},
    {"^", kShortCutCtrl},
    {"alt+", kShortCutAlt},
};

// One pairing of a Qt key with a virtual key. For Cyrillic rows the qt value is the Unicode code
// of the capital letter, which is also how Qt numbers keys that produce such characters.
struct QtKey {
    int qt;
    std::uint16_t key;
};

// Qt keys whose virtual key is not their own code. Shifted symbols are given
// the key that carries them on a US keyboard, Cyrillic letters the key that
// carries them in the Russian layout, as Windows names keys by position.
constexpr QtKey kQtKeys[] = {
    {Qt::Key_Backspace, kVkBack}, {Qt::Key_Tab, kVkTab}, {Qt::Key_Backtab, kVkTab},
    {Qt::Key_Clear, kVkClear}, {Qt::Key_Return, kVkReturn}, {Qt::Key_Enter, kVkReturn},
    {Qt::Key_Shift, kVkShift}, {Qt::Key_Control, kVkControl}, {Qt::Key_Alt, kVkMenu},
    {Qt::Key_Pause, kVkPause}, {Qt::Key_CapsLock, kVkCapital}, {Qt::Key_Escape, kVkEscape},
    {Qt::Key_Space, kVkSpace}, {Qt::Key_PageUp, kVkPrior}, {Qt::Key_PageDown, kVkNext},
    {Qt::Key_End, kVkEnd}, {Qt::Key_Home, kVkHome}, {Qt::Key_Left, kVkLeft},
    {Qt::Key_Up, kVkUp}, {Qt::Key_Right, kVkRight}, {Qt::Key_Down, kVkDown},
    {Qt::Key_Print, kVkSnapshot}, {Qt::Key_Insert, kVkInsert}, {Qt::Key_Delete, kVkDelete},
    {Qt::Key_Help, kVkHelp}, {Qt::Key_Meta, kVkLWin}, {Qt::Key_Super_L, kVkLWin},
    {Qt::Key_Super_R, kVkRWin}, {Qt::Key_Menu, kVkApps}, {Qt::Key_NumLock, kVkNumLock},
    {Qt::Key_ScrollLock, kVkScroll},

    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'}, {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Semicolon, kVkOem1}, {Qt::Key_Colon, kVkOem1}, {Qt::Key_Equal, kVkOemPlus},
    {Qt::Key_Plus, kVkOemPlus}, {Qt::Key_Comma, kVkOemComma}, {Qt::Key_Less, kVkOemComma},
    {Qt::Key_Minus, kVkOemMinus}, {Qt::Key_Underscore, kVkOemMinus},
    {Qt::Key_Period, kVkOemPeriod}, {Qt::Key_Greater, kVkOemPeriod},
    {Qt::Key_Slash, kVkOem2}, {Qt::Key_Question, kVkOem2}, {Qt::Key_QuoteLeft, kVkOem3},
    {Qt::Key_AsciiTilde, kVkOem3}, {Qt::Key_BracketLeft, kVkOem4},
    {Qt::Key_BraceLeft, kVkOem4}, {Qt::Key_Backslash, kVkOem5}, {Qt::Key_Bar, kVkOem5},
    {Qt::Key_BracketRight, kVkOem6}, {Qt::Key_BraceRight, kVkOem6},
    {Qt::Key_Apostrophe, kVkOem7}, {Qt::Key_QuoteDbl, kVkOem7},

    {u'Й', 'Q'}, {u'Ц', 'W'}, {u'У', 'E'}, {u'К', 'R'}, {u'Е', 'T'}, {u'Н', 'Y'},
    {u'Г', 'U'}, {u'Ш', 'I'}, {u'Щ', 'O'}, {u'З', 'P'}, {u'Х', kVkOem4}, {u'Ъ', kVkOem6},
    {u'Ф', 'A'}, {u'Ы', 'S'}, {u'В', 'D'}, {u'А', 'F'}, {u'П', 'G'}, {u'Р', 'H'},
    {u'О', 'J'}, {u'Л', 'K'}, {u'Д', 'L'}, {u'Ж', kVkOem1}, {u'Э', kVkOem7},
    {u'Я', 'Z'}, {u'Ч', 'X'}, {u'С', 'C'}, {u'М', 'V'}, {u'И', 'B'}, {u'Т', 'N'},
    {u'Ь', 'M'}, {u'Б', kVkOemComma}, {u'Ю', kVkOemPeriod}, {u'Ё', kVkOem3},
};

// Keys of the numeric keypad, told apart by Qt::KeypadModifier.
constexpr QtKey kKeypadKeys[] = {
    {Qt::Key_0, kVkNumpad0 + 0}, {Qt::Key_1, kVkNumpad0 + 1}, {Qt::Key_2, kVkNumpad0 + 2},
    {Qt::Key_3, kVkNumpad0 + 3}, {Qt::Key_4, kVkNumpad0 + 4}, {Qt::Key_5, kVkNumpad0 + 5},
    {Qt::Key_6, kVkNumpad0 + 6}, {Qt::Key_7, kVkNumpad0 + 7}, {Qt::Key_8, kVkNumpad0 + 8},
    {Qt::Key_9, kVkNumpad0 + 9}, {Qt::Key_Asterisk, kVkMultiply}, {Qt::Key_Plus, kVkAdd},
    {Qt::Key_Minus, kVkSubtract}, {Qt::Key_Period, kVkDecimal}, {Qt::Key_Comma, kVkDecimal},
    {Qt::Key_Slash, kVkDivide},
};

// Returns the key of the first matching row, or 0, which is no virtual key and so lets callers try
// another table. The array size is deduced, so one function serves both tables.
template <std::size_t N>
std::uint16_t Lookup(const QtKey (&table)[N], int qtKey)
{
    for (const QtKey& entry : table) {
        if (entry.qt == qtKey)
            return entry.key;
    }
    return 0;
}

}  // namespace

// Packs a key and its modifiers into one comparable code: key 0x74 with Ctrl gives 0x4074.
ShortcutCode MakeShortCut(std::uint16_t key, ShiftState shift)
{
    // The mask keeps a key value above 0xFF from spilling into the modifier bits.
    ShortcutCode shortcut = key & 0xFF;
    if (shift.shift)
        shortcut |= kShortCutShift;
    if (shift.ctrl)
        shortcut |= kShortCutCtrl;
    if (shift.alt)
        shortcut |= kShortCutAlt;
    return shortcut;
}

// Strips modifier prefixes until none is left, then looks up the whole remainder as a key name.
// "Ctrl+Shift+F5" loses "ctrl+" in the first pass and "shift+" in the second, leaving "f5", so the
// result is 0x74 | 0x4000 | 0x2000 = 0x6074.
ShortcutCode TextToShortCut(std::string_view text)
{
    std::string rest = LowerCase(text);
    ShortcutCode modifiers = 0;
    // One pass is not enough, since the table has its own order: a "shift+" that follows "ctrl+"
    // is uncovered only after its row was tried. Each match shortens the text, so the loop ends.
    for (bool found = true; found;) {
        found = false;
        for (const Modifier& modifier : kModifiers) {
            if (rest.starts_with(modifier.prefix)) {
                // Or-ing makes a repeated prefix count once.
                modifiers |= modifier.bit;
                rest.erase(0, modifier.prefix.size());
                found = true;
            }
        }
    }
    const auto& names = KeyNameTable();
    const auto key = names.find(rest);
    // Modifiers alone are no shortcut: "Ctrl+" leaves an empty name and yields 0, while "Ctrl"
    // without the plus is itself a key name.
    if (key == names.end())
        return 0;
    return static_cast<ShortcutCode>(key->second | modifiers);
}

// Tries the translations from the most specific to the most general, each only while no key has
// been found. The shift state is filled in even when the key stays 0.
VirtualKeyPress KeyPressFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    VirtualKeyPress press;
    press.shift = {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
                   modifiers.testFlag(Qt::AltModifier)};
    // Must come first, because Qt gives keypad and main-row digits the same key value: 5 is 0x65
    // on the keypad and 0x35 above the letters. Keypad keys missing from that table, such as
    // Enter, fall through to the steps below.
    if (modifiers.testFlag(Qt::KeypadModifier))
        press.key = Lookup(kKeypadKeys, qtKey);
    if (press.key == 0 && qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        press.key = static_cast<std::uint16_t>(kVkF1 + (qtKey - Qt::Key_F1));
    // In these two ranges Qt's key values are the ASCII codes, and so are the virtual keys.
    if (press.key == 0 && ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) ||
                           (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)))
        press.key = static_cast<std::uint16_t>(qtKey);
    if (press.key == 0) {
        // Lower-case Cyrillic letters are raised to the capitals held in the table: й becomes Й
        // and gives the Q key. Qt's special keys lie far above 0xFFFF and are no characters, so
        // they pass unchanged.
        const int upper = qtKey > 0 && qtKey < 0x10000 ? static_cast<int>(QChar::toUpper(char32_t(qtKey)))
                                                       : qtKey;
        press.key = Lookup(kQtKeys, upper);
    }
    return press;
}

// The reverse of KeyPressFromQt. Where several Qt keys share a virtual key, one of them is chosen
// by table order.
QtKeyPress QtKeyFromShortCut(ShortcutCode shortcut)
{
    QtKeyPress press;
    if (shortcut & kShortCutShift)
        press.modifiers |= Qt::ShiftModifier;
    if (shortcut & kShortCutCtrl)
        press.modifiers |= Qt::ControlModifier;
    if (shortcut & kShortCutAlt)
        press.modifiers |= Qt::AltModifier;
    const std::uint16_t key = shortcut & 0xFF;
    // Taking digits here keeps the table rows for shifted symbols out of play, so '1' comes back
    // as the key 1 and not as the exclamation mark.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        press.key = key;
    } else if (key >= kVkF1 && key < kVkF1 + 24) {
        press.key = Qt::Key_F1 + (key - kVkF1);
    } else {
        for (const QtKey& entry : kKeypadKeys) {
            if (entry.key == key) {
                press.key = entry.qt;
                // Without this modifier the press would read back as a different key: Num + (0x6B)
                // would turn into the main keyboard's plus (0xBB).
                press.modifiers |= Qt::KeypadModifier;
                return press;
            }
        }
        // The first row wins, so Tab comes before Backtab, Return before Enter, and the semicolon
        // before the colon and Ж. A new row for an already listed key belongs after the preferred
        // one. With no match the key stays Qt::Key_unknown.
        for (const QtKey& entry : kQtKeys) {
            if (entry.key == key) {
                press.key = entry.qt;
                break;
            }
        }
    }
    return press;
}

// Only the first "*" separates: "Ctrl+F5*run*a" binds 0x4074 to the action "run*a". An unknown
// shortcut text is stored too, with code 0; it counts as an entry but can't be found by a key
// press.
void HotKeyTable::AddHotKey(std::string_view text, int page)
{
    std::string rest(text);
    const std::string shortcut = CutToken(rest, "*");
    keys_.push_back({page, std::move(rest), TextToShortCut(shortcut)});
}

int HotKeyTable::Page(int index) const
{
    return index >= 0 && index < Count() ? keys_[static_cast<std::size_t>(index)].page : 0;
}

ShortcutCode HotKeyTable::ShortCut(int index) const
{
    return index >= 0 && index < Count() ? keys_[static_cast<std::size_t>(index)].shortcut : 0;
}

// An index out of range, negative included, refers to a shared empty string. Otherwise the
// reference points into the table and may dangle once another hot key is added.
const std::string& HotKeyTable::Action(int index) const
{
    static const std::string kNone;
    return index >= 0 && index < Count() ? keys_[static_cast<std::size_t>(index)].action : kNone;
}

// Modifiers must match exactly, so an entry for Ctrl+F5 ignores Ctrl+Shift+F5. The pointer leads
// into the table and is valid only until the next AddHotKey.
const HotKey* HotKeyTable::FindHotKey(std::uint16_t key, ShiftState shift, int currentPage) const
{
    const ShortcutCode pressed = MakeShortCut(key, shift);
    // A press without a virtual key must stop here, or it would equal the entries stored with code
    // 0.
    if ((pressed & 0xFF) == 0)
        return nullptr;
    for (const HotKey& hotKey : keys_) {
        // An entry for every page (-1) has no lower rank: registered earlier, it beats a later one
        // made for the current page.
        if (hotKey.shortcut == pressed && (hotKey.page == -1 || hotKey.page == currentPage))
            return &hotKey;
    }
    return nullptr;
}

}  // namespace lectern

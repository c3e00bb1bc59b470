// Any text as the small values of description and option files: an action
// text and its commands, a hot key, the number, pixel, colour, font, cursor
// and list forms, and a control's value put into an action.
#include "FuzzSupport.h"

#include "engine/CommandList.h"
#include "engine/EngineUtilities.h"
#include "engine/HotKeyTable.h"
#include "resources/IntList.h"
#include "resources/ValueForms.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Splits the text into commands and reads each one, then puts a value into the whole text with
// both settings of InsertArgument's flag.
void ReadActionText(std::string_view text)
{
    const lectern::CommandList commands(text);
    // The loop runs one index past the last command, so the lookups must bear an index equal to
    // Count, which is 0 for a text without commands.
    for (int i = 0; i <= commands.Count(); ++i) {
        (void)commands.CommandText(i);
        (void)lectern::ArgumentAt(commands.Arguments(i), 0, [](const std::string&) { return std::string("chosen"); });
    }
    (void)lectern::InsertArgument(text, "value", false);
    (void)lectern::InsertArgument(text, "value", true);
    (void)lectern::NthField(text, 2);
}

// Takes the text through the whole chain: shortcut code, Qt key, key press and table lookup. What
// the lookup finds is not compared with the entry added, as only the calls themselves are tried.
void ReadHotKey(std::string_view text)
{
    lectern::HotKeyTable table;
    table.AddHotKey(text, 0);
    const lectern::ShortcutCode shortcut = lectern::TextToShortCut(text);
    const lectern::QtKeyPress press = lectern::QtKeyFromShortCut(shortcut);
    const lectern::VirtualKeyPress back = lectern::KeyPressFromQt(press.key, press.modifiers);
    (void)table.FindHotKey(back.key, back.shift, 0);
    for (int i = 0; i <= table.Count(); ++i)
        (void)table.Action(i);
}

// Runs a reader for which a ConversionError is a proper answer to malformed text. Any other
// exception passes through and ends the fuzz run as a failure.
template <typename Read>
void Tolerate(Read read)
{
    try {
        read();
    } catch (const lectern::ConversionError&) {
    }
}

// Calls inside Tolerate may refuse the text; those outside it must give a result for any text, or
// their exception ends the run.
void ReadValueForms(std::string_view text)
{
    Tolerate([&] { (void)lectern::TextToInt(text); });
    (void)lectern::TextToIntDef(text, 7);
    Tolerate([&] {
        // A pixel value that is returned must lie within kMaxScreenPixels on either side of zero,
        // both limits included. Tolerate does not hide the abort, which is not an exception.
        const std::int32_t pixels = lectern::TextToPixels(text);
        if (pixels > lectern::kMaxScreenPixels || pixels < -lectern::kMaxScreenPixels)
            std::abort();
    });
    Tolerate([&] { (void)lectern::ToQColor(lectern::TextToColor(text)); });
    Tolerate([&] {
        lectern::FontSpec font;
        lectern::ApplyFontText(font, text);
    });
    (void)lectern::SwapRedBlue(text);
    (void)lectern::TextToBool(text, false);
    (void)lectern::ShortenText(text, 10);
    Tolerate([&] { (void)lectern::TextToCursor(text); });
    (void)lectern::TextToAlign(text);
    (void)lectern::TextToAlignment(text);
    // One list takes all five readings in turn. A reading that throws does not stop the next, so
    // Sum at the end also meets lists that were filled only in part.
    lectern::IntList list;
    Tolerate([&] { list.ReadValues(text, ";"); });
    Tolerate([&] { list.ReadKinds(text, ";"); });
    Tolerate([&] { list.ReadFirsts(text, ";"); });
    Tolerate([&] { list.ReadLasts(text, ";"); });
    list.ReadNames(text, ";");
    (void)list.Sum();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Fonts need the application.
    lectern::fuzz::StartApplication();
    const std::string_view text = lectern::fuzz::AsText(data, size);
    ReadActionText(text);
    ReadHotKey(text);
    ReadValueForms(text);
    return 0;
}

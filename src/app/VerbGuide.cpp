/*
 * Holds the reference table of action verbs and answers questions about it. A row names the window
 * description it belongs to (empty for a verb of every window), the verb, the pattern of its
 * argument and a sentence on its effect. The lookup picks the row for a verb in a given window,
 * and the splitter then turns that row's pattern into its separate argument forms. Both work on
 * the one shared table and hand out pointers and views instead of copies, so nothing here may
 * change the table after it is built. The table only describes verbs; adding a row does not make a
 * verb run.
 */
#include "app/VerbGuide.h"

#include "resources/TextCodec.h"

namespace lectern {

// The table is built on the first call and then stays unchanged until the program ends. Since the
// vector is const and never grows, a pointer to one of its rows stays valid between calls, which
// the lookup below relies on.
const std::vector<VerbGuideRow>& VerbGuide()
{
    // The columns go by position: window, verb, argument pattern, effect. All four are texts, so
    // two swapped by mistake would still compile. In a pattern "*" separates the arguments, square
    // brackets enclose one that may be left out, and "/" separates alternatives within one
    // argument. Brackets must enclose a single argument: "[a*b]" would be cut at the star into
    // "[a" and "b]", both keeping their bracket. The same verb may stand in several rows if their
    // windows differ, as "play" does for struct_main.txt and struct_sound.txt.
    static const std::vector<VerbGuideRow> rows = {
        // The window and its dialogs.
        {"", "form_close", "[number]",
         "closes the window; without a number it ends the player and the commands after it are not run, "
         "with one the number becomes the dialog's result"},
        {"", "form_mini", "", "minimises the window"},
        {"", "form_maxi", "", "switches the window between maximised and normal size"},
        {"", "form_show", "description", "opens that description as a modal dialog"},
        {"", "menu_show", "menu*[button/sp_button]",
         "pops the menu up under the control that raised the action, or under the button named"},
        {"", "menu_del_favore", "text", "removes that entry from the favourites (the whole argument text)"},
        {"", "run", "program*[text]", "starts the program or opens the file, with the text as its parameters"},
        {"", "help_id", "text", "remembers the help topic for later \"help\" commands"},
        {"", "help", "file*[text]", "opens the help file at the topic, or at the one remembered"},
        {"", "test", "text*text", "shows a message of both texts joined by \"*\" (for trying actions out)"},
        {"", "nil", "", "does nothing"},
        // Any control.
        {"", "visible", "control*[flag]", "shows the control (flag true, the default) or hides it"},
        {"", "enabled", "control*[flag]", "enables the control (flag true, the default) or disables it"},
        // Buttons.
        {"", "click_but", "button", "clicks the button: its action runs"},
        {"", "click_spbut", "sp_button", "clicks the speed button: its action runs"},
        {"", "button_show_or_hide", "button", "hides the button when it is shown, shows it when hidden"},
        {"", "spbutton_show_or_hide", "sp_button", "hides the speed button when it is shown, shows it when hidden"},
        {"", "spbutton_down", "sp_button*[flag]", "holds the speed button down (flag true, the default) or raises it"},
        {"", "sbutton_down", "sp_button", "toggles the speed button between down and up"},
        // Panels and splitters.
        {"", "panel_show_or_hide", "panel", "hides the panel, or shows it again where it was"},
        {"", "parpanel_show_or_hide", "parent_panel", "hides the parent panel, or shows it again where it was"},
        {"", "split_show_or_hide", "split", "hides the splitter, or shows it again where it was"},
        // Labels and lists.
        {"", "label", "label*text", "gives the label that text"},
        {"", "combo_load", "combo_box*file", "fills the combo box from the file and chooses its first item"},
        // The tree view.
        {"", "tree_go", "tree*text", "selects the node with that link (its action runs)"},
        {"", "tree_go_history", "tree*number", "goes to that entry of the tree's history"},
        {"", "tree_back", "tree", "goes one node back in the tree's history"},
        {"", "tree_forward", "tree", "goes one node forward in the tree's history"},
        {"", "tree_next", "tree", "selects the next node"},
        {"", "tree_prev", "tree", "selects the previous node"},
        {"", "tree_expand", "tree", "opens every branch"},
        {"", "tree_collapse", "tree", "closes every branch"},
        {"", "tree_show_or_hide", "tree", "hides the tree, or shows it again where it was"},
        {"", "tree_add_favorite", "tree", "adds the selected node to the favourites"},
        {"", "tree_del_favorite", "tree", "removes the selected node from the favourites"},
        // The table of contents.
        {"", "treeex_go", "tree_ex*text", "selects the item with that link (its action runs)"},
        {"", "treeex_next", "tree_ex", "selects the next visible item"},
        {"", "treeex_prev", "tree_ex", "selects the previous visible item"},
        {"", "treeex_check_all", "tree_ex", "ticks every item that has a check box"},
        {"", "treeex_un_check_all", "tree_ex", "clears every check box"},
        {"", "treeex_show_or_hide", "tree_ex", "hides the table of contents when it is shown, shows it when hidden"},
        {"", "treeex_add_favorite", "tree_ex", "adds the selected item to the favourites"},
        // Pages.
        {"", "html_load", "html*page", "shows the page in the view and selects its item in the linked tree"},
        {"", "html_back", "html", "goes one page back in the view's history"},
        {"", "html_forward", "html", "goes one page forward in the view's history"},
        {"", "html_go_history", "html*number", "goes to that entry of the view's history"},
        {"", "html_go_top", "html", "scrolls the view to the top of its page"},
        {"", "html_copy", "html", "copies the selected text"},
        {"", "html_sel_all", "html", "selects the whole page"},
        {"", "html_print", "html", "prints the page of the view: the print dialog, then the pages"},
        {"", "html_preview", "html", "opens the print preview of the page of the view"},
        // Pictures, grids, sounds and movies.
        {"", "img_load", "image*file", "shows the picture in the image"},
        {"", "img_save_as", "image", "saves the picture where the pupil chooses"},
        {"", "img_wallpaper", "image", "makes the picture the desktop's wallpaper"},
        {"", "img_print", "image", "prints the picture"},
        {"", "img_visible", "image*[flag]", "shows the image (flag true, the default) or hides it"},
        {"", "grid_print", "grid", "prints the grid"},
        {"", "media_load", "media*file", "opens the sound or video in the media player"},
        {"", "media_play", "media", "plays"},
        {"", "media_pause", "media", "pauses, or plays on"},
        {"", "media_stop", "media", "stops, keeping the position"},
        {"", "flash_load", "flash*file", "loads the movie and plays it"},
        {"", "flash_play", "flash", "plays the movie"},
        {"", "flash_pause", "flash", "stops the movie, or steps one frame back and plays on"},
        {"", "flash_stop", "flash", "stops the movie at its first frame"},
        {"", "flash_view", "flash", "opens the movie in the desktop's own player (not from a CD)"},
        {"", "swf", "file", "opens the movie in a movie window (a page's link to a \".swf\" file does this)"},
        // The main window.
        {"struct_main.txt", "go_examen", "", "draws a new test and shows it"},
        {"struct_main.txt", "test_rep", "", "draws a new test (after a graded one)"},
        {"struct_main.txt", "test_examen", "", "hands the test in: grades it, shows the result, adds a row to the journal"},
        {"struct_main.txt", "test_go", "", "shows the start page"},
        {"struct_main.txt", "act_instruction", "", "closes the test and shows the start page"},
        {"struct_main.txt", "goto", "number", "with 2: shows the window's own page and the start page"},
        {"struct_main.txt", "show_test", "", "shows the window's own page and the start page"},
        {"struct_main.txt", "read", "page", "shows the page in the reading window"},
        {"struct_main.txt", "play", "file", "plays the sound, at most twice a run of the player"},
        {"struct_main.txt", "go_diary", "", "shows the pupil's journal"},
        {"struct_main.txt", "clear_diary", "", "clears the journal and shows it"},
        {"struct_main.txt", "print", "", "opens the print preview of the page shown, where printing is allowed"},
        {"struct_main.txt", "show_main", "", "hands the window's place to the program that started the course, then ends"},
        {"struct_main.txt", "resize_form", "", "repaints the page (what a window with action_resize raises)"},
        {"struct_main.txt", "media_track_down", "number", "nothing: a media player's track bar was pressed"},
        {"struct_main.txt", "media_track_up", "number", "nothing: a media player's track bar was released"},
        // The print preview.
        {"struct_print.txt", "print", "", "asks which pages to print in the print dialog and prints them"},
        {"struct_print.txt", "print_select", "", "asks which pages to print in the print dialog and prints them"},
        {"struct_print.txt", "print_event", "", "prints the even pages"},
        {"struct_print.txt", "print_no_event", "", "prints the odd pages"},
        {"struct_print.txt", "orient_page", "", "switches between portrait and landscape paper"},
        {"struct_print.txt", "first_page", "", "shows the first page"},
        {"struct_print.txt", "prev_page", "", "shows the page before"},
        {"struct_print.txt", "next_page", "", "shows the next page"},
        {"struct_print.txt", "last_page", "", "shows the last page"},
        {"struct_print.txt", "goto_page", "", "asks for a page number and shows that page"},
        {"struct_print.txt", "zoom_page", "", "a left click on the page zooms in, a right click zooms out"},
        {"struct_print.txt", "move_page", "", "dragging the page moves it"},
        {"struct_print.txt", "one_page", "", "shows one page at a time"},
        {"struct_print.txt", "two_page", "", "shows two pages side by side"},
        {"struct_print.txt", "fit_page", "", "zooms so that the whole page fits"},
        {"struct_print.txt", "fit_width_page", "", "zooms so that the page's width fits"},
        {"struct_print.txt", "print_zoom", "", "clicks on the page set the print scale instead (left larger, right smaller); on and off"},
        {"struct_print.txt", "num_page", "", "prints the page numbers on the pages, switched on and off"},
        {"struct_print.txt", "zoom", "", "lays the pages out anew for the zoom box's entry (the zoom box's action)"},
        {"struct_print.txt", "resize_form", "", "nothing: the window was resized"},
        // The sound and picture windows.
        {"struct_sound.txt", "play", "", "spends one listening: plays the sound and closes the window"},
        {"struct_viewpic.txt", "save_as", "", "saves the picture where the pupil chooses"},
        {"struct_viewpic.txt", "wallpaper", "", "makes the picture the desktop's wallpaper"},
    };
    return rows;
}

// Finds the row that explains a verb in one window. For "print" in struct_print.txt the row of
// struct_main.txt is passed over because its window differs, and the print preview's own row is
// returned. For "help" the window plays no part, as its row is a general one. A verb that the
// table has only for other windows gives null, just like an unknown one, so callers must test the
// result. The pointer leads into the shared table and is not the caller's to delete.
const VerbGuideRow* FindVerbGuide(std::string_view window, std::string_view verb)
{
    // Remembers a window's own row while the search goes on, because a general row further down
    // would still take precedence.
    const VerbGuideRow* found = nullptr;
    for (const VerbGuideRow& row : VerbGuide()) {
        // The verb is compared character by character, so "Print" does not find "print"; only the
        // window's name goes through SameText.
        if (row.verb != verb)
            continue;
        // A general row ends the search at once, wherever it stands, even if a window's own row
        // was found before. At present no verb has both kinds of row; a general row added for
        // "play" would hide the rows that the main and the sound window have for it.
        if (row.window.empty())
            return &row;
        // No early return here, so if one window had two rows for a verb, the later one would win,
        // whereas among general rows the first does.
        if (SameText(row.window, window))
            found = &row;
    }
    return found;
}

// Splits a row's argument pattern into its forms, in order and without the brackets:
// "menu*[button/sp_button]" gives "menu" and "button/sp_button", leaving the alternatives for the
// caller to divide. An empty pattern gives an empty list. The result no longer shows which
// arguments may be left out; a caller who needs that has to look at row.arguments. The views point
// into the row's text and not into copies, so they must not be used after that text is gone; for
// rows of the shared table it lasts as long as the program.
std::vector<std::string_view> ArgumentForms(const VerbGuideRow& row)
{
    std::vector<std::string_view> forms;
    std::string_view rest = row.arguments;
    // Each pass takes one form off the front. A star at the very end would add no empty last form,
    // since the loop stops once nothing is left, but two stars in a row would give an empty form
    // between them.
    while (!rest.empty()) {
        const std::size_t star = rest.find('*');
        // When no star is left, find yields npos, and substr then takes everything up to the end:
        // the last form needs no case of its own.
        std::string_view form = rest.substr(0, star);
        // The size is tested first because front and back must not be called on an empty view; it
        // also keeps a lone "[" from being taken for a pair. "[flag]" has six characters, and the
        // four from index 1 on remain: "flag".
        if (form.size() >= 2 && form.front() == '[' && form.back() == ']')
            form = form.substr(1, form.size() - 2);
        forms.push_back(form);
        // The test for npos is what ends the loop: npos + 1 wraps round to 0, so without it the
        // last form would be taken again and again. A star in the last place is fine, as substr
        // accepts a start equal to the size and gives an empty view.
        rest = star == std::string_view::npos ? std::string_view() : rest.substr(star + 1);
    }
    return forms;
}

}  // namespace lectern

/*
 * Connects an HTML page view to the description engine: keys from a description configure it, and
 * signals from its renderer drive it. A clicked link is sorted by its form and extension, then
 * becomes an engine action, a picture window, a shell start or a page for the renderer to follow.
 * Page changes also select the matching item in a linked tree, and because that selection can
 * itself ask for a page, syncing_ marks the page in progress so that the nested request is
 * dropped. History moves go through the renderer's index, from which the title label and the
 * history menus are filled as well.
 */
#include "controls/HtmlView.h"

#include "controls/ContentsTree.h"
#include "controls/Label.h"
#include "controls/PictureWindow.h"
#include "controls/TreeFile.h"
#include "controls/TreeView.h"
#include "controls/SharedKeys.h"
#include "engine/DescribedMenu.h"
#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineContext.h"
#include "engine/EngineUtilities.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace lectern {
namespace {

enum class LinkKind { Picture, Movie, Page, Other };

// Matches the whole extension, dot included: ".jpg" gives Picture, while ".jpeg" or an empty
// extension gives Other.
LinkKind KindOf(std::string_view extension)
{
    static const std::pair<std::string_view, LinkKind> kKinds[] = {
        {".swf", LinkKind::Movie},   {".jpg", LinkKind::Picture},  {".gif", LinkKind::Picture},
        {".bmp", LinkKind::Picture}, {".png", LinkKind::Picture},  {".htm", LinkKind::Page},
        {".html", LinkKind::Page},
    };
    for (const auto& [name, kind] : kKinds) {
        if (extension == name)
            return kind;
    }
    return LinkKind::Other;
}

// Relative names are the course's, so they are taken from the course folder
// rather than from wherever the player was started.
std::string CourseFile(std::string_view file)
{
    return IsAbsolutePath(file) ? std::string(file) : ProgramFilePath(file);
}

}  // namespace

// A friend of HtmlView, so the handlers in the table can set private fields directly.
struct HtmlViewKeys {
    static const KeyTable<HtmlView>& Table()
    {
        static const KeyTable<HtmlView> keys = {
            {"anchor", [](HtmlView& v, const std::string& value, DescriptionEngine&) { PlaceByAnchor(v, value); }},
            {"action", [](HtmlView& v, const std::string& value, DescriptionEngine&) { v.actionPrefix_ = value; }},
            {"move_cursor", [](HtmlView& v, const std::string& value, DescriptionEngine&) {
                 v.SetDragScroll(TextToBool(value, false));
             }},
            {"load", [](HtmlView& v, const std::string& value, DescriptionEngine&) { v.LoadPage(value); }},
            {"menu", [](HtmlView& v, const std::string& value, DescriptionEngine& engine) {
                 // A name that yields no menu leaves the renderer's present popup menu in place.
                 if (DescribedMenu* menu = engine.GetMenu(value))
                     v.Renderer().SetPopupMenu(menu);
             }},
            {"color", [](HtmlView& v, const std::string& value, DescriptionEngine&) {
                 v.Renderer().SetDefaultBackground(ToQColor(TextToColor(value)));
             }},
            {"link_tree_ex", [](HtmlView& v, const std::string& value, DescriptionEngine& engine) {
                 v.SetLinkedContentsTree(engine.Get<ContentsTree>(value));
             }},
            {"link_tree", [](HtmlView& v, const std::string& value, DescriptionEngine& engine) {
                 v.SetLinkedTree(engine.Get<TreeView>(value));
             }},
            {"label_title", [](HtmlView& v, const std::string& value, DescriptionEngine& engine) {
                 v.SetTitleLabel(engine.Get<Label>(value));
             }},
            {"font_name", [](HtmlView& v, const std::string& value, DescriptionEngine&) {
                 v.Renderer().SetDefaultFontName(value);
             }},
            {"font_size", [](HtmlView& v, const std::string& value, DescriptionEngine&) {
                 v.Renderer().SetDefaultFontSize(TextToInt(value));
             }},
            {"min_width", [](HtmlView& v, const std::string& value, DescriptionEngine&) { v.minWidth_ = TextToPixels(value); }},
            {"min_height", [](HtmlView& v, const std::string& value, DescriptionEngine&) { v.minHeight_ = TextToPixels(value); }},
            {"move", [](HtmlView& v, const std::string& value, DescriptionEngine&) { v.moveWindow_ = TextToBool(value, false); }},
        };
        return keys;
    }
};

HtmlView::HtmlView(DescriptionEngine& engine, QWidget& parent, const std::string& name)
    : HtmlScrollView(&parent), DescribedControl(*this, name), engine_(engine)
{
    resize(185, 41);
    HtmlRenderer& renderer = Renderer();
    renderer.SetDefaultBackground(Qt::white);
    // The answer goes back through the pointer, so the policy must run while the renderer is still
    // emitting the signal. True keeps the renderer from following the link.
    connect(&renderer, &HtmlRenderer::hotSpotClicked, this,
            [this](const std::string& link, bool* handled) { *handled = ApplyLinkPolicy(link); });
    connect(&renderer, &HtmlRenderer::historyChanged, this, &HtmlView::UpdateTitle);
    connect(&renderer, &HtmlRenderer::mousePressed, this, &HtmlView::Pressed);
    connect(&renderer, &HtmlRenderer::mouseMoved, this, &HtmlView::Moved);
    connect(&renderer, &HtmlRenderer::mouseReleased, this, [this](QMouseEvent*) { dragging_ = false; });
}

void HtmlView::ConnectEvents(DescriptionEngine& engine)
{
    // The handler holds the engine by reference, so the engine must outlive it. It replaces a
    // handler given to SetActionHandler earlier.
    actionHandler_ = [&engine](const ActionRecord& record) { engine.DoAction(record); };
}

void HtmlView::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(HtmlViewKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> HtmlView::KeyNames()
{
    return KeyNamesOf(HtmlViewKeys::Table());
}

void HtmlView::Act(std::string action)
{
    RaiseAction(actionHandler_, *this, std::move(action));
}

bool HtmlView::ApplyLinkPolicy(const std::string& link)
{
    // An action link runs its action and nothing else: the renderer would
    // otherwise take "$read*text.htm" for a page to follow.
    if (link.starts_with('$')) {
        std::string action = link.substr(1);
        // With the prefix "lesson", "$read*text.htm" goes out as "lesson*read*text.htm"; without a
        // prefix it is "read*text.htm".
        Act(actionPrefix_.empty() ? action : actionPrefix_ + "*" + action);
        return true;
    }
    // The anchor is cut off before sorting, so "text.htm#part" counts as a page. For "#part" alone
    // nothing is left, and the link falls under Other.
    const std::string file = TextBefore(link, "#");
    switch (KindOf(ExtensionOf(file))) {
    case LinkKind::Movie:
        // The movie's path is made complete from the folder of the page shown, and the action
        // prefix is not applied to it.
        Act("swf*" + ResolvePath(link, FolderOf(Renderer().CurrentFile())));
        return false;
    case LinkKind::Picture:
        if (picturesInViewer_)
            ShowPictureWindow(engine_, Renderer().CurrentFile(), link);
        else
            Act(actionPrefix_.empty() ? link : actionPrefix_ + "*" + link);
        return true;
    case LinkKind::Page: {
        // A link is relative to the page that holds it.
        const std::string& current = Renderer().CurrentFile();
        // The tree is selected before the renderer follows the link. With no current file the name
        // goes on unchanged, and SyncLinkedTree takes it from the course folder.
        SyncLinkedTree(current.empty() ? file : ResolvePath(file, FolderOf(current)));
        return false;
    }
    case LinkKind::Other:
        // A link that names no file (an anchor of this page) is the
        // renderer's alone; the desktop has nothing to open for it.
        if (!file.empty())
            engine_.Context().shellStart({link, {}, "open", {}});
        return false;
    }
    return false;
}

void HtmlView::SetDragScroll(bool on)
{
    // Both settings change together, since a drag cannot scroll the page and select text at once.
    dragScroll_ = on;
    Renderer().SetNoSelect(on);
}

void HtmlView::SetLinkedContentsTree(ContentsTree* tree)
{
    // The pointer turns null when the tree is destroyed, so users of LinkedContentsTree must test
    // its result. Passing null unlinks the tree.
    linkedContentsTree_ = tree;
}

ContentsTree* HtmlView::LinkedContentsTree() const
{
    return dynamic_cast<ContentsTree*>(linkedContentsTree_.data());
}

void HtmlView::SetLinkedTree(TreeView* tree)
{
    linkedTree_ = tree;
}

TreeView* HtmlView::LinkedTree() const
{
    return dynamic_cast<TreeView*>(linkedTree_.data());
}

void HtmlView::SetTitleLabel(Label* label)
{
    titleLabel_ = label;
    // The label may be linked after a page has loaded, when no history change would come to fill
    // it.
    UpdateTitle();
}

Label* HtmlView::TitleLabel() const
{
    return dynamic_cast<Label*>(titleLabel_.data());
}

bool HtmlView::Syncing(std::string_view file) const
{
    // The name is brought to the same form as the stored one, so a relative and an absolute name
    // of one course file compare equal.
    return syncing_ && SameLink(*syncing_, StripProgramFolder(CourseFile(file)));
}

void HtmlView::SyncLinkedTree(std::string_view file)
{
    if (file.empty())
        return;
    std::string full = CourseFile(file);
    ContentsTree* contents = LinkedContentsTree();
    // A linked contents tree takes precedence: the plain tree is then left alone, even if both are
    // linked.
    TreeView* tree = contents == nullptr ? LinkedTree() : nullptr;
    // A name that is no file of the course is one relative to the page shown.
    if (tree != nullptr && !PackFileExists(full))
        full = ResolvePath(file, FolderOf(Renderer().CurrentFile()));
    const std::string relative = StripProgramFolder(full);
    // Selecting the item runs the tree's action, which may load the page
    // that the caller is about to show.
    const QPointer<HtmlView> alive(this);
    // The former value is kept because selections can nest: the tree's action may load another
    // page, which selects an item in turn. Each level puts back what it found.
    const std::optional<std::string> outer = std::exchange(syncing_, relative);
    // An item already selected is not selected again, so its action does not run a second time.
    if (contents != nullptr && !SameLink(contents->SelectedLink(), relative))
        contents->SelectByLink(relative);
    else if (tree != nullptr && !SameLink(tree->SelectedLink(), relative))
        tree->SelectByLink(relative);
    // The action may have destroyed this view, and then its member must not be written.
    if (alive)
        syncing_ = outer;
}

// For "b.htm", the selection may run an action that calls this method with "b.htm" again. That
// inner call returns at once, and the outer one loads the page.
void HtmlView::LoadLinkedPage(std::string_view file)
{
    if (Syncing(file))
        return;
    // This must come before LoadPage: a name not found in the course is resolved against the page
    // still shown, which loading would replace.
    SyncLinkedTree(file);
    LoadPage(file);
}

std::string HtmlView::ShowPicturePage(std::string_view page, std::string_view picture, std::string_view caption)
{
    // Resolved against the page passed in, which need not be the one this view shows.
    const std::string resolved = ResolvePath(picture, FolderOf(page));
    // A window kept wider by its buttons shows the picture in the middle.
    std::string text = "<div style=\"text-align:center\"><img src=\"" + HtmlEscape(resolved) + "\">";
    if (!caption.empty())
        text += "<p style=\"margin:6px 0 0 0; font-family:sans-serif\">" + HtmlEscape(caption) + "</p>";
    Renderer().LoadText(text + "</div>", {});
    // The text went straight to the renderer, so the scroll bars have to be brought up to date
    // here.
    SyncScrollBars();
    return resolved;
}

void HtmlView::GoBack()
{
    if (isHidden())
        return;
    // Larger indexes are older pages: from index 0 back goes to 1, and forward from 1 returns to
    // 0.
    GoHistory(Renderer().HistoryIndex() + 1);
    // Read after the move, so the tree gets the page now current. If the tree's action asks for
    // that same page through LoadLinkedPage, the request is ignored and the history move stands.
    SyncLinkedTree(Renderer().CurrentFile());
}

void HtmlView::GoForward()
{
    if (isHidden())
        return;
    GoHistory(Renderer().HistoryIndex() - 1);
    SyncLinkedTree(Renderer().CurrentFile());
}

// Unlike GoBack and GoForward, this also works while the view is hidden and leaves the linked
// tree's selection alone.
void HtmlView::GoHistory(int index)
{
    Renderer().SetHistoryIndex(index);
    SyncScrollBars();
}

void HtmlView::CopySelection()
{
    if (!isHidden())
        Renderer().CopyToClipboard();
}

void HtmlView::SelectEverything()
{
    if (isHidden())
        return;
    Renderer().setFocus();
    Renderer().SelectAll();
}

void HtmlView::UpdateTitle()
{
    Label* label = TitleLabel();
    if (label == nullptr)
        return;
    const std::vector<std::string> titles = Renderer().HistoryTitles();
    const int index = Renderer().HistoryIndex();
    // With an empty history or an index outside it, the label keeps its caption.
    if (index >= 0 && index < static_cast<int>(titles.size()))
        label->SetCaption(titles[static_cast<std::size_t>(index)]);
}

void HtmlView::Pressed(QMouseEvent* event)
{
    // Moving the window takes precedence over drag-scrolling: dragging_ is not set here, so Moved
    // does not scroll the page as well.
    if (moveWindow_) {
        engine_.Window().DragHandler(event->button());
        return;
    }
    if (!dragScroll_)
        return;
    pressPoint_ = event->position().toPoint();
    dragging_ = true;
}

void HtmlView::Moved(QMouseEvent* event)
{
    if (!dragScroll_ || !dragging_)
        return;
    // The page moves faster the farther the pointer is from where the button
    // went down.
    const QPoint point = event->position().toPoint();
    // The press point stays fixed, so the whole offset counts again at each mouse move. Pressed at
    // x 200 and now at 150, the position grows by 5 per event; offsets under 10 pixels divide to 0
    // and move nothing.
    SetHorzPosition(HorzPosition() + (pressPoint_.x() - point.x()) / 10);
    SetPosition(Renderer().VertPosition() + (pressPoint_.y() - point.y()) / 10);
    SyncScrollBars();
}

bool HtmlView::FillHistoryMenu(DescribedMenu& menu, DescriptionEngine&)
{
    const std::vector<std::string> files = Renderer().HistoryFiles();
    const std::vector<std::string> titles = Renderer().HistoryTitles();
    // The shorter list sets the count, so an entry's index is valid in both files and titles.
    const int count = static_cast<int>(std::min(files.size(), titles.size()));
    for (const MenuHistory::Entry& entry : menu.history.Entries(Renderer().HistoryIndex(), count, false)) {
        const std::size_t at = static_cast<std::size_t>(entry.index);
        // For the target "view" and index 2 the item's action starts with
        // "html_go_history*view*2//", followed by the menu's global action with the page's file as
        // its argument.
        menu.AddItem(titles[at],
                     "html_go_history*" + menu.history.target + "*" + std::to_string(entry.index) + "//"
                         + InsertArgument(menu.globalAction, files[at], true),
                     {});
    }
    return true;
}

}  // namespace lectern

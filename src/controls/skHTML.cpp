/*
 * Shows help pages and decides what a click on a link does, while keeping a linked tree and a
 * title label in step with the page. The renderer's signals drive it: a clicked link goes through
 * ApplyLinkPolicy, a change of history through UpdateTitle, and mouse events either move the
 * window or scroll the page. Actions leave through Act, which needs the handler that ConnectEvents
 * sets. History index 0 is the newest end, so going back raises the index.
 */
#include "controls/skHTML.h"

#include "controls/skLabel.h"
#include "controls/skTreeViewEx.h"
#include "controls/uViewPic.h"
#include "engine/skContext.h"
#include "engine/skForm.h"
#include "engine/skPopMenu.h"
#include "engine/skUseStract.h"
#include "engine/skUtils.h"
#include "resources/gPack.h"
#include "resources/uCodec.h"
#include "resources/uPaths.h"
#include "resources/uUtils.h"

#include <QMouseEvent>

#include <array>

namespace lectern {
namespace {

enum class TLinkKind { Picture, Movie, Page, Other };

// The whole extension must match, dot included: ".htm" gives Page, while an empty or unlisted
// extension gives Other.
TLinkKind KindOf(std::string_view extension)
{
    static const std::pair<std::string_view, TLinkKind> kKinds[] = {
        {".swf", TLinkKind::Movie},   {".jpg", TLinkKind::Picture},  {".gif", TLinkKind::Picture},
        {".bmp", TLinkKind::Picture}, {".png", TLinkKind::Picture},  {".htm", TLinkKind::Page},
        {".html", TLinkKind::Page},
    };
    for (const auto& [name, kind] : kKinds) {
        if (extension == name)
            return kind;
    }
    return TLinkKind::Other;
}

}  // namespace

struct THtmlKeys {
    static const TKeyTable<TSkHtml>& Table()
    {
        // Keys take effect in the order they are read. Those that name a menu, tree or label look
        // it up at that moment, so it has to exist by then.
        static const TKeyTable<TSkHtml> keys = {
            {"anchor", [](TSkHtml& v, const std::string& value, TSkStract&) { PlaceByAnchor(v, value); }},
            {"action", [](TSkHtml& v, const std::string& value, TSkStract&) { v.actionPrefix_ = value; }},
            {"move_cursor", [](TSkHtml& v, const std::string& value, TSkStract&) {
                 v.SetDragScroll(TextToBool(value, false));
             }},
            {"load", [](TSkHtml& v, const std::string& value, TSkStract&) { v.LoadPage(value); }},
            {"menu", [](TSkHtml& v, const std::string& value, TSkStract& engine) {
                 if (TSkPopMenu* menu = engine.GetPopMenu(value))
                     v.Renderer().SetPopupMenu(menu);
             }},
            {"color", [](TSkHtml& v, const std::string& value, TSkStract&) {
                 v.Renderer().SetDefaultBackground(ToQColor(TextToColor(value)));
             }},
            {"link_tree_ex", [](TSkHtml& v, const std::string& value, TSkStract& engine) {
                 v.SetLinkedTreeEx(engine.Get<TSkTreeEx>(value));
             }},
            {"link_tree", [](TSkHtml&, const std::string& value, TSkStract& engine) {
                 // No simple tree control is built by this player; the lookup
                 // tells the author.
                 engine.GetComponent(value, "tree");
             }},
            {"label_title", [](TSkHtml& v, const std::string& value, TSkStract& engine) {
                 // SetTitleLabel fills the label at once, so this key also works when it comes
                 // after load.
                 v.SetTitleLabel(engine.Get<TSkLabel>(value));
             }},
            {"font_name", [](TSkHtml& v, const std::string& value, TSkStract&) {
                 v.Renderer().SetDefaultFontName(value);
             }},
            {"font_size", [](TSkHtml& v, const std::string& value, TSkStract&) {
                 v.Renderer().SetDefaultFontSize(TextToInt(value));
             }},
            {"min_width", [](TSkHtml& v, const std::string& value, TSkStract&) { v.minWidth_ = TextToInt(value); }},
            {"min_height", [](TSkHtml& v, const std::string& value, TSkStract&) { v.minHeight_ = TextToInt(value); }},
            {"move", [](TSkHtml& v, const std::string& value, TSkStract&) { v.moveWindow_ = TextToBool(value, false); }},
        };
        return keys;
    }
};

TSkHtml::TSkHtml(TSkStract& engine, QWidget& parent, const std::string& name)
    : THtmlEx(&parent), TSkControl(*this, name), engine_(engine)
{
    resize(185, 41);
    HtmlRenderer& renderer = Renderer();
    renderer.SetDefaultBackground(Qt::white);
    // The answer goes back through a pointer of the emitter, so this slot must run directly,
    // before the emit returns; a queued connection would write too late.
    connect(&renderer, &HtmlRenderer::hotSpotClicked, this,
            [this](const std::string& link, bool* handled) { *handled = ApplyLinkPolicy(link); });
    connect(&renderer, &HtmlRenderer::historyChanged, this, &TSkHtml::UpdateTitle);
    connect(&renderer, &HtmlRenderer::mousePressed, this, &TSkHtml::Pressed);
    connect(&renderer, &HtmlRenderer::mouseMoved, this, &TSkHtml::Moved);
    connect(&renderer, &HtmlRenderer::mouseReleased, this, [this](QMouseEvent*) { dragging_ = false; });
}

void TSkHtml::ConnectEvents(TSkStract& engine)
{
    actionHandler_ = [&engine](const RHelpAction& record) { engine.DoAction(record); };
}

void TSkHtml::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    ApplyKeyFrom(THtmlKeys::Table(), *this, key, value, engine);
}

void TSkHtml::Act(std::string action)
{
    // Until ConnectEvents has run there is no handler, and the action is dropped.
    if (!actionHandler_)
        return;
    RHelpAction record;
    record.action = std::move(action);
    record.sender = this;
    actionHandler_(record);
}

// Sorts a link by its first character, then by its file extension. The result is handed to the
// renderer as its handled flag, and only pictures return true. A "$" link is an action: with the
// prefix "run", "$next" becomes "run*next"; without a prefix it is just "next".
bool TSkHtml::ApplyLinkPolicy(const std::string& link)
{
    if (link.starts_with('$')) {
        std::string action = link.substr(1);
        Act(actionPrefix_.empty() ? action : actionPrefix_ + "*" + action);
        return false;
    }
    // The kind is judged without the anchor, so "ch2.htm#s3" is tested as "ch2.htm". Movies,
    // pictures and other files still pass on the whole link; only the tree gets the bare file.
    const std::string file = TextBefore(link, "#");
    switch (KindOf(ExtensionOf(file))) {
    case TLinkKind::Movie:
        Act("swf*" + ResolvePath(link, FolderOf(Renderer().CurrentFile())));
        return false;
    case TLinkKind::Picture:
        if (picturesInViewer_)
            ShowPictureWindow(engine_, Renderer().CurrentFile(), link);
        else
            Act(actionPrefix_.empty() ? link : actionPrefix_ + "*" + link);
        return true;
    case TLinkKind::Page: {
        // A link is relative to the page that holds it.
        const std::string& current = Renderer().CurrentFile();
        // Without a current file there is no folder to start from, so the name goes on as written
        // and SyncLinkedTree takes it from the program folder.
        SyncLinkedTree(current.empty() ? file : ResolvePath(file, FolderOf(current)));
        return false;
    }
    case TLinkKind::Other:
        // A link that names no file (an anchor of this page) is the
        // renderer's alone; the desktop has nothing to open for it.
        if (!file.empty())
            engine_.Context().shellStart({link, {}, "open", {}});
        return false;
    }
    return false;
}

void TSkHtml::SetDragScroll(bool on)
{
    dragScroll_ = on;
    // Selecting text uses the same mouse drag as scrolling, so the one is switched off while the
    // other is on.
    Renderer().SetNoSelect(on);
}

void TSkHtml::SetLinkedTreeEx(TSkTreeEx* tree)
{
    linkedTreeEx_ = tree;
}

TSkTreeEx* TSkHtml::LinkedTreeEx() const
{
    // The cast gives null both for an unset pointer and for an object that is not a TSkTreeEx, so
    // callers test for null.
    return dynamic_cast<TSkTreeEx*>(linkedTreeEx_.data());
}

void TSkHtml::SetTitleLabel(TSkLabel* label)
{
    titleLabel_ = label;
    UpdateTitle();
}

TSkLabel* TSkHtml::TitleLabel() const
{
    return dynamic_cast<TSkLabel*>(titleLabel_.data());
}

// Selects the tree entry that belongs to a file. Does nothing without a linked tree or with an
// empty name.
void TSkHtml::SyncLinkedTree(std::string_view file)
{
    TSkTreeEx* tree = LinkedTreeEx();
    if (tree == nullptr || file.empty())
        return;
    // Relative names are the course's, so they are taken from the course
    // folder rather than from wherever the player was started.
    const std::string full = IsAbsolutePath(file) ? std::string(file) : ProgramFilePath(file);
    // Tree links are compared without the program folder, so the full path is cut back first. An
    // entry that is already selected is not selected again.
    const std::string relative = StripProgramFolder(full);
    if (!SameLink(tree->SelectedLink(), relative))
        tree->SelectByLink(relative);
}

std::string TSkHtml::ShowPicturePage(std::string_view page, std::string_view picture)
{
    const std::string resolved = ResolvePath(picture, FolderOf(page));
    Renderer().LoadText("<img src=\"" + resolved + "\">", {});
    SyncScrollBars();
    return resolved;
}

void TSkHtml::GoBack()
{
    if (isHidden())
        return;
    // Older pages have higher indices: from index 2, Back goes to 3 and Forward to 1. The tree is
    // synced afterwards because CurrentFile must already name the new page.
    GoHistory(Renderer().HistoryIndex() + 1);
    SyncLinkedTree(Renderer().CurrentFile());
}

void TSkHtml::GoForward()
{
    if (isHidden())
        return;
    GoHistory(Renderer().HistoryIndex() - 1);
    SyncLinkedTree(Renderer().CurrentFile());
}

// Unlike GoBack and GoForward, this also works on a hidden view and leaves the linked tree alone.
void TSkHtml::GoHistory(int index)
{
    Renderer().SetHistoryIndex(index);
    SyncScrollBars();
}

void TSkHtml::CopySelection()
{
    if (!isHidden())
        Renderer().CopyToClipboard();
}

void TSkHtml::SelectEverything()
{
    if (isHidden())
        return;
    Renderer().setFocus();
    Renderer().SelectAll();
}

void TSkHtml::UpdateTitle()
{
    TSkLabel* label = TitleLabel();
    if (label == nullptr)
        return;
    const std::vector<std::string> titles = Renderer().HistoryTitles();
    const int index = Renderer().HistoryIndex();
    // The index is checked against the titles, so with an empty history or an index outside the
    // list the label keeps its old caption.
    if (index >= 0 && index < static_cast<int>(titles.size()))
        label->SetCaption(titles[static_cast<std::size_t>(index)]);
}

void TSkHtml::Pressed(QMouseEvent* event)
{
    // Moving the window takes precedence over drag scrolling; dragging_ stays false here, so Moved
    // does not scroll as well.
    if (moveWindow_) {
        engine_.Window().DragHandler(event->button());
        return;
    }
    if (!dragScroll_)
        return;
    pressPoint_ = event->position().toPoint();
    dragging_ = true;
}

void TSkHtml::Moved(QMouseEvent* event)
{
    if (!dragScroll_ || !dragging_)
        return;
    // The page moves faster the farther the pointer is from where the button
    // went down.
    const QPoint point = event->position().toPoint();
    // The press point stays fixed, so each move event adds a step that depends on the whole
    // distance: 50 pixels below it moves the position by -5. The division drops fractions, so less
    // than 10 pixels does nothing.
    SetHorzPosition(HorzPosition() + (pressPoint_.x() - point.x()) / 10);
    SetPosition(Renderer().VertPosition() + (pressPoint_.y() - point.y()) / 10);
    SyncScrollBars();
}

bool TSkHtml::FillHistoryMenu(TSkPopMenu& menu, TSkStract&)
{
    const std::vector<std::string> files = Renderer().HistoryFiles();
    const std::vector<std::string> titles = Renderer().HistoryTitles();
    const int current = Renderer().HistoryIndex();
    const int count = static_cast<int>(files.size());
    // Each item joins two actions with "//": the jump to entry n in the target view, then the
    // menu's global action with that entry's file as argument.
    auto add = [&](int n) {
        const std::size_t at = static_cast<std::size_t>(n);
        menu.AddItem(titles[at],
                     "html_go_history*" + menu.history.target + "*" + std::to_string(n) + "//"
                         + InsertArgument(menu.globalAction, files[at], true),
                     {});
    };
    // With index 2 of 5 entries, the back part lists 3 and 4, nearest first, and the forward part
    // lists 0 and 1, newest first. The current page is in neither.
    if (menu.history.back) {
        for (int n = current + 1; n < count; ++n)
            add(n);
    }
    if (menu.history.forward) {
        for (int n = 0; n < current && n < count; ++n)
            add(n);
    }
    return true;
}

}  // namespace lectern

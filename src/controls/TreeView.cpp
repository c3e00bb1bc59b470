/*
 * Shows a tree file whose nodes can carry links, and keeps selecting a node apart from clicking
 * it. Load builds the items and their link records, and BuildClickAction turns the selected node's
 * record and action_ into an action. A change of selection runs SelectionChanged, which records
 * history and updates the next and previous buttons, while Click reports to clickEngine_. Link
 * records and history hold raw pointers to the items, so they have to be emptied whenever the
 * items are.
 */
#include "controls/TreeView.h"

#include "controls/HtmlView.h"
#include "controls/SharedKeys.h"
#include "controls/TreeOrder.h"
#include "engine/DescribedMenu.h"
#include "engine/DescriptionEngine.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QStyledItemDelegate>

namespace lectern {
namespace {

// The selected node is drawn in the tree's selection font.
class SelectionDelegate final : public QStyledItemDelegate {
public:
    // The tree is the delegate's parent and deletes it, because setItemDelegate takes no
    // ownership.
    explicit SelectionDelegate(TreeView& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call may set a font from the item's own data, so the selection font has to
        // follow it to win.
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_Selected)
            option->font = tree_.SelectionFont();
    }

private:
    const TreeView& tree_;
};

// Sets the colour in all three groups, so that it stays the same when the window is inactive or
// the tree disabled.
void SetPaletteColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    widget.setPalette(palette);
}

}  // namespace

// ApplyKey and KeyNames both read this table, so a key added here is applied and listed alike.
struct TreeViewKeys {
    static void Bordur(TreeView& t, const std::string& v, DescriptionEngine&)
    {
        t.setFrameShape(TextToBool(v, true) ? QFrame::StyledPanel : QFrame::NoFrame);
    }

    static void Font(TreeView& t, const std::string& v, DescriptionEngine&)
    {
        ApplyFontKey(t, v);
        // Items are drawn in the text colour, not in the window's.
        SetPaletteColour(t, QPalette::Text, t.palette().color(QPalette::WindowText));
    }

    static void FontSelect(TreeView& t, const std::string& v, DescriptionEngine&)
    {
        // SelectionDelegate asks for the font at each draw, but the palette holds its own copy of
        // the selection colours, which has to be set again.
        ApplyFontText(t.selectionFont_, v);
        t.ApplySelectionColours();
    }

    static const KeyTable<TreeView>& Table()
    {
        static const KeyTable<TreeView> kKeys = {
            {"action", [](TreeView& t, const std::string& v, DescriptionEngine&) { t.action_ = v; }},
            {"load", [](TreeView& t, const std::string& v, DescriptionEngine&) { t.Load(v); }},
            {"link_html", [](TreeView& t, const std::string& v, DescriptionEngine& engine) {
                 // When the engine yields no HtmlView for the value, nothing is linked.
                 if (auto* view = engine.Get<HtmlView>(v))
                     view->SetLinkedTree(&t);
             }},
            {"open_block", [](TreeView& t, const std::string& v, DescriptionEngine&) {
                 t.SetOpenBlock(TextToBool(v, false));
             }},
            {"bordur", Bordur},
            {"but_next", [](TreeView& t, const std::string& v, DescriptionEngine& engine) {
                 t.SetNextButton(engine.Get<SpeedButton>(v));
             }},
            {"but_prev", [](TreeView& t, const std::string& v, DescriptionEngine& engine) {
                 t.SetPrevButton(engine.Get<SpeedButton>(v));
             }},
            {"color", [](TreeView& t, const std::string& v, DescriptionEngine&) {
                 SetPaletteColour(t, QPalette::Base, ToQColor(TextToColor(v)));
             }},
            {"font", Font},
            {"color_select", [](TreeView& t, const std::string& v, DescriptionEngine&) {
                 t.selectionColour_ = ToQColor(TextToColor(v));
                 t.ApplySelectionColours();
             }},
            {"font_select", FontSelect},
            {"min_width", [](TreeView& t, const std::string& v, DescriptionEngine&) {
                 t.setMinimumWidth(TextToInt(v));
             }},
            {"min_height", [](TreeView& t, const std::string& v, DescriptionEngine&) {
                 t.setMinimumHeight(TextToInt(v));
             }},
            {"max_width", [](TreeView& t, const std::string& v, DescriptionEngine&) {
                 t.setMaximumWidth(TextToInt(v));
             }},
            // Courses were laid out with this key limiting the width.
            {"max_height", [](TreeView& t, const std::string& v, DescriptionEngine&) {
                 t.setMaximumWidth(TextToInt(v));
             }},
            {"anchor", AnchorKey<TreeView>},
            {"skin", SkinKey<TreeView>},
        };
        return kKeys;
    }
};

TreeView::TreeView(DescriptionEngine& engine, QWidget& parent, const std::string& name)
    : QTreeWidget(&parent),
      DescribedControl(*this, name),
      engine_(engine),
      selectionColour_(QApplication::palette().color(QPalette::Active, QPalette::Highlight)),
      selectionFont_{QApplication::font(), 0xFFFFFF}
{
    setColumnCount(1);
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
    setAllColumnsShowFocus(true);
    setItemDelegate(new SelectionDelegate(*this));
    ApplySelectionColours();
    // Selection by mouse, key or code comes through this signal, so those paths need not update
    // history or buttons themselves.
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TreeView::SelectionChanged);
    connect(this, &QTreeWidget::itemClicked, this, [this] {
        if (!afterDoubleClick_)
            Click();
    });
}

void TreeView::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(TreeViewKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> TreeView::KeyNames()
{
    return KeyNamesOf(TreeViewKeys::Table());
}

// Yields false when nothing is selected or the node has no record. A node that has only the click
// flag gets the action with an empty link.
bool TreeView::BuildClickAction(ActionRecord& record)
{
    // Every record has a link or the click flag.
    const LinkRecord* link = links_.Of(SelectedItem());
    if (link == nullptr)
        return false;
    record.action = InsertArgument(action_, link->link, true);
    return true;
}

void TreeView::Click()
{
    if (clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

void TreeView::Load(const std::string& fileName)
{
    clear();
    // Both hold pointers to the items just deleted by clear, so they must be emptied before new
    // ones arrive.
    links_.Clear();
    history_.Clear();
    // "Intro;a.htm" gets a record with a link, "Intro;" one with only the click flag, and "Intro"
    // none. The item may already have a record when a line indented too deep was handed the
    // current item; a bare ";" then sets the flag on that record and keeps its link.
    addTopLevelItems(BuildTreeItems(LoadPackStrings(fileName), [this](QTreeWidgetItem& item, const TreeLine& line) {
        if (!line.link.empty()) {
            links_.Attach(item, {line.link, nullptr, false});
        } else if (line.separator) {
            // A ";" with nothing after it: the node is clicked without a link.
            if (LinkRecord* record = links_.Of(&item))
                record->click = true;
            else
                links_.Attach(item, {{}, nullptr, true});
        }
    }));
    // SetOpenBlock also expands the tree, so the "load" and "open_block" keys work in either
    // order.
    if (!showButtons_)
        expandAll();
}

QTreeWidgetItem* TreeView::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

std::string TreeView::SelectedLink() const
{
    return links_.LinkOf(SelectedItem());
}

std::string TreeView::Caption(const QTreeWidgetItem* item) const
{
    return item == nullptr ? std::string() : FromQString(item->text(0));
}

// Making the item current also selects it, which leads to SelectionChanged, but it doesn't click
// it: callers that want the action call Click afterwards. Null clears the selection.
void TreeView::SelectNode(QTreeWidgetItem* item)
{
    if (item == nullptr) {
        clearSelection();
        return;
    }
    ExpandAncestors(item);
    setCurrentItem(item);
    scrollToItem(item);
}

// A link that matches no node clears the selection.
void TreeView::SelectByLink(std::string_view link)
{
    SelectNode(FindNodeByLink(link));
}

void TreeView::GoToLink(std::string_view link)
{
    setFocus();
    SelectByLink(link);
}

void TreeView::GoHistory(int k)
{
    if (topLevelItemCount() == 0 || k < 0 || k >= history_.Count())
        return;
    // With recording off, SelectionChanged neither adds an entry nor sets the position back to 0.
    // For visits A, B, C, going to k = 2 selects A and leaves three entries with the position at
    // 2. The guard turns recording on again however the function is left, and only after Click, so
    // selections made during the click go unrecorded too.
    recording_ = false;
    const auto resume = qScopeGuard([this] { recording_ = true; });
    history_.SetPosition(k);
    if (QTreeWidgetItem* node = history_.Node(k)) {
        SelectNode(node);
        Click();
    }
}

// Does nothing without a selection or at the last visible node; otherwise the new node is both
// selected and clicked.
void TreeView::MoveNext()
{
    const QTreeWidgetItem* item = SelectedItem();
    if (QTreeWidgetItem* next = item != nullptr ? NextVisibleItem(item) : nullptr) {
        SelectNode(next);
        Click();
    }
}

void TreeView::MovePrevious()
{
    const QTreeWidgetItem* item = SelectedItem();
    if (QTreeWidgetItem* previous = item != nullptr ? PreviousVisibleItem(item) : nullptr) {
        SelectNode(previous);
        Click();
    }
}

void TreeView::ExpandEverything()
{
    expandAll();
    // Opening branches moves the rows, so the selected node is brought back into view.
    if (QTreeWidgetItem* item = SelectedItem())
        scrollToItem(item);
}

void TreeView::CollapseEverything()
{
    collapseAll();
}

std::string TreeView::FavoriteValue() const
{
    const QTreeWidgetItem* item = SelectedItem();
    if (item == nullptr)
        return {};
    // The index counts nodes in closed branches too, so the value doesn't depend on what is open.
    // With action_ "go" and the fourth node selected it is "go*3", and FavoriteEntry puts "Intro="
    // before it for the caption "Intro".
    return action_ + "*" + std::to_string(AbsoluteIndex(*this, item));
}

std::string TreeView::FavoriteEntry() const
{
    const std::string value = FavoriteValue();
    return value.empty() ? std::string() : Caption(SelectedItem()) + "=" + value;
}

SpeedButton* TreeView::NextButton()
{
    return BoundButton(nextButton_, true);
}

SpeedButton* TreeView::PrevButton()
{
    return BoundButton(prevButton_, false);
}

// Finds the button on first use by the tree name it carries, and keeps it. The QPointer turns null
// when the button is deleted, so the next call searches again; a failed search isn't remembered
// either. The first match in the registry wins.
SpeedButton* TreeView::BoundButton(QPointer<SpeedButton>& bound, bool next)
{
    if (bound)
        return bound;
    for (DescribedControl* control : engine_.Registry(SpeedButton::kTypeWord)) {
        auto* button = dynamic_cast<SpeedButton*>(control);
        if (button != nullptr && SameText(next ? button->NextTreeName() : button->PrevTreeName(), Name())) {
            bound = button;
            break;
        }
    }
    return bound;
}

void TreeView::SelectionChanged()
{
    QTreeWidgetItem* item = SelectedItem();
    if (recording_) {
        // Clearing the selection also returns the position to 0, though it adds no entry.
        history_.SetPosition(0);
        if (item != nullptr)
            history_.Add(item, Caption(item));
    }
    UpdateButtons();
}

void TreeView::UpdateButtons()
{
    const QTreeWidgetItem* item = SelectedItem();
    // Without a selection the buttons keep the state they had.
    if (item == nullptr)
        return;
    // Uses the same search as MoveNext, so an enabled button has a node to go to at the time of
    // the update.
    if (SpeedButton* button = NextButton())
        button->setEnabled(NextVisibleItem(item) != nullptr);
    if (SpeedButton* button = PrevButton())
        button->setEnabled(PreviousVisibleItem(item) != nullptr);
}

// Blocking hides the open and close marks and expands the tree. Turning it off brings the marks
// back but collapses nothing.
void TreeView::SetOpenBlock(bool on)
{
    showButtons_ = !on;
    setRootIsDecorated(showButtons_);
    setItemsExpandable(showButtons_);
    if (on)
        expandAll();
    viewport()->update();
}

void TreeView::ApplySelectionColours()
{
    SetPaletteColour(*this, QPalette::Highlight, selectionColour_);
    SetPaletteColour(*this, QPalette::HighlightedText, SelectionTextColour());
    viewport()->update();
}

bool TreeView::FillHistoryMenu(DescribedMenu& menu, DescriptionEngine&)
{
    const QTreeWidgetItem* selected = SelectedItem();
    for (const MenuHistory::Entry& entry : menu.history.Entries(history_.Position(), history_.Count(), true)) {
        const QTreeWidgetItem* node = history_.Node(entry.index);
        if (node == nullptr)
            continue;
        // The command carries the entry's own index for GoHistory to use: target "toc" and index 2
        // give "tree_go_history*toc*2".
        menu.AddItem(history_.Caption(entry.index),
                     "tree_go_history*" + menu.history.target + "*" + std::to_string(entry.index), {});
        // The comparison is by node, so a node visited more than once can be checked at several
        // entries.
        if (entry.fromFull && node == selected)
            menu.SetChecked(menu.ItemCount() - 1);
    }
    return true;
}

void TreeView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeWidget::keyReleaseEvent(event);
    // A held key repeats presses; the node it ends on is the one clicked.
    if (!event->isAutoRepeat())
        Click();
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click only opens or closes the selected node: the view's own
    // handling would do it a second time and report a double click.
    event->accept();
    afterDoubleClick_ = true;
    if (QTreeWidgetItem* item = SelectedItem())
        item->setExpanded(!item->isExpanded());
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // The release that ends a double click is no click of its own.
    QTreeWidget::mouseReleaseEvent(event);
    // Cleared only after the base call, because that call emits itemClicked and the handler must
    // still see the flag. In a double click the first release clicks and the second is ignored.
    afterDoubleClick_ = false;
}

// Switching off root decoration affects the top level only, so the marks of deeper levels are left
// out here.
void TreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (showButtons_)
        QTreeWidget::drawBranches(painter, rect, index);
}

}  // namespace lectern

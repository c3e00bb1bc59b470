/*
 * Fills a tree from a tree file, gives the items their links, and sends the control's click to the
 * engine when an item becomes selected or a selected one is clicked again. The engine then asks
 * back for the action, into which the selected item's link is put. Each link has a record that
 * also keeps its tick, so hiding the check boxes loses no state; changes of the shown boxes flow
 * back into the records. Three flags steer selection: one holds back the opening of chapters while
 * stepping, and two mark a mouse press that has already dispatched, so that its release does not
 * dispatch again.
 */
#include "controls/ContentsTree.h"

#include "controls/HtmlView.h"

#include "controls/SharedKeys.h"
#include "controls/TreeFile.h"
#include "controls/TreeOrder.h"
#include "engine/DescriptionEngine.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

namespace lectern {
namespace {

// Whether the item has a check box (shown only while the tree shows check
// boxes); the role before it holds the index of the item's link record.
constexpr int kBoxRole = Qt::UserRole + 1;

// A small triangle pointing right (a closed chapter) or down (an open one).
QIcon ChapterArrow(QSize size, const QColor& colour, bool open)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // A quarter is cut from each side: a 16 by 16 pixmap leaves the square from 4 to 12. The open
    // arrow then has its corners at (4,4), (12,4) and (8,12), the closed one at (4,4), (4,12) and
    // (12,8).
    const QRectF box = QRectF(pixmap.rect()).adjusted(size.width() * 0.25, size.height() * 0.25,
                                                      -size.width() * 0.25, -size.height() * 0.25);
    const QPolygonF arrow = open ? QPolygonF{box.topLeft(), box.topRight(), {box.center().x(), box.bottom()}}
                                 : QPolygonF{box.topLeft(), box.bottomLeft(), {box.right(), box.center().y()}};
    painter.drawPolygon(arrow);
    return QIcon(pixmap);
}

// The item under the mouse takes the track colour. An item without a check
// box keeps the box's room, with an arrow there when it is a chapter, so
// that every caption of a level starts at the same place.
class ItemDelegate final : public QStyledItemDelegate {
public:
    // A view does not own its delegate; the tree is passed as the parent so that it deletes this
    // one.
    explicit ItemDelegate(ContentsTree& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it sets the check indicator feature that is tested
        // below, and would overwrite the icon and brush set here.
        QStyledItemDelegate::initStyleOption(option, index);
        if ((option->state & QStyle::State_MouseOver) && tree_.TrackColour())
            option->backgroundBrush = *tree_.TrackColour();
        // With a real box there is nothing to fill: the box takes the room itself.
        if (option->features & QStyleOptionViewItem::HasCheckIndicator)
            return;
        const QStyle* style = tree_.style();
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(style->pixelMetric(QStyle::PM_IndicatorWidth, option, &tree_),
                                       style->pixelMetric(QStyle::PM_IndicatorHeight, option, &tree_));
        if (index.model()->hasChildren(index)) {
            const QColor colour = option->palette.color(QPalette::Text);
            option->icon = ChapterArrow(option->decorationSize, colour, tree_.isExpanded(index));
        } else {
            // The decoration feature stays on with an empty icon, so the room is kept although
            // nothing is drawn in it.
            option->icon = QIcon();
        }
    }

private:
    const ContentsTree& tree_;
};

}  // namespace

struct ContentsTreeKeys {
    // One function per colour, chosen by a pointer to the member, so that the table needs no
    // separate lambda for each.
    template <std::optional<QColor> ContentsTree::Colours::*Field>
    static void ColourKey(ContentsTree& tree, const std::string& value, DescriptionEngine&)
    {
        tree.colours_.*Field = ToQColor(TextToColor(value));
        // The current focus is passed on because the selection colours depend on it; a key may be
        // applied while the tree already has the focus.
        tree.ApplyColours(tree.hasFocus());
    }

    static const KeyTable<ContentsTree>& Table()
    {
        using C = ContentsTree::Colours;
        static const KeyTable<ContentsTree> kKeys = {
            {"action", [](ContentsTree& t, const std::string& v, DescriptionEngine&) { t.action_ = v; }},
            {"load", [](ContentsTree& t, const std::string& v, DescriptionEngine&) { t.Load(v); }},
            {"link_html", [](ContentsTree& t, const std::string& v, DescriptionEngine& engine) {
                 t.linkedHtml_ = v;
                 // The view is looked up right now: when the engine finds none of that name, only
                 // the name is kept and the view is not told of this tree.
                 if (auto* view = engine.Get<HtmlView>(v))
                     view->SetLinkedContentsTree(&t);
             }},
            {"check", [](ContentsTree& t, const std::string& v, DescriptionEngine&) {
                 t.SetShowCheckBoxes(TextToBool(v, true));
             }},
            {"bordur", [](ContentsTree& t, const std::string& v, DescriptionEngine&) {
                 t.setFrameShape(TextToBool(v, true) ? QFrame::StyledPanel : QFrame::NoFrame);
             }},
            {"color_bg", ColourKey<&C::background>},
            {"color_bg_select", ColourKey<&C::selectBackground>},
            {"color_text", ColourKey<&C::text>},
            {"color_text_select", ColourKey<&C::selectText>},
            {"color_track", [](ContentsTree& t, const std::string& v, DescriptionEngine& e) {
                 ColourKey<&C::track>(t, v, e);
                 // The delegate reads the track colour as it paints. Hover has to be on for the
                 // viewport, or the style option would not report the mouse over an item.
                 t.viewport()->setAttribute(Qt::WA_Hover, true);
                 t.setMouseTracking(true);
             }},
            {"color_scroll", [](ContentsTree& t, const std::string& v, DescriptionEngine&) {
                 // The colour is stored first, since ApplyScrollColour reads the optional without
                 // testing it.
                 t.colours_.scroll = ToQColor(TextToColor(v));
                 t.ApplyScrollColour();
             }},
            {"min_width", [](ContentsTree& t, const std::string& v, DescriptionEngine&) {
                 t.setMinimumWidth(TextToPixels(v));
             }},
            {"min_height", [](ContentsTree& t, const std::string& v, DescriptionEngine&) {
                 t.setMinimumHeight(TextToPixels(v));
             }},
            {"anchor", AnchorKey<ContentsTree>},
        };
        return kKeys;
    }
};

ContentsTree::ContentsTree(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QTreeWidget(&parent), DescribedControl(*this, name)
{
    setColumnCount(1);
    setHeaderHidden(true);
    // Qt's own branch arrows are off at the top level; the delegate draws the chapter arrows
    // instead.
    setRootIsDecorated(false);
    // Branches open only as items get selected, never by the mouse.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt measures one row and takes its height for the rest, so a delegate that made rows of
    // differing height would break the layout.
    setUniformRowHeights(true);
    setItemDelegate(new ItemDelegate(*this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) { SelectionChanged(selected); });
    // Clicking the item that is already selected changes no selection, so the click is dispatched
    // here. When the press did select the item, SelectionChanged has dispatched already and
    // pressSelected_ stops a second one.
    connect(this, &QTreeWidget::itemClicked, this, [this] {
        if (clickEngine_ != nullptr && !pressSelected_)
            clickEngine_->ControlClick(*this);
    });
    // This signal comes for changes made by code as well as by the pupil, and for other data than
    // ticks; RecordCheck sorts them out.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { RecordCheck(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OneBranchOpen(item); });
}

void ContentsTree::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(ContentsTreeKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> ContentsTree::KeyNames()
{
    return KeyNamesOf(ContentsTreeKeys::Table());
}

bool ContentsTree::BuildClickAction(ActionRecord& record)
{
    // Without a selection, or on an item without a link, there is no action; such a chapter can
    // still open by being selected.
    const std::string link = SelectedLink();
    if (link.empty())
        return false;
    record.action = InsertArgument(action_, link, true);
    return true;
}

bool ContentsTree::BuildKeyAction(int key, ActionRecord&)
{
    // The space bar only flips the box. The result is false even then, so no key yields an action
    // record.
    if (key == Qt::Key_Space)
        FlipCheck(SelectedItem());
    return false;
}

void ContentsTree::Load(const std::string& fileName)
{
    clear();
    // The records point at the items that clear() has just deleted, so they must go too before new
    // ones are attached.
    links_.Clear();
    addTopLevelItems(BuildTreeItems(LoadPackStrings(fileName), [this](QTreeWidgetItem& item, const TreeLine& line) {
        if (!line.link.empty())
            AttachLink(item, line.link);
    }));
}

void ContentsTree::AttachLink(QTreeWidgetItem& item, const std::string& link)
{
    links_.Attach(item, {link, nullptr, 0});
    // The box mark is given only while boxes are shown. Items loaded with boxes off stay without
    // one when boxes are switched on later, so the "check" key has to come before "load".
    if (!showChecks_)
        return;
    item.setData(0, kBoxRole, true);
    ShowCheckBox(item);
}

void ContentsTree::ShowCheckBox(QTreeWidgetItem& item)
{
    // The tick comes from the record, not from the item: while boxes are hidden the item holds no
    // check state.
    const ItemRecord* record = links_.Of(&item);
    const bool ticked = record != nullptr && record->check == 1;
    item.setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void ContentsTree::SetShowCheckBoxes(bool on)
{
    if (on == showChecks_)
        return;
    // The flag changes before the loop. Removing a check state also sends itemChanged, and
    // RecordCheck would then read the missing state as unticked and wipe the record; with the flag
    // already off it leaves the record alone.
    showChecks_ = on;
    for (const ItemRecord& record : links_.All()) {
        if (!record.item->data(0, kBoxRole).toBool())
            continue;
        if (on)
            ShowCheckBox(*record.item);
        else
            record.item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

bool ContentsTree::ShowsCheckBox(const QTreeWidgetItem* item) const
{
    // The null test lets FlipCheck be called with the result of SelectedItem when nothing is
    // selected.
    return item != nullptr && showChecks_ && item->data(0, kBoxRole).toBool();
}

void ContentsTree::FlipCheck(QTreeWidgetItem* item)
{
    if (!ShowsCheckBox(item))
        return;
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void ContentsTree::SetAllChecks(bool checked)
{
    for (ItemRecord& record : links_.All()) {
        if (!ShowsCheckBox(record.item))
            continue;
        record.item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        // A box already in the wanted state sends no itemChanged, so the record is written here
        // and does not depend on the signal.
        record.check = checked ? 1 : 0;
    }
}

void ContentsTree::RecordCheck(QTreeWidgetItem* item)
{
    // An item without a box reads as unticked, which must not be taken for the pupil's choice.
    if (!ShowsCheckBox(item))
        return;
    if (ItemRecord* record = links_.Of(item))
        record->check = item->checkState(0) == Qt::Checked ? 1 : 0;
}

QTreeWidgetItem* ContentsTree::SelectedItem() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

std::string ContentsTree::SelectedLink() const
{
    return ItemLink(SelectedItem());
}

std::string ContentsTree::ItemLink(const QTreeWidgetItem* item) const
{
    return links_.LinkOf(item);
}

std::string ContentsTree::Caption(const QTreeWidgetItem* item) const
{
    return item == nullptr ? std::string() : FromQString(item->text(0));
}

QTreeWidgetItem* ContentsTree::FindNodeByLink(std::string_view link) const
{
    return links_.Find(link);
}

bool ContentsTree::SelectByLink(std::string_view link)
{
    QTreeWidgetItem* item = FindNodeByLink(link);
    if (item == nullptr) {
        // An unknown link leaves nothing selected. SelectionChanged ignores a change that only
        // deselects, so no click is dispatched.
        clearSelection();
        return false;
    }
    // The ancestors are opened before the item is selected. Selecting it then dispatches as a
    // pupil's choice does, and opens the item itself when it has children.
    MakeVisible(item);
    setCurrentItem(item);
    return true;
}

void ContentsTree::GoToLink(std::string_view link)
{
    // The focus is taken even when the link is not found.
    setFocus();
    SelectByLink(link);
}

void ContentsTree::MoveNext()
{
    if (const QTreeWidgetItem* item = SelectedItem())
        Step(NextVisibleItem(item));
}

void ContentsTree::MovePrevious()
{
    if (const QTreeWidgetItem* item = SelectedItem())
        Step(PreviousVisibleItem(item));
}

void ContentsTree::Step(QTreeWidgetItem* target)
{
    if (target == nullptr)
        return;
    // The selection signal arrives inside setCurrentItem, so the flag need only be off around it.
    // A chapter stepped onto thus stays closed, while its click is still dispatched. The former
    // value is put back, not simply true, so that a nested call does not switch opening on too
    // early.
    const bool was = autoExpand_;
    autoExpand_ = false;
    setCurrentItem(target);
    scrollToItem(target);
    autoExpand_ = was;
}

void ContentsTree::MakeVisible(QTreeWidgetItem* item)
{
    // From the top down: opening a top-level branch closes every other.
    ExpandAncestors(item);
    scrollToItem(item);
}

std::string ContentsTree::FavoriteEntry() const
{
    const std::string link = SelectedLink();
    // For example, the caption "Intro" with the link "a.htm" gives "Intro=a.htm"; an item without
    // a link gives an empty text.
    return link.empty() ? std::string() : Caption(SelectedItem()) + "=" + link;
}

void ContentsTree::SelectionChanged(const QItemSelection& selected)
{
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = SelectedItem();
    // The chapter opens before the dispatch below, so the action meets the tree in its new state.
    if (autoExpand_ && item != nullptr && item->childCount() > 0)
        item->setExpanded(true);
    // Only a selection made during a mouse press is marked. One made by keyboard or code has no
    // release to follow, and a mark left behind would swallow a later click.
    if (buttonDown_)
        pressSelected_ = true;
    if (clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

void ContentsTree::OneBranchOpen(QTreeWidgetItem* expanded)
{
    // Inner branches open without closing their neighbours.
    if (expanded->parent() != nullptr)
        return;
    // The walk covers each level, including the branches inside the one just opened. Opening
    // chapter 2 while chapter 1 and its section 1.1 are open closes both, and also a section of
    // chapter 2 that was still marked open. Closing sends no itemExpanded, so this does not call
    // itself.
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it)
        if (*it != expanded && (*it)->isExpanded())
            (*it)->setExpanded(false);
}

void ContentsTree::keyPressEvent(QKeyEvent* event)
{
    // The engine gets the key before the view acts on it, so it still sees the selection as it was
    // before an arrow key moves it.
    if (clickEngine_ != nullptr)
        clickEngine_->ControlKey(*this, event->key());
    // The item views would tick the current item's box on the space bar too.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        // A second flip by the view would undo the one made in BuildKeyAction.
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ContentsTree::mousePressEvent(QMouseEvent* event)
{
    // Both flags are set before the base call, because the selection changes within it.
    pressSelected_ = false;
    buttonDown_ = true;
    QTreeWidget::mousePressEvent(event);
}

void ContentsTree::mouseReleaseEvent(QMouseEvent* event)
{
    // The click, when there is one, comes out of the release.
    QTreeWidget::mouseReleaseEvent(event);
    // The flags are cleared only after the base call, whose itemClicked signal still reads
    // pressSelected_.
    buttonDown_ = false;
    pressSelected_ = false;
}

void ContentsTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        FlipCheck(SelectedItem());
}

void ContentsTree::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    ApplyColours(true);
}

void ContentsTree::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    ApplyColours(false);
}

void ContentsTree::ApplyColours(bool focused)
{
    // With none of these four colours given, the palette is left untouched; the track and scroll
    // colours are applied elsewhere.
    if (!colours_.background && !colours_.text && !colours_.selectBackground && !colours_.selectText)
        return;
    // A role without its own colour returns to the application's standard one. That is how the
    // selection colours go away when the focus is lost; starting from the tree's current palette
    // alone would keep them.
    const QPalette standard = QApplication::palette(this);
    QPalette colours = palette();
    auto set = [&colours, &standard](QPalette::ColorRole role, const std::optional<QColor>& colour) {
        // The groups are set alike, so the colours do not change when the window becomes inactive
        // or the tree is disabled.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, role, colour ? *colour : standard.color(group, role));
    };
    set(QPalette::Base, colours_.background);
    set(QPalette::Text, colours_.text);
    // The selection takes its own colours only while the tree has the focus.
    set(QPalette::Highlight, focused ? colours_.selectBackground : std::nullopt);
    set(QPalette::HighlightedText, focused ? colours_.selectText : std::nullopt);
    setPalette(colours);
}

void ContentsTree::ApplyScrollColour()
{
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        QPalette colours = bar->palette();
        // The colour must be set by now; the "color_scroll" key, which calls this, assigns it just
        // before.
        colours.setColor(QPalette::Window, *colours_.scroll);
        colours.setColor(QPalette::Button, *colours_.scroll);
        bar->setPalette(colours);
    }
}

}  // namespace lectern

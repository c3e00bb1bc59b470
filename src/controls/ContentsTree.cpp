#include "controls/ContentsTree.h"

#include "controls/HtmlView.h"

#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

namespace lectern {
namespace {

// The index of an item's link record, and whether the item has a check box
// (shown only while the tree shows check boxes).
constexpr int kRecordRole = Qt::UserRole;
constexpr int kBoxRole = Qt::UserRole + 1;

// One line of a tree file: its indent, its caption and its link.
struct TreeLine {
    int indent = 0;
    std::string caption;
    std::string link;
};

TreeLine ParseTreeLine(const std::string& line)
{
    TreeLine parsed;
    const std::size_t start = line.find_first_not_of(" \t");
    const std::size_t indent = start == std::string::npos ? line.size() : start;
    parsed.indent = static_cast<int>(indent);
    std::string rest = line.substr(indent);
    parsed.caption = CutToken(rest, ";");
    parsed.link = std::move(rest);
    return parsed;
}

// The item under the mouse takes the track colour.
class TrackDelegate final : public QStyledItemDelegate {
public:
    explicit TrackDelegate(ContentsTree& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if ((option->state & QStyle::State_MouseOver) && tree_.TrackColour())
            option->backgroundBrush = *tree_.TrackColour();
    }

private:
    const ContentsTree& tree_;
};

bool IsVisibleItem(const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent())
        if (!parent->isExpanded())
            return false;
    return true;
}

QTreeWidgetItem* SiblingAfter(const QTreeWidgetItem* item)
{
    if (QTreeWidgetItem* parent = item->parent())
        return parent->child(parent->indexOfChild(const_cast<QTreeWidgetItem*>(item)) + 1);
    QTreeWidget* tree = item->treeWidget();
    return tree->topLevelItem(tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1);
}

QTreeWidgetItem* SiblingBefore(const QTreeWidgetItem* item)
{
    if (QTreeWidgetItem* parent = item->parent())
        return parent->child(parent->indexOfChild(const_cast<QTreeWidgetItem*>(item)) - 1);
    QTreeWidget* tree = item->treeWidget();
    return tree->topLevelItem(tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) - 1);
}

// The following item in tree order, not entering collapsed branches.
QTreeWidgetItem* OpenSuccessor(const QTreeWidgetItem* item)
{
    if (item->isExpanded() && item->childCount() > 0)
        return item->child(0);
    for (; item != nullptr; item = item->parent())
        if (QTreeWidgetItem* next = SiblingAfter(item))
            return next;
    return nullptr;
}

// The preceding item in tree order, not entering collapsed branches.
QTreeWidgetItem* OpenPredecessor(const QTreeWidgetItem* item)
{
    QTreeWidgetItem* previous = SiblingBefore(item);
    if (previous == nullptr)
        return item->parent();
    while (previous->isExpanded() && previous->childCount() > 0)
        previous = previous->child(previous->childCount() - 1);
    return previous;
}

}  // namespace

bool SameLink(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char left = a[i] == '\\' ? '/' : LowerChar(a[i]);
        const char right = b[i] == '\\' ? '/' : LowerChar(b[i]);
        if (left != right)
            return false;
    }
    return true;
}

struct ContentsTreeKeys {
    template <std::optional<QColor> ContentsTree::Colours::*Field>
    static void ColourKey(ContentsTree& tree, const std::string& value, DescriptionEngine&)
    {
        tree.colours_.*Field = ToQColor(TextToColor(value));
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
                 t.viewport()->setAttribute(Qt::WA_Hover, true);
                 t.setMouseTracking(true);
             }},
            {"color_scroll", [](ContentsTree& t, const std::string& v, DescriptionEngine&) {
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
    setRootIsDecorated(false);
    // Branches open only as items get selected, never by the mouse.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setItemDelegate(new TrackDelegate(*this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) { SelectionChanged(selected); });
    connect(this, &QTreeWidget::itemClicked, this, [this] {
        if (clickEngine_ != nullptr)
            clickEngine_->ControlClick(*this);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { RecordCheck(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OneBranchOpen(item); });
}

void ContentsTree::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(ContentsTreeKeys::Table(), *this, key, value, engine);
}

bool ContentsTree::BuildClickAction(ActionRecord& record)
{
    const std::string link = SelectedLink();
    if (link.empty())
        return false;
    record.action = InsertArgument(action_, link, true);
    return true;
}

bool ContentsTree::BuildKeyAction(int key, ActionRecord&)
{
    if (key == Qt::Key_Space)
        FlipCheck(SelectedItem());
    return false;
}

void ContentsTree::Load(const std::string& fileName)
{
    clear();
    records_.clear();
    // Items are built apart from the tree and put in at once.
    QList<QTreeWidgetItem*> topLevel;
    QTreeWidgetItem* current = nullptr;
    int level = 0;
    auto sibling = [&topLevel](QTreeWidgetItem* of) {
        if (QTreeWidgetItem* parent = of->parent())
            return new QTreeWidgetItem(parent);
        topLevel.append(new QTreeWidgetItem());
        return topLevel.back();
    };
    for (const std::string& line : LoadPackStrings(fileName)) {
        const TreeLine parsed = ParseTreeLine(line);
        QTreeWidgetItem* added = nullptr;
        if (current == nullptr) {
            topLevel.append(new QTreeWidgetItem());
            added = topLevel.back();
            level = 0;
        } else if (parsed.indent == level) {
            added = sibling(current);
        } else if (parsed.indent == level + 1) {
            added = new QTreeWidgetItem(current);
            ++level;
        } else if (parsed.indent < level) {
            QTreeWidgetItem* ancestor = current->parent();
            --level;
            while (level > parsed.indent) {
                ancestor = ancestor->parent();
                --level;
            }
            added = sibling(ancestor);
        }
        // A line indented deeper than one level below the current item adds
        // nothing; its link goes to the current item.
        if (added != nullptr) {
            added->setText(0, ToQString(parsed.caption));
            current = added;
        }
        if (!parsed.link.empty())
            AttachLink(*current, parsed.link);
    }
    addTopLevelItems(topLevel);
}

void ContentsTree::AttachLink(QTreeWidgetItem& item, const std::string& link)
{
    item.setData(0, kRecordRole, static_cast<int>(records_.size()));
    records_.push_back({link, &item, 0});
    if (!showChecks_)
        return;
    item.setData(0, kBoxRole, true);
    ShowCheckBox(item);
}

void ContentsTree::ShowCheckBox(QTreeWidgetItem& item)
{
    const QVariant index = item.data(0, kRecordRole);
    const bool ticked = index.isValid() && records_[index.toUInt()].check == 1;
    item.setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void ContentsTree::SetShowCheckBoxes(bool on)
{
    if (on == showChecks_)
        return;
    showChecks_ = on;
    for (const ItemRecord& record : records_) {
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
    for (ItemRecord& record : records_) {
        if (!ShowsCheckBox(record.item))
            continue;
        record.item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        record.check = checked ? 1 : 0;
    }
}

void ContentsTree::RecordCheck(QTreeWidgetItem* item)
{
    if (!ShowsCheckBox(item))
        return;
    const QVariant index = item->data(0, kRecordRole);
    if (index.isValid())
        records_[index.toUInt()].check = item->checkState(0) == Qt::Checked ? 1 : 0;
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
    if (item == nullptr)
        return {};
    const QVariant index = item->data(0, kRecordRole);
    return index.isValid() ? records_[index.toUInt()].link : std::string();
}

std::string ContentsTree::Caption(const QTreeWidgetItem* item) const
{
    return item == nullptr ? std::string() : FromQString(item->text(0));
}

QTreeWidgetItem* ContentsTree::FindNodeByLink(std::string_view link) const
{
    for (const ItemRecord& record : records_)
        if (SameLink(record.link, link))
            return record.item;
    return nullptr;
}

bool ContentsTree::SelectByLink(std::string_view link)
{
    QTreeWidgetItem* item = FindNodeByLink(link);
    if (item == nullptr) {
        clearSelection();
        return false;
    }
    MakeVisible(item);
    setCurrentItem(item);
    return true;
}

void ContentsTree::GoToLink(std::string_view link)
{
    setFocus();
    SelectByLink(link);
}

void ContentsTree::MoveNext()
{
    QTreeWidgetItem* item = SelectedItem();
    if (item == nullptr)
        return;
    do
        item = OpenSuccessor(item);
    while (item != nullptr && !IsVisibleItem(item));
    Step(item);
}

void ContentsTree::MovePrevious()
{
    QTreeWidgetItem* item = SelectedItem();
    if (item == nullptr)
        return;
    do
        item = OpenPredecessor(item);
    while (item != nullptr && !IsVisibleItem(item));
    Step(item);
}

void ContentsTree::Step(QTreeWidgetItem* target)
{
    if (target == nullptr)
        return;
    const bool was = autoExpand_;
    autoExpand_ = false;
    setCurrentItem(target);
    scrollToItem(target);
    autoExpand_ = was;
}

void ContentsTree::MakeVisible(QTreeWidgetItem* item)
{
    std::vector<QTreeWidgetItem*> ancestors;
    for (QTreeWidgetItem* parent = item->parent(); parent != nullptr; parent = parent->parent())
        ancestors.push_back(parent);
    // From the top down: opening a top-level branch closes every other.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        (*it)->setExpanded(true);
    scrollToItem(item);
}

std::string ContentsTree::FavoriteEntry() const
{
    const std::string link = SelectedLink();
    return link.empty() ? std::string() : Caption(SelectedItem()) + "=" + link;
}

void ContentsTree::SelectionChanged(const QItemSelection& selected)
{
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = SelectedItem();
    if (autoExpand_ && item != nullptr && item->childCount() > 0)
        item->setExpanded(true);
    if (clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

void ContentsTree::OneBranchOpen(QTreeWidgetItem* expanded)
{
    if (expanded->parent() != nullptr)
        return;
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it)
        if (*it != expanded && (*it)->isExpanded())
            (*it)->setExpanded(false);
}

void ContentsTree::keyPressEvent(QKeyEvent* event)
{
    if (clickEngine_ != nullptr)
        clickEngine_->ControlKey(*this, event->key());
    // The item views would tick the current item's box on the space bar too.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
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
    if (!colours_.background && !colours_.text && !colours_.selectBackground && !colours_.selectText)
        return;
    const QPalette standard = QApplication::palette(this);
    QPalette colours = palette();
    auto set = [&colours, &standard](QPalette::ColorRole role, const std::optional<QColor>& colour) {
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
        colours.setColor(QPalette::Window, *colours_.scroll);
        colours.setColor(QPalette::Button, *colours_.scroll);
        bar->setPalette(colours);
    }
}

}  // namespace lectern

/*
 * Fills a list from a file whose lines carry a shown text and a hidden value, and turns a double
 * click or Enter into an action with that value. Load puts the texts into the widget and the
 * values into values_, so the row number is the link between the two and both must keep the same
 * order. Tooltip events of the viewport are taken over to lay the full text of a wide item over
 * its row.
 */
#include "controls/ListBox.h"

#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace lectern {

ListLine ParseListLine(std::string line)
{
    ListLine parsed;
    // CutToken leaves the remainder in line, so it must run before the move. "Intro#;#a#;#b" gives
    // the text "Intro" and the value "a#;#b".
    parsed.text = CutToken(line, "#;#");
    parsed.value = std::move(line);
    return parsed;
}

bool NeedsItemHint(int textWidth, int boxWidth)
{
    // In a box 200 pixels wide, a text of 175 pixels gets no hint and one of 176 does.
    return textWidth > boxWidth - 25;
}

struct ListBoxKeys {
    static const KeyTable<ListBox>& Table()
    {
        static const KeyTable<ListBox> kKeys = {
            {"action", [](ListBox& l, const std::string& v, DescriptionEngine&) { l.action_ = v; }},
            {"load", [](ListBox& l, const std::string& v, DescriptionEngine&) { l.Load(v); }},
            {"multiselect", [](ListBox& l, const std::string& v, DescriptionEngine&) {
                 // Even with several rows selected, the action takes the value of the current row
                 // alone.
                 l.setSelectionMode(TextToBool(v, false) ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
             }},
            {"anchor", AnchorKey<ListBox>},
            {"skin", SkinKey<ListBox>},
        };
        return kKeys;
    }
};

ListBox::ListBox(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QListWidget(&parent), DescribedControl(*this, name)
{
    setFocusPolicy(Qt::StrongFocus);
    // Lets Qt measure one item for all rows, so the items must stay equally high.
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this, &ListBox::Click);
}

void ListBox::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(ListBoxKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> ListBox::KeyNames()
{
    return KeyNamesOf(ListBoxKeys::Table());
}

bool ListBox::BuildClickAction(ActionRecord& record)
{
    // Without a current item the row is -1, for which Value gives an empty string, so that case
    // and an item without a value both end in false.
    const std::string value = Value(currentRow());
    if (value.empty())
        return false;
    record.action = InsertArgument(action_, value, true);
    return true;
}

void ListBox::Click()
{
    if (clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

void ListBox::Load(const std::string& fileName)
{
    const std::vector<std::string> lines = LoadPackStrings(fileName);
    // Checked before anything is cleared, so that an empty result keeps the old items and values.
    if (lines.empty())
        return;
    clear();
    values_.clear();
    values_.reserve(lines.size());
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        ListLine parsed = ParseListLine(line);
        texts.append(ToQString(parsed.text));
        values_.push_back(std::move(parsed.value));
    }
    addItems(texts);
}

std::string ListBox::Value(int row) const
{
    // The negative test comes before the cast, which would turn -1 into a huge index. Both counts
    // are checked because items can also be added through QListWidget, without a value.
    if (row < 0 || row >= count() || static_cast<std::size_t>(row) >= values_.size())
        return {};
    return values_[static_cast<std::size_t>(row)];
}

bool ListBox::viewportEvent(QEvent* event)
{
    // The position of a viewport event is in viewport coordinates, as itemAt expects. Without a
    // hint of its own the event takes the usual way.
    if (event->type() == QEvent::ToolTip && ShowItemHint(static_cast<QHelpEvent*>(event)->pos()))
        return true;
    return QListWidget::viewportEvent(event);
}

bool ListBox::ShowItemHint(const QPoint& place)
{
    const QListWidgetItem* item = itemAt(place);
    if (item == nullptr)
        return false;
    const QString text = item->text();
    if (!NeedsItemHint(fontMetrics().horizontalAdvance(text), width()))
        return false;
    const QRect row = visualItemRect(item);
    const QPoint corner = viewport()->mapToGlobal(row.topLeft()) - QPoint(2, 1);
    // Passing the row's rectangle makes Qt hide the tip once the mouse leaves that row.
    QToolTip::showText(corner, text, viewport(), row);
    // A tip stands below the mouse pointer; this one covers the item.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // QTipLabel is the class Qt uses internally for its tip window, so it can be found only by
        // name, and only after showText has created and placed it.
        if (window->inherits("QTipLabel") && window->isVisible())
            window->move(corner);
    }
    return true;
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Click();
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace lectern

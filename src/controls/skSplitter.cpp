/*
 * Lets the user resize the control beside a docked bar by dragging. A press finds the neighbour on
 * the docking side and records its size, the mouse position and the largest size allowed; each
 * move works out a new size from these and gives it to the neighbour; the release ends the drag.
 * The direction of all this follows from the side the bar is docked to, and Horizontal picks
 * between heights and widths.
 */
#include "controls/skSplitter.h"

#include "controls/skKeys.h"
#include "engine/skLayout.h"

#include <QMouseEvent>

#include <algorithm>

namespace lectern {

TSkSplitter::TSkSplitter(TSkStract&, QWidget& parent, const std::string& name)
    : QFrame(&parent), TSkControl(*this, name)
{
    // A splitter docks to the left unless its section says otherwise.
    SetAlign(TAlign::Left);
    resize(3, 100);
}

void TSkSplitter::ApplyCommonKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    // Records that the section gives a size, so that KeysApplied does not replace it with the
    // default thickness.
    widthGiven_ = widthGiven_ || key == "width";
    heightGiven_ = heightGiven_ || key == "height";
    TSkControl::ApplyCommonKey(key, value, engine);
}

void TSkSplitter::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    static const TKeyTable<TSkSplitter> kKeys = {
        {"skin", SkinKey<TSkSplitter>},
    };
    ApplyKeyFrom(kKeys, *this, key, value, engine);
}

void TSkSplitter::KeysApplied(TSkStract&)
{
    // The bar is 3 pixels thick across its side unless the section sizes it.
    if (Horizontal() && !heightGiven_)
        resize(width(), 3);
    else if (!Horizontal() && !widthGiven_)
        resize(3, height());
    // A cursor that was set before, by whatever means, is kept.
    if (!testAttribute(Qt::WA_SetCursor))
        setCursor(Horizontal() ? Qt::SplitVCursor : Qt::SplitHCursor);
    // Docked from its creation on, it takes its place once its keys are read.
    if (TAlignHost* host = ParentHost())
        host->Realign();
}

// A bar docked to the top or bottom lies across its parent and changes heights; in every other
// case widths count.
bool TSkSplitter::Horizontal() const
{
    return Align() == TAlign::Top || Align() == TAlign::Bottom;
}

// Looks one pixel beyond the bar, level with its top left corner. A left-docked bar at x 100
// probes x 99, the last column of a control that spans 0 to 99; a right-docked one there, 3 wide,
// probes 103. Hidden and disabled controls are passed over, and the result is null if nothing is
// hit or the bar is not docked to a side.
TSkControl* TSkSplitter::Neighbour() const
{
    const TAlignHost* host = ParentHost();
    if (host == nullptr)
        return nullptr;
    const QRect bounds = geometry();
    QPoint probe = bounds.topLeft();
    switch (Align()) {
    case TAlign::Left:
        probe.rx() -= 1;
        break;
    case TAlign::Right:
        probe.rx() += bounds.width();
        break;
    case TAlign::Top:
        probe.ry() -= 1;
        break;
    case TAlign::Bottom:
        probe.ry() += bounds.height();
        break;
    default:
        return nullptr;
    }
    for (TSkControl* child : host->Children()) {
        const QWidget& widget = child->Widget();
        if (child == this || widget.isHidden() || !widget.isEnabled())
            continue;
        if (widget.geometry().contains(probe))
            return child;
    }
    return nullptr;
}

// Needs a parent host, which a neighbour found by Neighbour guarantees. In a parent 400 wide with
// a left panel of 100, this bar of 3 and a right panel of 50, 247 less kMinSize remains; the
// panel's own 100 is added back, as the loop took it off, giving 347 less kMinSize.
int TSkSplitter::MaximumSize(const TSkControl& neighbour) const
{
    const QWidget* parent = parentWidget();
    const bool horizontal = Horizontal();
    int room = (horizontal ? parent->contentsRect().height() : parent->contentsRect().width()) - kMinSize;
    for (const TSkControl* child : ParentHost()->Children()) {
        const bool sameAxis = horizontal
            ? child->Align() == TAlign::Top || child->Align() == TAlign::Bottom
            : child->Align() == TAlign::Left || child->Align() == TAlign::Right;
        if (sameAxis && !child->Widget().isHidden())
            room -= horizontal ? child->Widget().height() : child->Widget().width();
    }
    return room + (horizontal ? neighbour.Widget().height() : neighbour.Widget().width());
}

void TSkSplitter::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Cleared first, so that a press with another button or without a neighbour leaves no drag
    // running.
    neighbour_ = nullptr;
    if (event->button() != Qt::LeftButton)
        return;
    TSkControl* neighbour = Neighbour();
    if (neighbour == nullptr)
        return;
    neighbour_ = &neighbour->Widget();
    // Global coordinates are needed because the bar itself can move during the drag, which would
    // shift local ones.
    pressAt_ = event->globalPosition().toPoint();
    startSize_ = Horizontal() ? neighbour_->height() : neighbour_->width();
    maxSize_ = MaximumSize(*neighbour);
}

void TSkSplitter::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    TSkControl* neighbour = ControlOf(neighbour_);
    if (neighbour == nullptr)
        return;
    // Measured from the press, not from the last move, so the bar follows the mouse again after it
    // has gone past a limit.
    const QPoint moved = event->globalPosition().toPoint() - pressAt_;
    const int delta = Horizontal() ? moved.y() : moved.x();
    const bool grows = Align() == TAlign::Left || Align() == TAlign::Top;
    // On the right and bottom the neighbour grows against the axis: from 120, a move of 20 to the
    // left gives 140. The inner max keeps the upper limit from falling below kMinSize, for which
    // std::clamp is undefined.
    const int size = std::clamp(startSize_ + (grows ? delta : -delta), kMinSize,
                                std::max(kMinSize, maxSize_));
    QRect bounds = neighbour_->geometry();
    switch (Align()) {
    case TAlign::Left:
        bounds.setWidth(size);
        break;
    case TAlign::Right:
        // Keeps the right edge in place: with a neighbour from 300 to 399 and a size of 140, left
        // becomes 260. The bottom case does the same with the top edge.
        bounds.setLeft(bounds.right() + 1 - size);
        break;
    case TAlign::Top:
        bounds.setHeight(size);
        break;
    default:
        bounds.setTop(bounds.bottom() + 1 - size);
        break;
    }
    // Moves that change nothing, such as those beyond a limit, cause no new layout.
    if (bounds != neighbour_->geometry())
        neighbour->SetBounds(bounds);
}

void TSkSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    neighbour_ = nullptr;
}

}  // namespace lectern

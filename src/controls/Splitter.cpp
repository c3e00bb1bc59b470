/*
 * Lets the user drag the boundary between docked controls by resizing the neighbour on the outer
 * side of the bar. A left press finds that neighbour and records the pointer position, the
 * starting size and the largest size; each move computes the new size from those recorded values,
 * and a release ends the drag. The docking side decides the axis, the edge that is probed and the
 * sign of the movement, so the code switches on Align() throughout.
 */
#include "controls/Splitter.h"

#include "controls/SharedKeys.h"
#include "engine/DockingHost.h"

#include <QMouseEvent>

#include <algorithm>

namespace lectern {

Splitter::Splitter(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QFrame(&parent), DescribedControl(*this, name)
{
    // A splitter docks to the left unless its section says otherwise.
    SetAlign(Docking::Left);
    resize(3, 100);
}

// Only notes that a size was given before passing the key on. KeysApplied needs this, since a
// given width of 100 could not be told from a default by looking at the geometry.
void Splitter::ApplyCommonKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    widthGiven_ = widthGiven_ || key == "width";
    heightGiven_ = heightGiven_ || key == "height";
    DescribedControl::ApplyCommonKey(key, value, engine);
}

const KeyTable<Splitter>& Splitter::Keys()
{
    static const KeyTable<Splitter> kKeys = {
        {"skin", SkinKey<Splitter>},
    };
    return kKeys;
}

void Splitter::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(Keys(), *this, key, value, engine);
}

std::vector<std::string_view> Splitter::KeyNames()
{
    return KeyNamesOf(Keys());
}

void Splitter::KeysApplied(DescriptionEngine&)
{
    // The bar is 3 pixels thick across its side unless the section sizes it.
    if (Horizontal() && !heightGiven_)
        resize(width(), 3);
    else if (!Horizontal() && !widthGiven_)
        resize(3, height());
    // A cursor that was set earlier is kept. A horizontal bar moves up and down, hence the
    // vertical split cursor.
    if (!testAttribute(Qt::WA_SetCursor))
        setCursor(Horizontal() ? Qt::SplitVCursor : Qt::SplitHCursor);
    // Docked from its creation on, it takes its place once its keys are read.
    if (DockingHost* host = ParentHost())
        host->Realign();
}

bool Splitter::Horizontal() const
{
    return Align() == Docking::Top || Align() == Docking::Bottom;
}

// Probes one pixel just outside the bar's top-left corner, in parent coordinates. A left splitter
// at x 200 probes x 199; a right one at x 400 and 3 wide probes 403. Hidden and disabled controls
// are passed over, and an undocked splitter has no neighbour.
DescribedControl* Splitter::Neighbour() const
{
    const DockingHost* host = ParentHost();
    if (host == nullptr)
        return nullptr;
    const QRect bounds = geometry();
    QPoint probe = bounds.topLeft();
    switch (Align()) {
    case Docking::Left:
        probe.rx() -= 1;
        break;
    case Docking::Right:
        probe.rx() += bounds.width();
        break;
    case Docking::Top:
        probe.ry() -= 1;
        break;
    case Docking::Bottom:
        probe.ry() += bounds.height();
        break;
    default:
        return nullptr;
    }
    for (DescribedControl* child : host->Children()) {
        const QWidget& widget = child->Widget();
        if (child == this || widget.isHidden() || !widget.isEnabled())
            continue;
        if (widget.geometry().contains(probe))
            return child;
    }
    return nullptr;
}

// Needs a parent host, which a neighbour found by Neighbour() implies. In a parent 800 wide with a
// left panel of 200, this bar of 3 and a right panel of 150, room is 770 - 353 = 417. Adding back
// the neighbour's own 200 gives 617, which leaves 30 pixels free.
int Splitter::MaximumSize(const DescribedControl& neighbour) const
{
    const QWidget* parent = parentWidget();
    const bool horizontal = Horizontal();
    int room = (horizontal ? parent->contentsRect().height() : parent->contentsRect().width()) - kMinSize;
    for (const DescribedControl* child : ParentHost()->Children()) {
        const bool sameAxis = horizontal
            ? child->Align() == Docking::Top || child->Align() == Docking::Bottom
            : child->Align() == Docking::Left || child->Align() == Docking::Right;
        if (sameAxis && !child->Widget().isHidden())
            room -= horizontal ? child->Widget().height() : child->Widget().width();
    }
    return room + (horizontal ? neighbour.Widget().height() : neighbour.Widget().width());
}

void Splitter::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    neighbour_ = nullptr;
    if (event->button() != Qt::LeftButton)
        return;
    DescribedControl* neighbour = Neighbour();
    if (neighbour == nullptr)
        return;
    neighbour_ = &neighbour->Widget();
    // Global coordinates are used because the bar itself moves during the drag, which would shift
    // local ones.
    pressAt_ = event->globalPosition().toPoint();
    startSize_ = Horizontal() ? neighbour_->height() : neighbour_->width();
    maxSize_ = MaximumSize(*neighbour);
}

void Splitter::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    DescribedControl* neighbour = ControlOf(neighbour_);
    if (neighbour == nullptr)
        return;
    const QPoint moved = event->globalPosition().toPoint() - pressAt_;
    const int delta = Horizontal() ? moved.y() : moved.x();
    const bool grows = Align() == Docking::Left || Align() == Docking::Top;
    // With a start of 200, moving 50 to the right gives 250 on the left side but 150 on the right
    // side. The inner std::max keeps the upper limit from falling below kMinSize, which std::clamp
    // does not allow.
    const int size = std::clamp(startSize_ + (grows ? delta : -delta), kMinSize,
                                std::max(kMinSize, maxSize_));
    QRect bounds = neighbour_->geometry();
    switch (Align()) {
    case Docking::Left:
        bounds.setWidth(size);
        break;
    case Docking::Right:
        // setLeft keeps the right edge in place. With right() at 799 and a size of 180, the left
        // edge becomes 620.
        bounds.setLeft(bounds.right() + 1 - size);
        break;
    case Docking::Top:
        bounds.setHeight(size);
        break;
    default:
        bounds.setTop(bounds.bottom() + 1 - size);
        break;
    }
    if (bounds != neighbour_->geometry())
        neighbour->SetBounds(bounds);
}

void Splitter::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    neighbour_ = nullptr;
}

}  // namespace lectern

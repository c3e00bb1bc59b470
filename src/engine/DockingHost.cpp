/*
 * Lays out the children of one widget when it is resized or shown. The event filter calls Realign,
 * which shifts the undocked children by the change in size and then fits the docked ones into the
 * area. When a child that gets new bounds has a host of its own, that host realigns in the same
 * call. The child list holds plain pointers, so a child must be removed before it is destroyed.
 */
#include "engine/DockingHost.h"

#include "engine/DescribedControl.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace lectern {
namespace {

constexpr const char* kHostProperty = "lecternAlignHost";

// Moves a child and lets its own children follow at once: described windows
// are laid out while still hidden, when Qt holds resize events back.
void Place(DescribedControl& child, const QRect& bounds)
{
    QWidget& widget = child.Widget();
    if (widget.geometry() == bounds)
        return;
    widget.setGeometry(bounds);
    if (DockingHost* host = child.ChildHost())
        host->Realign();
}

}  // namespace

DockingHost::DockingHost(QWidget& area) : QObject(&area), area_(area), lastSize_(area.size())
{
    area_.setProperty(kHostProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    area_.installEventFilter(this);
}

DockingHost::~DockingHost()
{
    // A child may outlive the host, so its pointer back is cleared before the host is gone.
    for (DescribedControl* child : children_)
        child->SetParentHost(nullptr);
}

DockingHost* HostOf(QWidget* area)
{
    if (area == nullptr)
        return nullptr;
    return qobject_cast<DockingHost*>(area->property(kHostProperty).value<QObject*>());
}

void DockingHost::Add(DescribedControl& child)
{
    children_.push_back(&child);
    child.SetParentHost(this);
}

void DockingHost::Remove(DescribedControl& child)
{
    children_.erase(std::remove(children_.begin(), children_.end(), &child), children_.end());
}

void DockingHost::Realign()
{
    // Placing a child can lead back here through events; the pass already running finishes the
    // work.
    if (realigning_)
        return;
    realigning_ = true;
    const QSize size = area_.size();
    if (size != lastSize_)
        ApplyAnchors(lastSize_, size);
    // Stored only after ApplyAnchors has used the old value; otherwise the next pass would apply
    // the same shift again.
    lastSize_ = size;
    Dock();
    realigning_ = false;
}

void DockingHost::ApplyAnchors(QSize from, QSize to)
{
    // With the area going from 400 to 500 wide, dx is 100: a child anchored left and right grows
    // by 100, one anchored right only moves by 100, and one with neither moves by 50.
    const int dx = to.width() - from.width();
    const int dy = to.height() - from.height();
    for (DescribedControl* child : children_) {
        if (child->Align() != Docking::None && child->Align() != Docking::Custom)
            continue;
        const AnchorEdges anchors = child->Anchors();
        QRect bounds = child->Widget().geometry();
        if (anchors.left && anchors.right)
            bounds.setWidth(std::max(0, bounds.width() + dx));
        else if (anchors.right)
            bounds.moveLeft(bounds.left() + dx);
        else if (!anchors.left)
            bounds.moveLeft(bounds.left() + dx / 2);
        if (anchors.top && anchors.bottom)
            bounds.setHeight(std::max(0, bounds.height() + dy));
        else if (anchors.bottom)
            bounds.moveTop(bounds.top() + dy);
        else if (!anchors.top)
            bounds.moveTop(bounds.top() + dy / 2);
        Place(*child, bounds);
    }
}

void DockingHost::Dock()
{
    QRect free = area_.contentsRect();
    // Top and bottom come first and take the full width; left and right share the height that
    // remains, and client gets the rest.
    constexpr Docking kOrder[] = {Docking::Top, Docking::Bottom, Docking::Left, Docking::Right,
                                 Docking::Client};
    for (Docking align : kOrder) {
        for (DescribedControl* child : children_) {
            QWidget& widget = child->Widget();
            // isHidden reports the widget's own state, so a child already told to show takes its
            // place even while its window is invisible.
            if (child->Align() != align || widget.isHidden())
                continue;
            switch (align) {
            case Docking::Top:
                Place(*child, QRect(free.left(), free.top(), free.width(), widget.height()));
                free.setTop(free.top() + widget.height());
                break;
            case Docking::Bottom:
                // QRect::bottom() is the last row inside, hence the + 1: in rows 0 to 99 a child
                // 30 high starts at 70, and the free area then ends at row 69.
                Place(*child, QRect(free.left(), free.bottom() + 1 - widget.height(), free.width(),
                                    widget.height()));
                free.setBottom(free.bottom() - widget.height());
                break;
            case Docking::Left:
                Place(*child, QRect(free.left(), free.top(), widget.width(), free.height()));
                free.setLeft(free.left() + widget.width());
                break;
            case Docking::Right:
                Place(*child, QRect(free.right() + 1 - widget.width(), free.top(), widget.width(),
                                    free.height()));
                free.setRight(free.right() - widget.width());
                break;
            default:
                // The free area is not reduced here, so several client children get the same
                // rectangle.
                Place(*child, free);
                break;
            }
        }
    }
}

// Left and right children count with their present width, the others only through their inner
// hosts. A left child of 150 beside a client needing 300 makes 450, which wins over a top child
// needing 400.
int DockingHost::NeededWidth() const
{
    const auto inner = [](DescribedControl& child) {
        const DockingHost* host = child.ChildHost();
        return host != nullptr ? host->NeededWidth() : 0;
    };
    int across = 0;
    int widest = 0;
    for (DescribedControl* child : children_) {
        if (child->Widget().isHidden())
            continue;
        switch (child->Align()) {
        case Docking::Top:
        case Docking::Bottom:
            widest = std::max(widest, inner(*child));
            break;
        case Docking::Left:
        case Docking::Right:
            across += child->Widget().width();
            break;
        case Docking::Client:
            across += inner(*child);
            break;
        default:
            break;
        }
    }
    return std::max(widest, across);
}

bool DockingHost::eventFilter(QObject* watched, QEvent* event)
{
    // Show matters because Qt holds back resize events while a widget is hidden.
    if (watched == &area_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        Realign();
    return QObject::eventFilter(watched, event);
}

}  // namespace lectern

/*
 * Keeps a canvas widget inside a QScrollArea large enough for the visible area and for the
 * children that are not docked. The child host works on the canvas, and an event filter on the
 * canvas notices each new child widget and then watches that child too. A watched child that
 * moves, resizes, shows or hides, a resize of the box, or the end of its keys leads to
 * UpdateCanvas, which sizes the canvas and has the host realign.
 */
#include "controls/ScrollBox.h"

#include "controls/SharedKeys.h"
#include "engine/DockingHost.h"
#include "resources/ValueForms.h"

#include <QChildEvent>
#include <QEvent>

namespace lectern {

ScrollBox::ScrollBox(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QScrollArea(&parent), DescribedControl(*this, name), canvas_(new QWidget), host_(new DockingHost(*canvas_))
{
    setWidgetResizable(false);
    setWidget(canvas_);
    canvas_->installEventFilter(this);
    resize(185, 41);
}

const KeyTable<ScrollBox>& ScrollBox::Keys()
{
    static const KeyTable<ScrollBox> kKeys = {
        {"color", [](ScrollBox& box, const std::string& v, DescriptionEngine&) {
             const QColor colour = ToQColor(TextToColor(v));
             for (QWidget* area : {box.viewport(), box.canvas_}) {
                 QPalette palette = area->palette();
                 palette.setColor(QPalette::Window, colour);
                 area->setPalette(palette);
                 area->setAutoFillBackground(true);
             }
         }},
        {"anchor", AnchorKey<ScrollBox>},
        {"skin", SkinKey<ScrollBox>},
    };
    return kKeys;
}

void ScrollBox::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(Keys(), *this, key, value, engine);
}

std::vector<std::string_view> ScrollBox::KeyNames()
{
    return KeyNamesOf(Keys());
}

// Realigning moves docked children, and their events come back here through the event filter;
// updating_ cuts that recursion off.
void ScrollBox::UpdateCanvas()
{
    if (updating_)
        return;
    updating_ = true;
    QRect extent(QPoint(0, 0), viewport()->size());
    for (const DescribedControl* child : host_->Children()) {
        // Docked children follow the canvas, so counting them would keep it from shrinking again.
        const bool docked = child->Align() != Docking::None && child->Align() != Docking::Custom;
        if (!docked && !child->Widget().isHidden())
            extent = extent.united(child->Widget().geometry());
    }
    // QRect::right() is the last column inside, hence the + 1: a 180 by 40 viewport and a 60 by 20
    // child at (150, 10) give right 209 and a canvas of 210 by 40.
    const QSize size(extent.right() + 1, extent.bottom() + 1);
    if (canvas_->size() != size) {
        canvas_->resize(size);
        host_->Realign();
    }
    updating_ = false;
}

bool ScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == canvas_) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched != canvas_)
            UpdateCanvas();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    UpdateCanvas();
}

}  // namespace lectern

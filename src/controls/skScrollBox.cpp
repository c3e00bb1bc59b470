/*
 * Keeps a canvas inside a scroll area large enough for its children. An event filter on the canvas
 * notices new children and is put on them too, so that moving, resizing, showing or hiding one
 * leads to UpdateCanvas. Docked children are laid out again after the canvas changes size.
 */
#include "controls/skScrollBox.h"

#include "controls/skKeys.h"
#include "engine/skLayout.h"
#include "resources/uUtils.h"

#include <QChildEvent>
#include <QEvent>

namespace lectern {

TSkScrollBox::TSkScrollBox(TSkStract&, QWidget& parent, const std::string& name)
    : QScrollArea(&parent), TSkControl(*this, name), canvas_(new QWidget), host_(new TAlignHost(*canvas_))
{
    // Qt must not size the canvas itself, as UpdateCanvas does that. setWidget makes the scroll
    // area its owner.
    setWidgetResizable(false);
    setWidget(canvas_);
    canvas_->installEventFilter(this);
    resize(185, 41);
}

void TSkScrollBox::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    static const TKeyTable<TSkScrollBox> kKeys = {
        {"color", [](TSkScrollBox& box, const std::string& v, TSkStract&) {
             const QColor colour = ToQColor(TextToColor(v));
             for (QWidget* area : {box.viewport(), box.canvas_}) {
                 QPalette palette = area->palette();
                 palette.setColor(QPalette::Window, colour);
                 area->setPalette(palette);
                 area->setAutoFillBackground(true);
             }
         }},
        {"anchor", AnchorKey<TSkScrollBox>},
        {"skin", SkinKey<TSkScrollBox>},
    };
    ApplyKeyFrom(kKeys, *this, key, value, engine);
}

void TSkScrollBox::UpdateCanvas()
{
    // Realign moves and resizes docked children, whose events come back here through the filter.
    if (updating_)
        return;
    updating_ = true;
    // Starting from the visible area keeps the canvas from getting smaller than it.
    QRect extent(QPoint(0, 0), viewport()->size());
    for (const TSkControl* child : host_->Children()) {
        // Docked children take their size from the canvas; counting them would stop it from
        // shrinking again.
        const bool docked = child->Align() != TAlign::None && child->Align() != TAlign::Custom;
        if (!docked && !child->Widget().isHidden())
            extent = extent.united(child->Widget().geometry());
    }
    // QRect's right edge is left + width - 1: a child at x 200, 50 wide, ends at 249 and needs a
    // canvas 250 wide. Children at negative positions do not extend it to the left or top.
    const QSize size(extent.right() + 1, extent.bottom() + 1);
    if (canvas_->size() != size) {
        canvas_->resize(size);
        host_->Realign();
    }
    updating_ = false;
}

bool TSkScrollBox::eventFilter(QObject* watched, QEvent* event)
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
        // The canvas's own events are left out: scrolling moves it and UpdateCanvas resizes it.
        if (watched != canvas_)
            UpdateCanvas();
        break;
    default:
        break;
    }
    // QScrollArea watches its widget through this same filter to update the scroll bars, so the
    // event must be passed on.
    return QScrollArea::eventFilter(watched, event);
}

void TSkScrollBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    UpdateCanvas();
}

}  // namespace lectern

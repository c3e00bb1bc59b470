#include "controls/skParPanel.h"

#include "controls/skKeys.h"
#include "engine/skLayout.h"
#include "engine/skUseStract.h"
#include "resources/uUtils.h"

#include <QMouseEvent>

namespace lectern {

struct TParentPanelKeys {
    static const TKeyTable<TParentPanel>& Table()
    {
        static const TKeyTable<TParentPanel> kKeys = {
            {"action", [](TParentPanel& p, const std::string& v, TSkStract&) { p.action_ = v; }},
            {"anchor", AnchorKey<TParentPanel>},
            {"min_width", [](TParentPanel& p, const std::string& v, TSkStract&) {
                 p.setMinimumWidth(TextToInt(v));
             }},
            {"max_width", [](TParentPanel& p, const std::string& v, TSkStract&) {
                 p.setMaximumWidth(TextToInt(v));
             }},
            {"min_height", [](TParentPanel& p, const std::string& v, TSkStract&) {
                 p.setMinimumHeight(TextToInt(v));
             }},
            {"color", [](TParentPanel& p, const std::string& v, TSkStract&) {
                 QPalette palette = p.palette();
                 palette.setColor(QPalette::Window, ToQColor(TextToColor(v)));
                 p.setPalette(palette);
                 p.setAutoFillBackground(true);
                 p.update();
             }},
        };
        return kKeys;
    }
};

TParentPanel::TParentPanel(TSkStract&, QWidget& parent, const std::string& name)
    : QWidget(&parent), TSkControl(*this, name), host_(new TAlignHost(*this))
{
    // Skins may give the container a background.
    setAttribute(Qt::WA_StyledBackground);
    resize(100, 50);
}

void TParentPanel::ApplyCommonKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    if (!sizing_.ApplySizeKey(*this, key, value))
        TSkControl::ApplyCommonKey(key, value, engine);
}

void TParentPanel::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    ApplyKeyFrom(TParentPanelKeys::Table(), *this, key, value, engine);
}

bool TParentPanel::BuildClickAction(RHelpAction& record)
{
    record.action = action_;
    return !action_.empty();
}

void TParentPanel::SetCentring(bool horizontally, bool vertically)
{
    sizing_.SetCentring(*this, horizontally, vertically);
}

void TParentPanel::LayoutPass()
{
    ApplyCentre();
    ApplyPercent();
}

void TParentPanel::mousePressEvent(QMouseEvent* event)
{
    DragWindow(*this, event->button());
    event->accept();
}

void TParentPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (clickEngine_ != nullptr)
        clickEngine_->ControlClick(*this);
}

}  // namespace lectern

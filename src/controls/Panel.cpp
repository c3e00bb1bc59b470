/*
 * Computes sizes in per cent and centred positions of a container from its parent widget, and
 * applies the description keys of the plain panel. PanelSizing stores the percentages and centring
 * flags, where a percentage of 0 means that none is set. ApplyPercent turns percentages into
 * bounds, and KeepBoundary turns the current bounds back into percentages.
 */
#include "controls/Panel.h"


namespace lectern {
namespace {

// The parent's hundredth of a size: the division comes first, so 950 at
// 50 per cent gives 450.
int PercentOf(int parentSize, int percent)
{
    // Widened to 64 bits before multiplying, so a huge percentage cannot overflow before
    // ClampToScreen sees it.
    return ClampToScreen(std::int64_t{parentSize / 100} * percent);
}

}  // namespace

bool PanelSizing::ApplySizeKey(DescribedControl& panel, const std::string& key, const std::string& value)
{
    // A plain "200" is refused here, and PanelBase then hands the key to the common keys. The
    // empty test must precede back().
    if ((key != "width" && key != "height") || value.empty() || value.back() != '%')
        return false;
    const int percent = TextToInt(value.substr(0, value.size() - 1));
    (key == "width" ? percentWidth_ : percentHeight_) = percent;
    ApplyPercent(panel);
    return true;
}

void PanelSizing::SetCentring(DescribedControl& panel, bool horizontally, bool vertically)
{
    centreHorizontally_ = centreHorizontally_ || horizontally;
    centreVertically_ = centreVertically_ || vertically;
    ApplyCentre(panel);
}

void PanelSizing::ApplyPercent(DescribedControl& panel) const
{
    const QWidget* parent = panel.Widget().parentWidget();
    if (parent == nullptr)
        return;
    const QSize client = parent->contentsRect().size();
    QRect bounds = panel.Widget().geometry();
    // A side without a percentage, or a parent side that is still 0, leaves the panel's size alone
    // instead of collapsing it.
    if (percentWidth_ != 0 && client.width() != 0)
        bounds.setWidth(PercentOf(client.width(), percentWidth_));
    if (percentHeight_ != 0 && client.height() != 0)
        bounds.setHeight(PercentOf(client.height(), percentHeight_));
    if (bounds != panel.Widget().geometry())
        panel.SetBounds(bounds);
}

void PanelSizing::ApplyCentre(DescribedControl& panel) const
{
    const QWidget* parent = panel.Widget().parentWidget();
    if (parent == nullptr || !(centreHorizontally_ || centreVertically_))
        return;
    QRect bounds = panel.Widget().geometry();
    // A panel 185 wide in a parent 500 wide goes to 157; one wider than its parent gets a negative
    // left edge.
    if (centreHorizontally_)
        bounds.moveLeft((parent->width() - bounds.width()) / 2);
    if (centreVertically_)
        bounds.moveTop((parent->height() - bounds.height()) / 2);
    if (bounds != panel.Widget().geometry())
        panel.SetBounds(bounds);
}

void PanelSizing::KeepBoundary(const DescribedControl& panel)
{
    const QWidget* parent = panel.Widget().parentWidget();
    if (parent == nullptr)
        return;
    // A parent smaller than 100 pixels has no hundredth to measure by: the
    // percentage stays as it was.
    const int hundredthWidth = parent->width() / 100;
    const int hundredthHeight = parent->height() / 100;
    // Reverses PercentOf with the same early division: 450 in a parent of 950 is 450 / 9 = 50.
    if (percentWidth_ != 0 && hundredthWidth != 0)
        percentWidth_ = panel.Widget().width() / hundredthWidth;
    if (percentHeight_ != 0 && hundredthHeight != 0)
        percentHeight_ = panel.Widget().height() / hundredthHeight;
}

namespace {

const KeyTable<Panel>& PanelKeys()
{
    static const KeyTable<Panel> keys = {
        {"visible_ex", [](Panel& p, const std::string& v, DescriptionEngine&) {
             // A true value toggles, so giving it twice is not the same as once; a false value
             // does nothing.
             if (TextToBool(v, true))
                 p.ToggleShown();
         }},
        {"skin", SkinKey<Panel>},
    };
    return keys;
}

}  // namespace

Panel::Panel(DescriptionEngine&, QWidget& parent, const std::string& name)
    : PanelBase<QFrame>(parent, name, QSize(185, 41))
{
    // A frame would shrink contentsRect(), from which ApplyPercent measures children sized in per
    // cent.
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
}

void Panel::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    if (!ApplyPanelKey(key, value, engine))
        ApplyKeyFrom(PanelKeys(), *this, key, value, engine);
}

std::vector<std::string_view> Panel::KeyNames()
{
    return KeyNamesOf(SharedPanelKeys(), PanelKeys());
}

}  // namespace lectern

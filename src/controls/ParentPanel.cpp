/*
 * Applies the keys of the parent panel, including its background colour, and repeats its centring
 * and per cent sizing at each layout pass through the PanelSizing it inherits.
 */
#include "controls/ParentPanel.h"

namespace lectern {

namespace {

const KeyTable<ParentPanel>& ParentPanelKeys()
{
    static const KeyTable<ParentPanel> keys = {
        {"color", [](ParentPanel& p, const std::string& v, DescriptionEngine&) {
             QPalette palette = p.palette();
             palette.setColor(QPalette::Window, ToQColor(TextToColor(v)));
             p.setPalette(palette);
             // Without this a child widget does not fill its background from the palette, and the
             // new colour would not show.
             p.setAutoFillBackground(true);
             p.update();
         }},
    };
    return keys;
}

}  // namespace

void ParentPanel::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    // The panel's own table is tried first; keys it does not take go to the shared one.
    if (!ApplyKeyFrom(ParentPanelKeys(), *this, key, value, engine))
        ApplyPanelKey(key, value, engine);
}

std::vector<std::string_view> ParentPanel::KeyNames()
{
    return KeyNamesOf(SharedPanelKeys(), ParentPanelKeys());
}

ParentPanel::ParentPanel(DescriptionEngine&, QWidget& parent, const std::string& name)
    : PanelBase<QWidget>(parent, name, QSize(100, 50))
{
    // Skins may give the container a background.
    setAttribute(Qt::WA_StyledBackground);
}

void ParentPanel::LayoutPass()
{
    ApplyCentre();
    ApplyPercent();
}

}  // namespace lectern

/*
 * Reads the parent panel's keys and renews both its centring and its per cent size at each layout
 * pass, where the ordinary panel only centres itself.
 */
#include "controls/skParPanel.h"


namespace lectern {

void TParentPanel::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    if (key == "color") {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ToQColor(TextToColor(value)));
        setPalette(palette);
        // Qt does not paint a child widget's Window colour unless this is on.
        setAutoFillBackground(true);
        update();
        return;
    }
    ApplyPanelKey(key, value, engine);
}

TParentPanel::TParentPanel(TSkStract&, QWidget& parent, const std::string& name)
    : TPanelControl<QWidget>(parent, name, QSize(100, 50))
{
    // Skins may give the container a background.
    setAttribute(Qt::WA_StyledBackground);
}

void TParentPanel::LayoutPass()
{
    ApplyCentre();
    ApplyPercent();
}

}  // namespace lectern

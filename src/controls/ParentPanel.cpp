#include "controls/ParentPanel.h"


namespace lectern {

void ParentPanel::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    if (key == "color") {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, ToQColor(TextToColor(value)));
        setPalette(palette);
        setAutoFillBackground(true);
        update();
        return;
    }
    ApplyPanelKey(key, value, engine);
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

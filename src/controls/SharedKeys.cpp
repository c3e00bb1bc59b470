/*
 * Carries out the key values and small operations that several controls have in common, working on
 * a plain QWidget so that the templates in the header can pass in any control. Skin and font texts
 * are split into fields counted from 1, and an empty field leaves the matching property alone.
 */
#include "controls/SharedKeys.h"

#include "engine/DescribedWindow.h"
#include "engine/DescriptionEngine.h"
#include "engine/Skin.h"
#include "resources/ValueForms.h"


namespace lectern {

void SetThemeObject(QWidget& widget, std::string_view skinValue)
{
    if (const std::string theme = NthField(skinValue, 1); !theme.empty())
        SetThemeName(widget, ToQString(theme));
}

void SetThemeAndSkinFile(QWidget& widget, std::string_view skinValue, DescriptionEngine& engine)
{
    ApplyControlSkin(widget, skinValue, engine.Skins());
}

void ApplyFontKey(QWidget& widget, std::string_view fontText)
{
    FontSpec font{widget.font(), 0};
    ApplyFontText(font, fontText);
    widget.setFont(font.font);
    // Without a colour in the third field the palette stays as it is. With one, both text roles
    // are set, since button-like widgets draw with ButtonText and others with WindowText.
    if (NthField(fontText, 3).empty())
        return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.color));
    palette.setColor(QPalette::ButtonText, ToQColor(font.color));
    widget.setPalette(palette);
}

void SetTransparent(QWidget& widget, bool transparent)
{
    widget.setAutoFillBackground(!transparent);
}

void DragWindow(QWidget& widget, Qt::MouseButton button)
{
    // In a window that is not a DescribedWindow the press does nothing.
    if (auto* form = qobject_cast<DescribedWindow*>(widget.window()))
        form->DragHandler(button);
}

void RaiseAction(const std::function<void(const ActionRecord&)>& handler, QWidget& sender, std::string action)
{
    if (!handler)
        return;
    ActionRecord record;
    record.action = std::move(action);
    record.sender = &sender;
    handler(record);
}

}  // namespace lectern

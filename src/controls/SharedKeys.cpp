#include "controls/SharedKeys.h"

#include "engine/DescribedWindow.h"
#include "resources/ValueForms.h"

#include <QStyle>

namespace lectern {

void SetThemeObject(QWidget& widget, std::string_view skinValue)
{
    const std::string theme = NthField(skinValue, 1);
    if (theme.empty())
        return;
    widget.setProperty("theme", ToQString(theme));
    // Property selectors are matched when a widget is polished.
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
    widget.update();
}

void ApplyFontKey(QWidget& widget, std::string_view fontText)
{
    FontSpec font{widget.font(), 0};
    ApplyFontText(font, fontText);
    widget.setFont(font.font);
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

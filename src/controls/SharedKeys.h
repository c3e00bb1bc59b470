// Key handlers and small operations that several control types share: hints,
// anchors, fonts, theme objects, transparency, and dragging the window.
#pragma once

#include "engine/EngineUtilities.h"
#include "resources/TextCodec.h"

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

namespace lectern {

class DescriptionEngine;

// The first "*" field of a skin value, when not empty, becomes the widget's
// theme object: the style its skin gives to [theme="name"].
void SetThemeObject(QWidget& widget, std::string_view skinValue);
// Buttons and combo boxes also take a skin file in the second field: one that
// the window has not registered yet becomes the control's own sheet.
void SetThemeAndSkinFile(QWidget& widget, std::string_view skinValue, DescriptionEngine& engine);
// A font text: face, size and styles go to the font, a colour to the text.
void ApplyFontKey(QWidget& widget, std::string_view fontText);
// A transparent control lets its parent show through where it does not paint.
void SetTransparent(QWidget& widget, bool transparent);
// A press on a control that takes part moves a movable window.
void DragWindow(QWidget& widget, Qt::MouseButton button);
// Hands an action that a control raises itself (a link, a movie's command)
// to its handler, when it has one.
void RaiseAction(const std::function<void(const ActionRecord&)>& handler, QWidget& sender, std::string action);

template <class Control>
void HintKey(Control& control, const std::string& value, DescriptionEngine&)
{
    control.setToolTip(ToQString(value));
}

template <class Control>
void AnchorKey(Control& control, const std::string& value, DescriptionEngine&)
{
    PlaceByAnchor(control, value);
}

template <class Control>
void SkinKey(Control& control, const std::string& value, DescriptionEngine&)
{
    SetThemeObject(control, value);
}

template <class Control>
void SkinFileKey(Control& control, const std::string& value, DescriptionEngine& engine)
{
    SetThemeAndSkinFile(control, value, engine);
}

template <class Control>
void FontKey(Control& control, const std::string& value, DescriptionEngine&)
{
    ApplyFontKey(control, value);
}

}  // namespace lectern

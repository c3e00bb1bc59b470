/*
 * A horizontal slider that passes its mouse and key activity to a pair of functions set through
 * Bind. The slider handles an event before a function runs, so a function that reads the bar sees
 * the position after it.
 */
#include "controls/TrackBar.h"

#include "controls/SharedKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace lectern {

TrackBar::TrackBar(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QSlider(Qt::Horizontal, &parent), DescribedControl(*this, name)
{
    // The bar starts at 0 in a range of 0 to 10.
    setTickPosition(QSlider::NoTicks);
    setRange(0, 10);
    setValue(0);
    resize(150, 45);
}

const KeyTable<TrackBar>& TrackBar::Keys()
{
    static const KeyTable<TrackBar> kKeys = {
        {"hint", HintKey<TrackBar>},
        {"anchor", AnchorKey<TrackBar>},
        {"skin", SkinKey<TrackBar>},
    };
    return kKeys;
}

void TrackBar::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(Keys(), *this, key, value, engine);
}

std::vector<std::string_view> TrackBar::KeyNames()
{
    return KeyNamesOf(Keys());
}

void TrackBar::Bind(std::function<void()> pressed, std::function<void()> released)
{
    pressed_ = std::move(pressed);
    released_ = std::move(released);
}

void TrackBar::mousePressEvent(QMouseEvent* event)
{
    QSlider::mousePressEvent(event);
    if (pressed_)
        pressed_();
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    if (released_)
        released_();
}

// A key that leaves the value as it was, such as one that pushes against the end of the range,
// calls neither function.
void TrackBar::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    if (value() == before)
        return;
    if (pressed_)
        pressed_();
    if (released_)
        released_();
}

}  // namespace lectern

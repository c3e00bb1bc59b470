#include "controls/TrackBar.h"

#include "controls/SharedKeys.h"

namespace lectern {

TrackBar::TrackBar(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QSlider(Qt::Horizontal, &parent), DescribedControl(*this, name)
{
    setTickPosition(QSlider::NoTicks);
    setRange(0, 10);
    setValue(0);
    resize(150, 45);
}

void TrackBar::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    static const KeyTable<TrackBar> kKeys = {
        {"hint", HintKey<TrackBar>},
        {"anchor", AnchorKey<TrackBar>},
        {"skin", SkinKey<TrackBar>},
    };
    ApplyKeyFrom(kKeys, *this, key, value, engine);
}

}  // namespace lectern

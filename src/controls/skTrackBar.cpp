/*
 * Sets up a horizontal slider with the range 0 to 10 as a described control, and passes its
 * description keys to handlers looked up in one static table that all instances share.
 */
#include "controls/skTrackBar.h"

#include "controls/skKeys.h"

namespace lectern {

TSkTrackBar::TSkTrackBar(TSkStract&, QWidget& parent, const std::string& name)
    : QSlider(Qt::Horizontal, &parent), TSkControl(*this, name)
{
    setTickPosition(QSlider::NoTicks);
    setRange(0, 10);
    setValue(0);
    resize(150, 45);
}

void TSkTrackBar::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    static const TKeyTable<TSkTrackBar> kKeys = {
        {"hint", HintKey<TSkTrackBar>},
        {"anchor", AnchorKey<TSkTrackBar>},
        {"skin", SkinKey<TSkTrackBar>},
    };
    ApplyKeyFrom(kKeys, *this, key, value, engine);
}

}  // namespace lectern

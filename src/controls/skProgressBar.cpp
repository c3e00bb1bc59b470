/*
 * Sets up a bar from 0 to 100 without text, which adds only a hint and an anchor to the common
 * keys.
 */
#include "controls/skProgressBar.h"

#include "controls/skKeys.h"

namespace lectern {

TSkProgressBar::TSkProgressBar(TSkStract&, QWidget& parent, const std::string& name)
    : QProgressBar(&parent), TSkControl(*this, name)
{
    setRange(0, 100);
    // A new QProgressBar stands in its reset state, below the minimum, until it gets a value.
    setValue(0);
    setTextVisible(false);
    resize(150, 16);
}

void TSkProgressBar::ApplyKey(const std::string& key, const std::string& value, TSkStract& engine)
{
    static const TKeyTable<TSkProgressBar> kKeys = {
        {"hint", HintKey<TSkProgressBar>},
        {"anchor", AnchorKey<TSkProgressBar>},
    };
    ApplyKeyFrom(kKeys, *this, key, value, engine);
}

}  // namespace lectern

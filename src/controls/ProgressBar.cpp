#include "controls/ProgressBar.h"

#include "controls/SharedKeys.h"

namespace lectern {

ProgressBar::ProgressBar(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QProgressBar(&parent), DescribedControl(*this, name)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    resize(150, 16);
}

void ProgressBar::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    static const KeyTable<ProgressBar> kKeys = {
        {"hint", HintKey<ProgressBar>},
        {"anchor", AnchorKey<ProgressBar>},
    };
    ApplyKeyFrom(kKeys, *this, key, value, engine);
}

}  // namespace lectern

/*
 * Adapts Qt's progress bar to descriptions: the constructor fixes the range and starting look, and
 * ApplyKey looks up the hint and anchor keys in one table, which KeyNames also reads.
 */
#include "controls/ProgressBar.h"

#include "controls/SharedKeys.h"

namespace lectern {

ProgressBar::ProgressBar(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QProgressBar(&parent), DescribedControl(*this, name)
{
    setRange(0, 100);
    // A new QProgressBar has no progress yet and reports -1; this makes it start at 0.
    setValue(0);
    setTextVisible(false);
    resize(150, 16);
}

const KeyTable<ProgressBar>& ProgressBar::Keys()
{
    static const KeyTable<ProgressBar> kKeys = {
        {"hint", HintKey<ProgressBar>},
        {"anchor", AnchorKey<ProgressBar>},
    };
    return kKeys;
}

void ProgressBar::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(Keys(), *this, key, value, engine);
}

std::vector<std::string_view> ProgressBar::KeyNames()
{
    return KeyNamesOf(Keys());
}

}  // namespace lectern

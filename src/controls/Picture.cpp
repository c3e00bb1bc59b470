#include "controls/Picture.h"

#include "controls/SharedKeys.h"

#include <QMouseEvent>

namespace lectern {
namespace {

const KeyTable<Picture>& PictureKeys()
{
    static const KeyTable<Picture> kKeys = {
        {"anchor", AnchorKey<Picture>},
        {"skin", SkinKey<Picture>},
    };
    return kKeys;
}

}  // namespace

Picture::Picture(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QWidget(&parent), DescribedControl(*this, name)
{
    // A plain widget paints the background and border of its style sheet only
    // when asked to.
    setAttribute(Qt::WA_StyledBackground);
}

void Picture::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(PictureKeys(), *this, key, value, engine);
}

std::vector<std::string_view> Picture::KeyNames()
{
    return KeyNamesOf(PictureKeys());
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    DragWindow(*this, event->button());
    event->accept();
}

}  // namespace lectern

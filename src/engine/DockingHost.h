// Places the children of one container the way described windows expect:
// docked children (top, bottom, left, right, client) in the order they were
// built, and the others kept at their distances from the anchored edges when
// the container changes size.
#pragma once

#include <QObject>
#include <QSize>

#include <vector>

class QWidget;

namespace lectern {

class DescribedControl;

class DockingHost final : public QObject {
    Q_OBJECT
public:
    explicit DockingHost(QWidget& area);
    ~DockingHost() override;

    QWidget& Area() const { return area_; }
    void Add(DescribedControl& child);
    void Remove(DescribedControl& child);
    const std::vector<DescribedControl*>& Children() const { return children_; }

    // Moves anchored children by the change of the area's size since the
    // last pass, then docks the aligned ones.
    void Realign();
    // The narrowest area in which the docked children, and theirs, stand
    // side by side without covering one another.
    int NeededWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyAnchors(QSize from, QSize to);
    void Dock();

    QWidget& area_;
    std::vector<DescribedControl*> children_;
    QSize lastSize_;
    bool realigning_ = false;
};

// The host of a container widget, when it has one.
DockingHost* HostOf(QWidget* area);

}  // namespace lectern

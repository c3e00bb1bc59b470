// The splitter bar: dragging it resizes the aligned control that stands just
// before it on its side, moving the boundary between two docked neighbours.
#pragma once

#include "engine/DescribedControl.h"

#include <QFrame>
#include <QPointer>

#include <string>

namespace lectern {

class Splitter final : public QFrame, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "split";
    static std::vector<std::string_view> KeyNames();
    // The neighbour is never made smaller than this.
    static constexpr int kMinSize = 30;

    Splitter(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyCommonKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;
    void KeysApplied(DescriptionEngine& engine) override;

    // The control that a drag resizes: the one right before the splitter's
    // leading edge (left of a left splitter, below a bottom one, ...).
    DescribedControl* Neighbour() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static const KeyTable<Splitter>& Keys();
    bool Horizontal() const;
    // The largest size the neighbour may take: what the other docked
    // controls on the same axis leave of the parent, less the minimum.
    int MaximumSize(const DescribedControl& neighbour) const;

    bool widthGiven_ = false;
    bool heightGiven_ = false;
    QPointer<QWidget> neighbour_;
    QPoint pressAt_;
    int startSize_ = 0;
    int maxSize_ = 0;
};

}  // namespace lectern

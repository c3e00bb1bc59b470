// The splitter bar: dragging it resizes the aligned control that stands just
// before it on its side, moving the boundary between two docked neighbours.
#pragma once

#include "engine/skControl.h"

#include <QFrame>
#include <QPointer>

#include <string>

namespace lectern {

class TSkSplitter final : public QFrame, public TSkControl {
public:
    static constexpr const char* kTypeWord = "split";
    // The neighbour is never made smaller than this.
    static constexpr int kMinSize = 30;

    TSkSplitter(TSkStract& engine, QWidget& parent, const std::string& name);

    void ApplyCommonKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    void ApplyKey(const std::string& key, const std::string& value, TSkStract& engine) override;
    void KeysApplied(TSkStract& engine) override;

    // The control that a drag resizes: the one right before the splitter's
    // leading edge (left of a left splitter, below a bottom one, ...).
    TSkControl* Neighbour() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Horizontal() const;
    // The largest size the neighbour may take: what the other docked
    // controls on the same axis leave of the parent, less the minimum.
    int MaximumSize(const TSkControl& neighbour) const;

    bool widthGiven_ = false;
    bool heightGiven_ = false;
    QPointer<QWidget> neighbour_;
    QPoint pressAt_;
    int startSize_ = 0;
    int maxSize_ = 0;
};

}  // namespace lectern

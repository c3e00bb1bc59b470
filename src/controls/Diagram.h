// The diagram: a horizontal bar chart of one stripe per line of a data file
// ("caption=value"), stacked from the top, each bar as long as its value is of
// the largest value.
#pragma once

#include "controls/DiagramStripe.h"
#include "engine/DescribedControl.h"

#include <QWidget>

#include <cstddef>
#include <string>
#include <vector>

namespace lectern {

class Diagram final : public QWidget, public DescribedControl {
public:
    static constexpr const char* kTypeWord = "diagram";
    static std::vector<std::string_view> KeyNames();
    // Stripes past this many are dropped: at the least line height they would
    // lie beyond the tallest widget the toolkit can make.
    static constexpr std::size_t kMaxStripes = 100000;
    // Line height, margin and separator height are pixels within this bound.
    static constexpr int kMaxPixels = 10000;

    Diagram(DescriptionEngine& engine, QWidget& parent, const std::string& name);

    void ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine) override;

    // Reads the data file through the archive and builds its stripes; a
    // missing file is reported and the stripes stay.
    void LoadDiagram(const std::string& file);
    // Builds the stripes of the lines of a data file.
    void LoadLines(const std::vector<std::string>& lines);
    // Raises the maximum of the diagram and of its stripes; a smaller value
    // does nothing.
    void SetMaximum(double maximum);
    double Maximum() const { return maximum_; }
    void SetLineHeight(int height);
    int LineHeight() const { return lineHeight_; }
    void AddStripe(std::string caption, double value);
    void Clear();

    const std::vector<DiagramStripe>& Stripes() const { return stripes_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct DiagramKeys;

    void LayoutStripes();

    int lineHeight_ = 20;
    double maximum_ = 0;
    StripeLook look_;
    // Every stripe draws with these two fonts.
    FontSpec captionFont_;
    FontSpec numberFont_;
    std::vector<DiagramStripe> stripes_;
};

}  // namespace lectern

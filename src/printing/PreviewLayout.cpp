/*
 * Turns a zoom entry, a sheet size in inches and a client size into pixel rectangles for the
 * preview. ZoomForEntry gives the zoom, PageBoxSize turns it into a page size, and PlacePages
 * positions that size. The functions keep no state, so the caller holds the current zoom.
 */
#include "printing/PreviewLayout.h"

#include "resources/TextCodec.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lectern {
namespace {

// The gap round the pages, and its share of the client area's size.
constexpr int kGap = 10;
// Twice kGap: one gap on either side of a page.
constexpr int kMargin = 20;

}  // namespace

const std::vector<std::string>& ZoomEntries()
{
    static const std::vector<std::string> entries = {
        "Страница целиком"_cp, "По ширине страницы"_cp, "Вручную"_cp, "25%", "50%", "75%", "100%",
        "125%", "150%", "200%", "300%", "400%",
    };
    return entries;
}

double ZoomForEntry(int index, double current, QSizeF pageInches, QSize client, double screenDpi)
{
    // Follows the percentage texts of ZoomEntries in order: index 6, "100%", reads element 6 - 2 -
    // 1 = 3, which is 1.0.
    static constexpr std::array kFixed = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    const double width = (client.width() - kMargin) / screenDpi;
    const double height = (client.height() - kMargin) / screenDpi;
    const bool sized = pageInches.width() > 0 && pageInches.height() > 0;
    switch (index) {
    case kZoomWholePage:
        return sized ? std::min(height / pageInches.height(), width / pageInches.width()) : current;
    case kZoomPageWidth:
        // A client 788 pixels wide at 96 dpi leaves 8 inches, so a 10-inch page gets 0.8.
        return sized ? width / pageInches.width() : current;
    case kZoomManual:
        return current;
    default:
        if (index > kZoomManual && index < kZoomManual + 1 + static_cast<int>(kFixed.size()))
            return kFixed[static_cast<std::size_t>(index - kZoomManual - 1)];
        return 1.0;
    }
}

QSize PageBoxSize(QSizeF pageInches, double screenDpi, double zoom)
{
    return {static_cast<int>(std::lround(screenDpi * zoom * pageInches.width())),
            static_cast<int>(std::lround(screenDpi * zoom * pageInches.height()))};
}

PreviewPlacement PlacePages(QSize page, bool twoPages, QSize client)
{
    int total = page.width() + kMargin;
    if (twoPages)
        total += page.width() + kMargin;
    const QSize background(std::max(total, client.width() - 1),
                           std::max(page.height() + kMargin, client.height() - 1));
    const int top = page.height() + kMargin < background.height()
        ? background.height() / 2 - page.height() / 2
        : kGap;
    // Centres the pages without their outer gaps: a 400-pixel page on a 639-pixel background
    // starts at 319 - 200 = 119.
    const int left = total < background.width() ? background.width() / 2 - (total - kMargin) / 2 : kGap;
    PreviewPlacement placement;
    placement.background = QRect(QPoint(0, 0), background);
    placement.first = QRect(QPoint(left, top), page);
    placement.second = QRect(QPoint(left + page.width() + kMargin, top), page);
    return placement;
}

}  // namespace lectern

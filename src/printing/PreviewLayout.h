// The arithmetic of the print preview's layout: the zoom that each entry of
// the zoom box gives, the size of a page on the screen, and where the pages
// go in the scroll box.
#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>

#include <string>
#include <vector>

namespace lectern {

// The entries of the zoom box, in order (cp1251).
const std::vector<std::string>& ZoomEntries();
inline constexpr int kZoomWholePage = 0;
inline constexpr int kZoomPageWidth = 1;
inline constexpr int kZoomManual = 2;

// The zoom of entry index (1.0: the page at its real size at screenDpi), for
// a page of that size in inches shown in a scroll box of that client size;
// "Вручную" and a page without size keep the current zoom.
double ZoomForEntry(int index, double current, QSizeF pageInches, QSize client, double screenDpi);

// A page's size on the screen at a zoom, to the nearest pixel.
QSize PageBoxSize(QSizeF pageInches, double screenDpi, double zoom);

struct PreviewPlacement {
    QRect background;
    QRect first;
    QRect second;  // where the second page goes, when two are shown
};

// The background covers the client area and the pages with 10 pixels round
// each; pages smaller than the client area are centred.
PreviewPlacement PlacePages(QSize page, bool twoPages, QSize client);

}  // namespace lectern

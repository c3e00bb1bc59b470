// The printing service of an HTML view: the page it shows, laid out again for
// the paper at a print scale, broken into pages (PageBreaks), each page kept
// as a recorded picture for the preview, and pages from..to printed. Every
// page is reported to a callback that can abandon the work.
#pragma once

#include "controls/html/HtmlDocument.h"
#include "controls/html/HtmlMasterSheet.h"
#include "controls/html/HtmlRenderer.h"

#include <QPicture>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace lectern {

// The sheet of paper in printer pixels: its whole size, and the part that
// the page's content fills (inside the margins).
struct PageGeometry {
    QSize sheet;
    QRect content;
    int dpiX = 0;
    int dpiY = 0;
    bool operator==(const PageGeometry&) const = default;
};

// Told of each page before it is worked on (0: the layout itself); false
// abandons the work.
using PageReport = std::function<bool(int page)>;

// Draws on a page before it is recorded. The painter's origin lies on the
// top edge of the sheet above the left edge of the content; pageWidth is
// the content's width, and scale the document pixels per 1/96 inch of
// paper, both in the page's own units.
using PageHeader = std::function<void(QPainter& painter, int pageNumber, int pageWidth, double scale)>;

// Pages from..to, counted from 1.
struct PageRange {
    int from = 1;
    int to = 1;
};

enum class PrintOutcome { Printed, Abandoned, NothingToPrint, PrinterFailed };

class HtmlPrinter {
public:
    // The print scale, as the preview's print-zoom mode changes it: above
    // 1 the content prints smaller.
    static constexpr double kMinScale = 0.1;
    static constexpr double kMaxScale = 10;
    // A zero, negative or absurd scale becomes 1; others are kept in range.
    static double ValidScale(double scale);

    // Takes the page the renderer shows (with the state of its form fields)
    // as it is now; the renderer may go on to other pages.
    explicit HtmlPrinter(const HtmlRenderer& renderer);
    ~HtmlPrinter();
    HtmlPrinter(const HtmlPrinter&) = delete;
    HtmlPrinter& operator=(const HtmlPrinter&) = delete;

    void SetGeometry(const PageGeometry& geometry) { wanted_.geometry = geometry; }
    void SetPrintScale(double scale) { wanted_.scale = ValidScale(scale); }
    double PrintScale() const { return wanted_.scale; }
    void SetPageHeader(PageHeader header) { wanted_.header = std::move(header); }
    bool HasPageHeader() const { return static_cast<bool>(wanted_.header); }

    // Lays the page out into pages for the geometry, scale and header set;
    // false when the report abandoned it, and then the pages stay as they
    // were. A page the renderer cannot lay out is reported as the renderer
    // reports it and yields no pages.
    bool Layout(const PageReport& report = {});

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Page k (from 0), drawn in document pixels with its origin at the top
    // left of the content.
    const QPicture& PagePicture(int k) const { return pages_[static_cast<std::size_t>(k)]; }
    // The geometry the pages were laid out for.
    const PageGeometry& Geometry() const { return laidOut_.geometry; }
    const std::string& Title() const { return title_; }

    // Paints page k (from 0) with its whole sheet stretched over sheet.
    void PaintPage(QPainter& painter, int k, const QRectF& sheet) const;

    // Prints the pages of the range (a range past the last page ends with
    // it), one sheet each, reporting each page before it is printed.
    // Nothing is begun when no page is in the range; an abandoned job is
    // aborted.
    PrintOutcome Print(QPrinter& printer, const PageRange& range, const PageReport& report = {}) const;

    // A form field as the pupil left it.
    struct FieldState {
        FormControlKind kind;
        bool checked;
        std::string text;
        bool enabled;
    };

private:
    struct Settings {
        PageGeometry geometry;
        double scale = 1;
        PageHeader header;
    };
    // One page: the document from top to bottom, and the page's number.
    struct PageSpan {
        int top;
        int bottom;
        int width;
        int number;
    };
    QPicture RecordPage(const PageSpan& span, const Settings& settings, double pixelsPerInch);
    void MakeDocument();

    HtmlMasterSheet master_;
    HtmlPageSource source_;
    HtmlAppearance appearance_;
    std::string title_;
    std::vector<FieldState> fields_;
    std::unique_ptr<HtmlDocument> document_;
    Settings wanted_;
    Settings laidOut_;
    // Document pixels per inch of paper as the pages were laid out: 96 at
    // scale 1, more at a larger scale or for a page wider than the paper.
    double pixelsPerInch_ = 96;
    std::vector<QPicture> pages_;
};

}  // namespace lectern

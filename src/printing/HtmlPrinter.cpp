#include "printing/HtmlPrinter.h"

#include "controls/html/HtmlRenderer.h"
#include "controls/html/HtmlResources.h"
#include "platform/MessageSink.h"
#include "printing/PageBreaks.h"
#include "resources/TextCodec.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace lectern {
namespace {

// Taken in the order of FormControls(), since ApplyFieldStates matches fields by index.
std::vector<HtmlPrinter::FieldState> FieldStates(const HtmlRenderer& renderer)
{
    std::vector<HtmlPrinter::FieldState> states;
    for (const HtmlFormControl* field : renderer.FormControls())
        states.push_back({field->Kind(), field->Checked(), field->Text(), field->Enabled()});
    return states;
}

// The fields of the copy take the state the pupil gave the fields shown:
// the same page has the same fields in the same order.
void ApplyFieldStates(const std::vector<HtmlPrinter::FieldState>& states, HtmlDocument& copy)
{
    const auto& fields = copy.Form().Fields();
    // A different count means the indexes cannot be matched, so the copy keeps its own state.
    if (states.size() != fields.size())
        return;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        HtmlFormField& field = *fields[i];
        const HtmlPrinter::FieldState& state = states[i];
        // A differing kind ends the transfer; the fields before it keep what they were given.
        if (field.Kind() != state.kind)
            return;
        switch (state.kind) {
        case FormControlKind::Radio:
        case FormControlKind::CheckBox:
            field.SetChecked(state.checked);
            break;
        case FormControlKind::Text:
        case FormControlKind::Select:
            field.SetText(state.text);
            break;
        case FormControlKind::Other:
            break;
        }
        field.SetEnabled(state.enabled);
    }
}

void ReportUnprintable(const std::string& file)
{
    Messages().Show(ToQString("Страница не может быть показана: "_cp + file), MessageKind::Error);
}

// Where the laid-out sheet goes on the printer's paper, in the painter's
// coordinates: at its real size, or smaller when the paper chosen since is
// smaller.
QRectF SheetOn(QPrinter& printer, const PageGeometry& geometry)
{
    // The painter's origin is the corner of the printable area, so the paper's corner lies at
    // negative coordinates: margins of 100 dots put it at (-100, -100).
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel)
                             .translated(-printer.pageRect(QPrinter::DevicePixel).topLeft());
    const double resolution = printer.resolution();
    // From dots of the layout to dots of this printer: 4800 dots laid out at 600 dpi become 2400
    // at 300 dpi.
    QSizeF size(geometry.sheet.width() * resolution / geometry.dpiX,
                geometry.sheet.height() * resolution / geometry.dpiY);
    // One factor for both directions keeps the proportions, and the 1.0 prevents enlarging. A 2000
    // x 3000 sheet on 1500 x 2400 paper gives min(1, 0.75, 0.8) = 0.75.
    const double fit = std::min({1.0, paper.width() / size.width(), paper.height() / size.height()});
    return QRectF(paper.topLeft(), size * fit);
}

bool WritesPdfFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// The pages a job wrote before it stopped make no whole document.
void RemoveUnfinishedPdf(const QPrinter& printer)
{
    if (WritesPdfFile(printer))
        QFile::remove(printer.outputFileName());
}

// Whether the PDF file is whole: the printer ends a job well even when a
// full disk cut the file short, but only a whole file ends with its end mark.
bool EndsWhole(const QString& fileName)
{
    constexpr qint64 kTail = 32;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(std::max<qint64>(0, file.size() - kTail)))
        return false;
    return file.readAll().trimmed().endsWith("%%EOF");
}

}  // namespace

double HtmlPrinter::ValidScale(double scale)
{
    // NaN must be caught here, as clamp would let it through. In range handling, 0.05 becomes 0.1
    // and 25 becomes 10.
    if (!std::isfinite(scale) || scale <= 0)
        return 1;
    return std::clamp(scale, kMinScale, kMaxScale);
}

HtmlPrinter::HtmlPrinter(const HtmlRenderer& renderer)
    : master_(MasterStyleSheet()),
      source_(renderer.PageSource()),
      appearance_(renderer.Appearance()),
      title_(renderer.Title()),
      fields_(FieldStates(renderer))
{
}

void HtmlPrinter::MakeDocument()
{
    // Parsing a long page takes a while: it happens once the status is shown.
    document_ = std::make_unique<HtmlDocument>(master_, source_.html, source_.baseFolder, appearance_,
                                               HtmlContainerHooks{});
    document_->SetPaintFormControls(true);
    ApplyFieldStates(fields_, *document_);
}

HtmlPrinter::~HtmlPrinter() = default;

bool HtmlPrinter::Layout(const PageReport& report)
{
    const auto goOn = [&report](int page) { return !report || report(page); };
    // Page 0 is reported before the document is built, so a refusal here costs no parsing.
    if (!goOn(0))
        return false;
    // The document is kept, so later layouts at another scale or paper skip the parsing.
    if (!document_)
        MakeDocument();
    // A copy, so that a setter called from within the report cannot mix two sets of settings in
    // one run.
    const Settings settings = wanted_;
    const PageGeometry& geometry = settings.geometry;
    std::vector<QPicture> pages;
    // Scale 2 gives 192 document pixels per inch, so the content prints at half size.
    double pixelsPerInch = 96 * settings.scale;
    // An unusable geometry skips the work but still counts as a finished layout, with no pages.
    if (geometry.dpiX > 0 && geometry.dpiY > 0 && !geometry.content.isEmpty()) {
        const double inchesWide = static_cast<double>(geometry.content.width()) / geometry.dpiX;
        const double inchesHigh = static_cast<double>(geometry.content.height()) / geometry.dpiY;
        try {
            // For example, 4200 dots at 600 dpi are 7 inches, or 672 pixels at scale 1.
            const int layoutWidth = std::max(1, static_cast<int>(std::lround(inchesWide * pixelsPerInch)));
            document_->Layout(layoutWidth, static_cast<int>(std::lround(inchesHigh * pixelsPerInch)));
            if (!document_->Parsed()) {
                ReportUnprintable(source_.file);
            } else {
                // A page wider than the paper prints smaller, so that none
                // of it is lost.
                const int pageWidth = document_->Width();
                // If the document needs 1008 pixels where 672 were offered, 96 becomes 144 pixels
                // per inch, and a page 10 inches high then holds 1440 pixels.
                pixelsPerInch *= static_cast<double>(pageWidth) / layoutWidth;
                const int pageHeight = std::max(1, static_cast<int>(inchesHigh * pixelsPerInch));
                const int height = document_->Height();
                const std::vector<int> tops = PageTops(KeptSpans(*document_), height, pageHeight);
                pages.reserve(tops.size());
                for (std::size_t i = 0; i < tops.size(); ++i) {
                    const int number = static_cast<int>(i) + 1;
                    // Pages gathered so far are local, so leaving here keeps the earlier layout
                    // intact.
                    if (!goOn(number))
                        return false;
                    // A page ends where the next begins, which may be short of the full height;
                    // the last one gets the full height even past the document's end.
                    const int bottom = i + 1 < tops.size() ? tops[i + 1] : tops[i] + pageHeight;
                    pages.push_back(RecordPage({tops[i], bottom, pageWidth, number}, settings, pixelsPerInch));
                }
            }
        } catch (const std::exception&) {
            ReportUnprintable(source_.file);
            // A failure midway drops the pages already recorded, so that no partial document is
            // shown or printed.
            pages.clear();
        }
    }
    // Pages, settings and resolution change together, because PaintPage computes its mapping from
    // all three.
    pages_ = std::move(pages);
    laidOut_ = settings;
    pixelsPerInch_ = pixelsPerInch;
    return true;
}

QPicture HtmlPrinter::RecordPage(const PageSpan& span, const Settings& settings, double pixelsPerInch)
{
    QPicture picture;
    QPainter painter(&picture);
    const QRect page(0, 0, span.width, span.bottom - span.top);
    painter.setClipRect(page);
    // The engine draws whatever touches its clip: a line that ends where the
    // page begins, or begins where it ends, belongs to the page beside it.
    document_->Paint(painter, QPoint(0, -span.top), page.adjusted(0, 1, 0, -1));
    // The header draws in the margin above the content, which the page's clip would cut off.
    painter.setClipping(false);
    if (settings.header) {
        // Moves the origin up to the sheet's edge: a top margin of 600 dots at 600 dpi is 96
        // pixels at scale 1.
        const double marginTop = settings.geometry.content.top() * pixelsPerInch / settings.geometry.dpiY;
        painter.translate(0, -marginTop);
        settings.header(painter, span.number, span.width, pixelsPerInch / 96);
    }
    // The recording is complete only once the painter has ended, so this precedes the return.
    painter.end();
    return picture;
}

void HtmlPrinter::PaintPage(QPainter& painter, int k, const QRectF& sheet) const
{
    const PageGeometry& geometry = laidOut_.geometry;
    // This also guards the divisions below: pages exist only if both dpi values were positive.
    if (k < 0 || k >= PageCount() || geometry.sheet.isEmpty())
        return;
    // Document pixels per printer dot, such as 96 / 600 = 0.16.
    const double perDotX = pixelsPerInch_ / geometry.dpiX;
    const double perDotY = pixelsPerInch_ / geometry.dpiY;
    const QPicture& picture = pages_[static_cast<std::size_t>(k)];
    painter.save();
    painter.translate(sheet.topLeft());
    // The whole sheet, measured in document pixels, is stretched over the target; from here on
    // coordinates are document pixels, as the content offset below requires.
    painter.scale(sheet.width() / (geometry.sheet.width() * perDotX),
                  sheet.height() / (geometry.sheet.height() * perDotY));
    painter.translate(geometry.content.left() * perDotX, geometry.content.top() * perDotY);
    // Playing a picture scales it from its own resolution to the device's;
    // the mapping above has already done that.
    const QPaintDevice& device = *painter.device();
    painter.scale(static_cast<double>(picture.logicalDpiX()) / device.logicalDpiX(),
                  static_cast<double>(picture.logicalDpiY()) / device.logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

PrintOutcome HtmlPrinter::Print(QPrinter& printer, const PageRange& range, const PageReport& report) const
{
    const int first = std::max(1, range.from);
    const int last = std::min(range.to, PageCount());
    if (first > last)
        return PrintOutcome::NothingToPrint;
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::PrinterFailed;
    const QRectF sheet = SheetOn(printer, laidOut_.geometry);
    for (int n = first; n <= last; ++n) {
        if (report && !report(n)) {
            printer.abort();
            painter.end();
            RemoveUnfinishedPdf(printer);
            return PrintOutcome::Abandoned;
        }
        if (n > first && !printer.newPage()) {
            painter.end();
            RemoveUnfinishedPdf(printer);
            return PrintOutcome::PrinterFailed;
        }
        PaintPage(painter, n - 1, sheet);
    }
    if (!painter.end() || (WritesPdfFile(printer) && !EndsWhole(printer.outputFileName()))) {
        RemoveUnfinishedPdf(printer);
        return PrintOutcome::PrinterFailed;
    }
    return PrintOutcome::Printed;
}

}  // namespace lectern

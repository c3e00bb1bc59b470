/*
 * Turns the text values of window descriptions into positions, alignments, cursors and action
 * arguments, and wraps a few dialogs and printing calls. The functions keep no data of their own
 * between calls. Text is cut into fields on local copies, so the caller's string stays as it was.
 * Unknown align and alignment words fall back to a default instead of failing. Printing and the
 * file-choice argument go through functions that the context or the caller supplies, and these may
 * be empty.
 */
#include "engine/EngineUtilities.h"

#include "engine/DescribedControl.h"
#include "engine/DockingHost.h"
#include "engine/EngineContext.h"
#include "platform/MessageSink.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <QApplication>
#include <QFileDialog>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <array>
#include <optional>
#include <utility>

namespace lectern {
namespace {

// One anchor field: a distance in pixels, or none for "*".
std::optional<int> AnchorField(const std::string& field)
{
    // Only "*" leaves an edge free; "0" is a real distance that pins the control to the edge.
    if (field == "*")
        return std::nullopt;
    return TextToPixels(field);
}

// The end lies one past the last pixel, so end minus start is the size.
struct Span {
    int start;
    int end;
};

// Edges along one direction from the near and far distances.
std::optional<Span> EdgesFrom(std::optional<int> nearEdge, std::optional<int> farEdge, int size,
                              int parentSize)
{
    // In a parent 500 wide, distances 10 and 20 give 10 to 480, and the old size is ignored. With
    // only the far distance 20 and a size of 100 the result is 380 to 480. With neither, the
    // caller keeps the present position.
    if (nearEdge && farEdge)
        return Span{*nearEdge, parentSize - *farEdge};
    if (nearEdge)
        return Span{*nearEdge, *nearEdge + size};
    if (farEdge)
        return Span{parentSize - *farEdge - size, parentSize - *farEdge};
    return std::nullopt;
}

}  // namespace

void PlaceByAnchor(DescribedControl& control, std::string_view anchorText)
{
    // An empty value leaves position, anchors and centring untouched.
    if (anchorText.empty())
        return;
    std::string text(anchorText);
    std::array<std::string, 4> fields;
    // The fields come in the order left, top, right, bottom: "10 * 20 *" fixes the left and right
    // edges and leaves the vertical direction free.
    for (std::string& field : fields)
        field = CutToken(text, " ");
    const auto left = AnchorField(fields[0]);
    const auto top = AnchorField(fields[1]);
    const auto right = AnchorField(fields[2]);
    const auto bottom = AnchorField(fields[3]);

    QWidget& widget = control.Widget();
    QWidget* parent = widget.parentWidget();
    const QSize client = parent != nullptr ? parent->contentsRect().size() : QSize();

    // Distances only add anchors; a "*" does not clear one already set. A control that has its
    // left anchor and gets "* * 20 *" ends up with both left and right, so its docking host later
    // stretches it instead of moving it.
    AnchorEdges anchors = control.Anchors();
    anchors.left = anchors.left || left.has_value();
    anchors.right = anchors.right || right.has_value();
    anchors.top = anchors.top || top.has_value();
    anchors.bottom = anchors.bottom || bottom.has_value();

    // Centring is decided for each direction alone, and only where both of its fields are "*".
    control.SetCentring(!left && !right, !top && !bottom);
    const QRect current = widget.geometry();
    const Span horizontal = EdgesFrom(left, right, current.width(), client.width())
                                .value_or(Span{widget.x(), widget.x() + current.width()});
    const Span vertical = EdgesFrom(top, bottom, current.height(), client.height())
                              .value_or(Span{widget.y(), widget.y() + current.height()});
    control.SetAnchors(anchors);
    control.SetBounds(QRect(horizontal.start, vertical.start, horizontal.end - horizontal.start,
                            vertical.end - vertical.start));
}

Docking TextToAlign(std::string_view word)
{
    static const std::pair<std::string_view, Docking> kWords[] = {
        {"none", Docking::None},     {"top", Docking::Top},       {"bottom", Docking::Bottom},
        {"left", Docking::Left},     {"right", Docking::Right},   {"client", Docking::Client},
        {"custom", Docking::Custom},
    };
    const std::string lowered = LowerCase(word);
    for (const auto& [name, align] : kWords) {
        if (lowered == name)
            return align;
    }
    // An unknown word leaves the control undocked, the same as "none".
    return Docking::None;
}

HorizontalAlignment TextToAlignment(std::string_view word)
{
    const std::string lowered = LowerCase(word);
    if (lowered == "left")
        return HorizontalAlignment::Left;
    if (lowered == "right")
        return HorizontalAlignment::Right;
    // "center" has no test of its own: it lands here together with unknown words.
    return HorizontalAlignment::Center;
}

Qt::Alignment ToQtAlignment(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case HorizontalAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case HorizontalAlignment::Center:
        break;
    }
    // Reached for Center; AlignCenter covers both directions, so all three results are centred
    // vertically.
    return Qt::AlignCenter;
}

std::string InsertArgument(std::string_view action, std::string_view value, bool append)
{
    // An empty action stays empty even with append set, so a control without an action does not
    // gain one from its value.
    if (action.empty())
        return {};
    constexpr std::string_view kWord = "insert";
    std::string result;
    std::size_t start = 0;
    // The search runs over the original action and resumes behind the word just replaced, so an
    // "insert" inside the value is not expanded again. "show*insert" with the value "5" becomes
    // "show*5".
    for (std::size_t pos = action.find(kWord); pos != std::string_view::npos;
         pos = action.find(kWord, start)) {
        result.append(action.substr(start, pos - start)).append(value);
        start = pos + kWord.size();
    }
    result.append(action.substr(start));
    // Unchanged text is taken to mean that there was no place for the value. It then goes to the
    // end behind exactly one added or existing "*": both "show" and "show*" become "show*5".
    if (append && result == action) {
        if (!result.ends_with('*'))
            result += '*';
        result.append(value);
    }
    return result;
}

std::string ArgumentAt(const std::vector<std::string>& arguments, std::size_t index,
                       const FileChooser& chooser)
{
    if (index >= arguments.size())
        return {};
    const std::string& argument = arguments[index];
    std::string lowered = LowerCase(argument);
    // The test runs on the lowered copy, so "Open_File(" matches too, while an ordinary argument
    // is returned with its case intact.
    if (CutToken(lowered, "(") != "open_file")
        return argument;
    // The text between the brackets follows a "*": "open_file(.htm)" asks with the filter "*.htm".
    // Without a chooser the result is empty, the same as a cancelled choice.
    std::string filter = "*";
    filter += CutToken(lowered, ")");
    return chooser ? chooser(filter) : std::string();
}

std::string NthField(std::string_view text, int n)
{
    std::string rest(text);
    std::string field;
    // Fields count from 1: for "a*b*c" and n = 2 the second cut yields "b". With n of 0 or less
    // nothing is cut and the result is empty.
    for (int i = 0; i < n; ++i)
        field = CutToken(rest, "*");
    return field;
}

std::string AskOpenFileName(const std::string& filter)
{
    QString qtFilter = ToQString(filter);
    // Pairs of description and pattern, "Pages|*.htm|All|*.*", become Qt's
    // "Pages (*.htm);;All (*.*)".
    const QStringList parts = qtFilter.split(QLatin1Char('|'));
    // A single pattern without "|" goes to Qt as it is.
    if (parts.size() >= 2) {
        QStringList filters;
        // Steps over whole pairs; a last description without a pattern is dropped.
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
        qtFilter = filters.join(QStringLiteral(";;"));
    }
    return FromQString(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                    QString(), qtFilter));
}

void ShowMessageWindow(std::string_view text)
{
    std::string message(text);
    constexpr std::string_view kBreak = "#13#10";
    // The search resumes after the two characters just put in: in "a#13#10b" the break is found at
    // 1 and the next search starts at 3.
    for (auto pos = message.find(kBreak); pos != std::string::npos; pos = message.find(kBreak, pos + 2))
        message.replace(pos, kBreak.size(), "\r\n");
    Messages().Show(ToQString(message), MessageKind::Window);
}

std::string StripProgramFolder(std::string_view path)
{
    // On Linux a full path is one that begins with "/".
    if (!IsAbsolutePath(path))
        return std::string(path);
    const std::size_t length = ProgramFolder().size();
    // The length test also keeps substr from throwing when the path is shorter than the program
    // folder.
    return length >= path.size() ? std::string() : std::string(path.substr(length));
}

void AddHtmlHead(std::vector<std::string>& lines, std::string_view bodyAttributes)
{
    // One insert call puts the three lines ahead of the existing ones in this order; AddHtmlTail
    // must follow to close the body and the page.
    lines.insert(lines.begin(), {"<html>", "<head></head>", "<body " + std::string(bodyAttributes) + ">"});
}

void AddHtmlTail(std::vector<std::string>& lines)
{
    lines.push_back("</body>");
    lines.push_back("</html>");
}

std::string DefaultPrinterText()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull())
        return FromQString(printer.printerName()).substr(0, 254);
    // Without a printer, a PDF file stands in for one where it can be made.
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // An empty result is the sign for "no printer" that NoDefaultPrinter tests.
    return pdf.isValid() ? "PDF" : std::string();
}

bool NoDefaultPrinter(std::string_view message)
{
    if (!DefaultPrinterText().empty())
        return false;
    // The message is optional; the return value is the same with or without it.
    if (!message.empty())
        ShowMessageWindow(message);
    return true;
}

void PreviewPrint(const EngineContext& context, QWidget& owner, QWidget& view)
{
    // When this returns true the user has already seen the message, so the caller has nothing to
    // report.
    if (NoDefaultPrinter("Принтер не найден"_cp))
        return;
    if (context.previewPrint)
        context.previewPrint(owner, view);
}

void PrintWithDialog(const EngineContext& context, QWidget& view)
{
    if (context.printWithDialog)
        context.printWithDialog(view);
}

void SetBusyCursor(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Waiting events are handled while the busy cursor still shows. Their handlers run inside this
    // call, so the caller's state must be ready for them.
    QApplication::processEvents();
    // Qt keeps override cursors on a stack. Emptying it lets one call with false undo several with
    // true, along with overrides set elsewhere.
    while (QApplication::overrideCursor() != nullptr)
        QApplication::restoreOverrideCursor();
}

int TextToCursor(std::string_view text)
{
    static const std::pair<std::string_view, int> kNames[] = {
        {"crdefault", 0},     {"crarrow", -2},     {"crcross", -3},      {"cribeam", -4},
        {"crsizenesw", -6},   {"crsizens", -7},    {"crsizenwse", -8},   {"crsizewe", -9},
        {"cruparrow", -10},   {"crhourglass", -11}, {"crdrag", -12},     {"crnodrop", -13},
        {"crhsplit", -14},    {"crvsplit", -15},   {"crmultidrag", -16}, {"crsqlwait", -17},
        {"crno", -18},        {"crappstart", -19}, {"crhelp", -20},      {"crhandpoint", -21},
        {"crsizeall", -22},
    };
    const std::string lowered = LowerCase(text);
    for (const auto& [name, number] : kNames) {
        if (lowered == name)
            return number;
    }
    // Text that is not in the table is read as a number, which is how "140" reaches the program's
    // own cursors.
    return TextToInt(text);
}

// Takes the numbers that TextToCursor yields. A name added there needs a row here as well, or it
// shows as the arrow like every unknown number.
QCursor CursorFromNumber(int number)
{
    static const std::pair<int, Qt::CursorShape> kShapes[] = {
        {0, Qt::ArrowCursor},        {-2, Qt::ArrowCursor},      {-3, Qt::CrossCursor},
        {-4, Qt::IBeamCursor},       {-6, Qt::SizeBDiagCursor},  {-7, Qt::SizeVerCursor},
        {-8, Qt::SizeFDiagCursor},   {-9, Qt::SizeHorCursor},    {-10, Qt::UpArrowCursor},
        {-11, Qt::WaitCursor},       {-12, Qt::DragMoveCursor},  {-13, Qt::ForbiddenCursor},
        {-14, Qt::SplitHCursor},     {-15, Qt::SplitVCursor},    {-16, Qt::DragCopyCursor},
        {-17, Qt::BusyCursor},       {-18, Qt::ForbiddenCursor}, {-19, Qt::BusyCursor},
        {-20, Qt::WhatsThisCursor},  {-21, Qt::PointingHandCursor}, {-22, Qt::SizeAllCursor},
    };
    static const std::pair<int, const char*> kProgramCursors[] = {
        {140, ":/cursors/zoom.xpm"},        {141, ":/cursors/zoom_in.xpm"},
        {142, ":/cursors/zoom_out.xpm"},    {143, ":/cursors/hand_opened.xpm"},
        {144, ":/cursors/hand_closed.xpm"},
    };
    for (const auto& [value, shape] : kShapes) {
        if (value == number)
            return QCursor(shape);
    }
    for (const auto& [value, file] : kProgramCursors) {
        // The hot spot is pixel 10, 10 in all of these pictures.
        if (value == number)
            return QCursor(QPixmap(QString::fromLatin1(file)), 10, 10);
    }
    return QCursor(Qt::ArrowCursor);
}

}  // namespace lectern

/*
 * Holds a table of texts in one row-major array and shows it through a table view, two header
 * widgets and a filtered corner button, each of which reads its own part of that array.
 * Description keys arrive through one static table of handlers, which change the shared look, the
 * widths or the cells and then ask for a repaint. The delegate, the headers and the corner refer
 * to the same look, so a change reaches them at their next paint. Loading resets the model first
 * and sets the section widths afterwards. Printing turns the same cells and colours into HTML
 * lines and lays them out in a hidden view for the preview.
 */
#include "controls/Grid.h"

#include "controls/CellTable.h"
#include "controls/HtmlScrollView.h"
#include "controls/SharedKeys.h"
#include "engine/DescriptionEngine.h"
#include "engine/EngineUtilities.h"
#include "resources/TextCodec.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace lectern {

// The cells of the grid. The view shows rows and columns from 1 on; row 0 and
// column 0 are the texts of its two headers, cell (0, 0) that of the corner.
class GridModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Both counts include the fixed row and column, so they are one higher than what the view is
    // told.
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Cells lie row after row: with 5 columns, cell (2, 3) is at index 2 * 5 + 3 = 13. The indices
    // are not checked, so callers must stay within Rows() and Columns(). The reference holds only
    // until the next Load.
    const std::string& Cell(int row, int column) const
    {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_)
                      + static_cast<std::size_t>(column)];
    }
    void Load(const CellTable& table)
    {
        // Sizes and cells change together between the two reset calls, so the view drops its old
        // indexes and asks for the new counts. The array must hold rows times columns entries,
        // because Cell computes its index from them.
        beginResetModel();
        rows_ = table.rows;
        columns_ = table.columns;
        cells_ = table.cells;
        endResetModel();
    }

    // The heading row is taken off; the lower limit keeps a table without rows from reporting -1.
    // A valid parent gets 0 because cells have no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : std::max(0, rows_ - 1); }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : std::max(0, columns_ - 1);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // The view counts from 0 without the headings, so its index (0, 0) is cell (1, 1).
        return ToQString(Cell(index.row() + 1, index.column() + 1));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return ToQString(orientation == Qt::Horizontal ? Cell(0, section + 1) : Cell(section + 1, 0));
    }

private:
    // A new grid is five by five, empty.
    int rows_ = 5;
    int columns_ = 5;
    // The 25 entries must match the five rows and five columns above, since cells can be read
    // before anything is loaded.
    std::vector<std::string> cells_ = std::vector<std::string>(25);
};

namespace {

constexpr int kDefaultWidth = 64;
constexpr int kDefaultHeight = 24;
constexpr int kMaxWidth = 10000;

void DrawOwnCell(QPainter& painter, const QRect& rect, const QColor& fill, const FontSpec& font,
                 const QString& text)
{
    // The painter also serves the cells drawn after this one, so its font and pen are put back.
    painter.save();
    painter.fillRect(rect, fill);
    painter.setFont(font.font);
    painter.setPen(ToQColor(font.color));
    painter.drawText(rect.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.restore();
}

// A cell without a described colour falls back to the palette, as a button for fixed cells and as
// a text background for the others.
QColor FillOf(const GridLook& look, int row, int column, const QPalette& palette)
{
    const bool fixed = row == 0 || column == 0;
    return GridCellColour(look, row, column).value_or(palette.color(fixed ? QPalette::Button : QPalette::Base));
}

class GridDelegate final : public QStyledItemDelegate {
public:
    // Keeps a reference, not a copy: keys applied later take effect without a new delegate.
    GridDelegate(const GridLook& look, QObject* parent) : QStyledItemDelegate(parent), look_(look) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!look_.ownDrawing) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int row = index.row() + 1;
        const int column = index.column() + 1;
        DrawOwnCell(*painter, option.rect, FillOf(look_, row, column, option.palette), look_.cellFont,
                    index.data().toString());
    }

private:
    const GridLook& look_;
};

class GridHeader final : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, const GridLook& look, QWidget* parent)
        : QHeaderView(orientation, parent), look_(look)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Lets a column shrink to 0, the lowest width that the width keys can give.
        setMinimumSectionSize(0);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        if (!look_.ownDrawing) {
            QHeaderView::paintSection(painter, rect, section);
            return;
        }
        const bool across = orientation() == Qt::Horizontal;
        // Sections count from 0 behind the fixed cell: section 2 is cell (0, 3) in the horizontal
        // header and cell (3, 0) in the vertical one.
        DrawOwnCell(*painter, rect, FillOf(look_, across ? 0 : section + 1, across ? section + 1 : 0, palette()),
                    look_.fixedFont, model()->headerData(section, orientation()).toString());
    }

private:
    const GridLook& look_;
};

QString ColourAttribute(const std::optional<QColor>& colour)
{
    if (!colour)
        return {};
    // The mask drops the alpha byte and the padding keeps six digits: pure blue is FF in hex and
    // becomes 0000FF. The leading blank separates the attribute from the tag name.
    return QStringLiteral(" bgcolor=\"#%1\"").arg(QString::number(colour->rgb() & 0xFFFFFF, 16).rightJustified(6, u'0').toUpper());
}

int Width(const std::string& value)
{
    // Limits the parsed number to the range 0 to 10000, so -5 gives 0 and 20000 gives 10000.
    return std::clamp(TextToInt(value), 0, kMaxWidth);
}

}  // namespace

std::optional<QColor> GridCellColour(const GridLook& look, int row, int column)
{
    // The fixed test comes first, so row 0 never counts as even. The first row below the headings
    // has index 1 and takes the not-even colour, the next one the even colour.
    if (row == 0 || column == 0)
        return look.fixed;
    return IsEven(look.colourByRows ? row : column) ? look.even : look.notEven;
}

struct GridKeys {
    // The member pointer picks which of the three colours to set. Giving just one also switches
    // the whole grid to its own drawing, where cells without a colour use the palette.
    static void Colour(Grid& grid, std::optional<QColor> GridLook::*colour, const std::string& value)
    {
        grid.look_.*colour = ToQColor(TextToColor(value));
        grid.SetOwnDrawing(true);
    }

    static void Font(Grid& grid, FontSpec GridLook::*font, const std::string& value)
    {
        ApplyFontText(grid.look_.*font, value);
        grid.viewport()->update();
    }

    static const KeyTable<Grid>& Table()
    {
        // Built at the first call and then shared by ApplyKey and KeyNames, so a key added here is
        // both applied and listed.
        static const KeyTable<Grid> kKeys = {
            {"anchor", AnchorKey<Grid>},
            {"action", [](Grid& g, const std::string& v, DescriptionEngine&) { g.action_ = v; }},
            {"font_fix", [](Grid& g, const std::string& v, DescriptionEngine&) { Font(g, &GridLook::fixedFont, v); }},
            {"font_cell", [](Grid& g, const std::string& v, DescriptionEngine&) { Font(g, &GridLook::cellFont, v); }},
            {"color_noteven", [](Grid& g, const std::string& v, DescriptionEngine&) {
                 Colour(g, &GridLook::notEven, v);
             }},
            {"color_even", [](Grid& g, const std::string& v, DescriptionEngine&) { Colour(g, &GridLook::even, v); }},
            {"color_fix", [](Grid& g, const std::string& v, DescriptionEngine&) { Colour(g, &GridLook::fixed, v); }},
            {"draw_line", [](Grid& g, const std::string& v, DescriptionEngine&) {
                 g.look_.colourByRows = TextToBool(v, false);
                 // Repainting the cells is enough: the headings take the fixed colour whichever
                 // way the others alternate.
                 g.viewport()->update();
             }},
            {"width_fix", [](Grid& g, const std::string& v, DescriptionEngine&) { g.SetFirstColumnWidth(Width(v)); }},
            {"print_column", [](Grid& g, const std::string& v, DescriptionEngine&) {
                 // Negative numbers become 0, which PrintPage reads as all columns in one table.
                 g.SetPrintColumns(std::max(0, TextToInt(v)));
             }},
            {"width_cell", [](Grid& g, const std::string& v, DescriptionEngine&) { g.SetColumnWidth(Width(v)); }},
            {"skin", SkinKey<Grid>},
            {"load", [](Grid& g, const std::string& v, DescriptionEngine&) {
                 // When no table can be loaded, the grid keeps its present cells.
                 if (const auto table = LoadCellTable(v))
                     g.LoadCells(*table);
             }},
        };
        return kKeys;
    }
};

Grid::Grid(DescriptionEngine&, QWidget& parent, const std::string& name)
    : QTableView(&parent), DescribedControl(*this, name), model_(new GridModel(this))
{
    look_.fixedFont = {font(), 0};
    look_.cellFont = {font(), 0};
    // The new headers replace the view's own, so the header settings further down must come after
    // these two lines.
    setHorizontalHeader(new GridHeader(Qt::Horizontal, look_, this));
    setVerticalHeader(new GridHeader(Qt::Vertical, look_, this));
    // The view does not take ownership of a delegate; the grid as its parent deletes it.
    setItemDelegate(new GridDelegate(look_, this));
    setModel(model_);
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCornerButtonEnabled(false);
    // Rows and columns can be sized by the user; the fixed ones keep theirs.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(kDefaultWidth);
    verticalHeader()->setDefaultSectionSize(kDefaultHeight);
    horizontalHeader()->setFixedHeight(kDefaultHeight);
    verticalHeader()->setFixedWidth(kDefaultWidth);
    // Qt offers no access to the corner button, so it is looked up among the children. The filter
    // lets the grid paint cell (0, 0) there.
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(this);
    resize(320, 120);
}

void Grid::ApplyKey(const std::string& key, const std::string& value, DescriptionEngine& engine)
{
    ApplyKeyFrom(GridKeys::Table(), *this, key, value, engine);
}

std::vector<std::string_view> Grid::KeyNames()
{
    return KeyNamesOf(GridKeys::Table());
}

int Grid::RowCount() const
{
    return model_->Rows();
}

int Grid::ColCount() const
{
    return model_->Columns();
}

const std::string& Grid::Cell(int row, int column) const
{
    return model_->Cell(row, column);
}

void Grid::LoadCells(const CellTable& table)
{
    model_->Load(table);
    // Gives every section of the new table the current default width, which drops widths the user
    // has dragged. A column width set before loading therefore still applies.
    SetColumnWidth(horizontalHeader()->defaultSectionSize());
    ShowHeadings();
}

void Grid::ShowHeadings()
{
    const bool any = RowCount() > 0 && ColCount() > 0;
    horizontalHeader()->setVisible(any);
    verticalHeader()->setVisible(any);
}

void Grid::SetOwnDrawing(bool on)
{
    // The headers paint in viewports of their own, which an update of the grid's viewport does not
    // reach.
    look_.ownDrawing = on;
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

void Grid::SetFirstColumnWidth(int width)
{
    // A width of 0 hides the column for now but also counts as not set, so the next SetColumnWidth
    // gives column 0 the common width.
    firstColumnWidth_ = width;
    verticalHeader()->setFixedWidth(width);
}

void Grid::SetColumnWidth(int width)
{
    QHeaderView& header = *horizontalHeader();
    header.setDefaultSectionSize(width);
    for (int section = 0; section < header.count(); ++section)
        header.resizeSection(section, width);
    // With a first column width of 100 and a common width of 40, column 0 stays at 100 and the
    // others get 40.
    verticalHeader()->setFixedWidth(firstColumnWidth_ != 0 ? firstColumnWidth_ : width);
}

int Grid::ColumnWidth(int column) const
{
    return column == 0 ? verticalHeader()->width() : horizontalHeader()->sectionSize(column - 1);
}

// Splits the columns after column 0 into groups of printColumns_. With 8 columns and groups of 3,
// the tables hold columns 1 to 3, 4 to 6, and 7, each after column 0.
std::vector<std::string> Grid::PrintPage() const
{
    std::vector<std::string> lines;
    auto cellLines = [&](int row, int column) {
        lines.push_back("     <td" + FromQString(ColourAttribute(GridCellColour(look_, row, column))) + ">");
        const std::string& text = Cell(row, column);
        // An empty text is replaced by a non-breaking blank, so the table cell has some content.
        lines.push_back(text.empty() ? "&nbsp" : text);
        lines.push_back("      </td>");
    };
    const int last = ColCount() - 1;
    // The group size is at most the number of columns after column 0. It is 0 for a single column,
    // and without columns last is -1 and the loop does not run.
    const int perTable = std::min(printColumns_ != 0 ? printColumns_ : last, last);
    // Column 0 heads every group; a grid of column 0 alone prints it once.
    for (int first = 1; last >= 0; first += perTable) {
        lines.push_back("<table width=100% border=\"1\" cellpadding=\"2\" cellspacing=\"0\">");
        for (int row = 0; row < RowCount(); ++row) {
            lines.push_back("  <tr>");
            cellLines(row, 0);
            for (int column = first; column < first + perTable && column <= last; ++column)
                cellLines(row, column);
            lines.push_back("  </tr>");
        }
        lines.push_back("</table><p>");
        // With a group size of 0 the loop would never advance, so it ends after one table.
        // Otherwise it ends once the next group would start beyond the last column.
        if (perTable == 0 || first + perTable > last)
            break;
    }
    AddHtmlHead(lines, "");
    AddHtmlTail(lines);
    return lines;
}

void Grid::PrintGrid(const EngineContext& context)
{
    // The counts include the headings: 500 rows still print, 501 do not.
    if (RowCount() > kMaxPrintedCells || ColCount() > kMaxPrintedCells) {
        ShowMessageWindow("Слишком большая таблица"_cp);
        return;
    }
    QWidget& container = parentWidget() != nullptr ? *parentWidget() : *this;
    // Lives only for this call and stays hidden; it takes the grid's size because the page is laid
    // out to the view's width. The fonts are set before loading, which already lays the page out.
    HtmlScrollView view(&container);
    view.hide();
    view.resize(size());
    view.Renderer().SetDefaultFontName(FromQString(look_.cellFont.font.family()));
    // A font sized in pixels reports -1 points; the renderer then keeps its own default size.
    if (const int points = look_.cellFont.font.pointSize(); points > 0)
        view.Renderer().SetDefaultFontSize(points);
    view.LoadPageLines(PrintPage());
    PreviewPrint(context, container, view);
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    // Every paint event arriving here is treated as the corner's, so the filter must not be
    // installed on other widgets without checking watched. Returning true keeps the button from
    // painting over the result.
    if (event->type() != QEvent::Paint)
        return QTableView::eventFilter(watched, event);
    PaintCorner(*static_cast<QWidget*>(watched));
    return true;
}

void Grid::PaintCorner(QWidget& corner)
{
    QPainter painter(&corner);
    // A table without rows or columns has no cell (0, 0) to read.
    const QString text = RowCount() > 0 && ColCount() > 0 ? ToQString(Cell(0, 0)) : QString();
    if (look_.ownDrawing) {
        DrawOwnCell(painter, corner.rect(), FillOf(look_, 0, 0, palette()), look_.fixedFont, text);
        return;
    }
    // Without own drawing, the style draws the corner as a lone header section, so it matches the
    // headers beside it and can show a text.
    QStyleOptionHeader option;
    option.initFrom(&corner);
    option.rect = corner.rect();
    option.text = text;
    option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    style()->drawControl(QStyle::CE_Header, &option, &painter, &corner);
}

}  // namespace lectern

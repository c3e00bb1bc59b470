// A plain Qt copy of a window for the start-up benchmark: each widget of the
// window as the nearest Qt class, with its parent, flags, place, size,
// visibility, text, font, colours, picture, tree rows and page, written one
// per line and built again from the lines. The copy shows what the window
// shows, with Qt's own widgets: the page in a QTextBrowser.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextStream>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace lectern::bench {

// A tree row: its depth under the top, its check box (-1: none) and text.
struct TreeRow {
    int depth = 0;
    int check = -1;
    QString text;
};

// One widget is one line of 16 tab-separated fields. Prints refer to each other by index, so their
// order matters and a parent must come before its children.
struct WidgetPrint {
    QString className;
    int parent = -1;  // index of an earlier print; -1: none
    // The widget's Qt::WindowFlags as a plain number, cast back when the copy is built.
    int flags = 0;
    QRect geometry;
    bool hidden = false;
    bool disabled = false;
    bool checked = false;  // a check box or button that is down
    QString text;
    QString font;     // QFont::toString(); empty: the widget's default
    QString colours;  // "fill;window;windowText;base;text;button;buttonText"; empty: the style's
    QString picture;  // an image file shown as a button's icon or a label's picture
    QString page;     // an HTML file the widget shows
    std::vector<TreeRow> rows;
};

// The roles a copy takes over, in the order of the colour field.
inline constexpr std::array<QPalette::ColorRole, 6> kCopiedRoles = {
    QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText};

// Gives colours only for a widget with a palette set on it; one that inherits its palette yields
// an empty string, so its copy inherits too. Colours are written as #AARRGGBB, which keeps their
// alpha.
inline QString ColoursOf(const QWidget& widget)
{
    if (!widget.testAttribute(Qt::WA_SetPalette))
        return {};
    QStringList fields{widget.autoFillBackground() ? QStringLiteral("1") : QStringLiteral("0")};
    for (const QPalette::ColorRole role : kCopiedRoles)
        fields << widget.palette().color(role).name(QColor::HexArgb);
    return fields.join(QLatin1Char(';'));
}

// Reads back what ColoursOf wrote: seven fields, the fill flag and six colours. With any other
// count, as for an empty string, the widget stays as it is.
inline void SetColours(QWidget& widget, const QString& colours)
{
    const QStringList fields = colours.split(QLatin1Char(';'));
    if (fields.size() != static_cast<int>(kCopiedRoles.size()) + 1)
        return;
    // Starting from the widget's own palette keeps the roles that are not copied. setColor without
    // a colour group sets the active, inactive and disabled groups alike.
    QPalette palette = widget.palette();
    // Field 0 is the fill flag, so role i sits in field i + 1: Window in field 1, ButtonText in
    // field 6.
    for (std::size_t i = 0; i < kCopiedRoles.size(); ++i)
        palette.setColor(kCopiedRoles[i], QColor(fields[static_cast<int>(i) + 1]));
    widget.setPalette(palette);
    widget.setAutoFillBackground(fields[0] == QLatin1String("1"));
}

// Separators inside the rows field: between rows and between a row's parts.
inline constexpr QChar kRowSeparator{0x1E};
inline constexpr QChar kPartSeparator{0x1F};

// Keeps a text from breaking the line format. Tabs and line breaks become spaces so that words
// stay apart, while the two separators are dropped: "a", tab, "b" gives "a b".
inline QString Flattened(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .remove(kRowSeparator)
        .remove(kPartSeparator);
}

// Fields separated by tabs; a text loses its tabs and line breaks.
inline void WritePrints(QTextStream& out, const std::vector<WidgetPrint>& prints)
{
    for (const WidgetPrint& print : prints) {
        const QRect& box = print.geometry;
        QStringList rows;
        for (const TreeRow& row : print.rows)
            rows << QString::number(row.depth) + kPartSeparator + QString::number(row.check) + kPartSeparator
                    + Flattened(row.text);
        // The order here is the one ReadPrints takes by index: rows are field 14 and the text is
        // field 15. Only the texts are flattened; class name, font, colours, picture and page go
        // out unchanged and must hold no tab or line break.
        out << print.className << '\t' << print.parent << '\t' << print.flags << '\t' << box.x() << '\t' << box.y()
            << '\t' << box.width() << '\t' << box.height() << '\t' << (print.hidden ? 1 : 0) << '\t' << (print.disabled ? 1 : 0)
            << '\t' << (print.checked ? 1 : 0) << '\t' << print.font
            << '\t' << print.colours << '\t' << print.picture << '\t' << print.page << '\t'
            << rows.join(kRowSeparator) << '\t' << Flattened(print.text) << '\n';
    }
}

// Turns each line back into a print. A number that does not parse becomes 0, and parent indices
// count the prints kept here, not the lines read.
inline std::vector<WidgetPrint> ReadPrints(QTextStream& in)
{
    std::vector<WidgetPrint> prints;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // Splitting keeps empty fields, so a print with no text or rows still has all 16. A blank
        // line has one field and is skipped.
        if (fields.size() < 16)
            continue;
        WidgetPrint print;
        print.className = fields[0];
        print.parent = fields[1].toInt();
        print.flags = fields[2].toInt();
        print.geometry = QRect(fields[3].toInt(), fields[4].toInt(), fields[5].toInt(), fields[6].toInt());
        print.hidden = fields[7] == QLatin1String("1");
        print.disabled = fields[8] == QLatin1String("1");
        print.checked = fields[9] == QLatin1String("1");
        print.font = fields[10];
        print.colours = fields[11];
        print.picture = fields[12];
        print.page = fields[13];
        print.text = fields[15];
        for (const QString& row : fields[14].split(kRowSeparator, Qt::SkipEmptyParts)) {
            const QStringList parts = row.split(kPartSeparator);
            // The row's text was flattened on writing, so it adds no separator; even an empty text
            // leaves exactly three parts.
            if (parts.size() == 3)
                print.rows.push_back({parts[0].toInt(), parts[1].toInt(), parts[2]});
        }
        prints.push_back(std::move(print));
    }
    return prints;
}

using MakeWidget = std::function<QWidget*(QWidget* parent, const WidgetPrint& print)>;

// For classes whose constructor takes just a parent. The print is ignored here; BuildPlainWindow
// applies the common properties afterwards.
template <class Widget>
MakeWidget Maker()
{
    return [](QWidget* parent, const WidgetPrint&) -> QWidget* { return new Widget(parent); };
}

// For the button classes whose constructor takes a text and a parent.
template <class Widget>
MakeWidget TextMaker()
{
    return [](QWidget* parent, const WidgetPrint& print) -> QWidget* { return new Widget(print.text, parent); };
}

inline QWidget* MakeLabel(QWidget* parent, const WidgetPrint& print)
{
    auto* label = new QLabel(print.text, parent);
    // A QLabel shows either text or a picture: setting the pixmap replaces the text given above.
    if (!print.picture.isEmpty())
        label->setPixmap(QPixmap(print.picture));
    return label;
}

// Also used for prints of class QAbstractButton, which is abstract and cannot be created itself.
inline QWidget* MakeToolButton(QWidget* parent, const WidgetPrint& print)
{
    auto* button = new QToolButton(parent);
    button->setText(print.text);
    button->setAutoRaise(true);
    if (!print.picture.isEmpty()) {
        const QPixmap picture(print.picture);
        button->setIcon(QIcon(picture));
        // Without this the icon would be drawn at the style's icon size instead of the picture's
        // own.
        button->setIconSize(picture.size());
        button->setToolButtonStyle(print.text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

// Rebuilds the hierarchy from a flat list in which each row follows its parent, using the depths
// alone.
inline QWidget* MakeTree(QWidget* parent, const WidgetPrint& print)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    std::vector<QTreeWidgetItem*> open;
    for (const TreeRow& row : print.rows) {
        // "open" is the chain of items from the top to the last row, cut here to the new row's
        // ancestors. Depths 0, 1, 1, 0 leave 0, 1, 1 and 0 items, so the second and third rows
        // hang under the first and the fourth is a top row. A depth that jumps from 0 to 2 is held
        // to one level down, and a negative one counts as 0.
        open.resize(std::min(open.size(), static_cast<std::size_t>(std::max(row.depth, 0))));
        auto* item = open.empty() ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(open.back());
        item->setText(0, row.text);
        // An item gets a check box only once a check state is set, so rows with -1 must skip this
        // call.
        if (row.check >= 0)
            item->setCheckState(0, static_cast<Qt::CheckState>(row.check));
        open.push_back(item);
    }
    return tree;
}

inline QWidget* MakePage(QWidget* parent, const WidgetPrint& print)
{
    auto* browser = new QTextBrowser(parent);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must come before setSource, which loads the page at once: relative names in it are looked up
    // in the page's folder.
    browser->setSearchPaths({QFileInfo(print.page).absolutePath()});
    browser->setSource(QUrl::fromLocalFile(print.page));
    return browser;
}

// The map is built on the first call and shared by later ones, so iterators from separate calls
// can be compared, as BuildPlainWindow does.
inline const std::map<QString, MakeWidget>& WidgetMakers()
{
    static const std::map<QString, MakeWidget> makers = {
        {QStringLiteral("QLabel"), MakeLabel},
        {QStringLiteral("QPushButton"), TextMaker<QPushButton>()},
        {QStringLiteral("QCheckBox"), TextMaker<QCheckBox>()},
        {QStringLiteral("QRadioButton"), TextMaker<QRadioButton>()},
        {QStringLiteral("QToolButton"), MakeToolButton},
        {QStringLiteral("QAbstractButton"), MakeToolButton},
        {QStringLiteral("QFrame"), Maker<QFrame>()},
        {QStringLiteral("QTreeWidget"), MakeTree},
        {QStringLiteral("QListWidget"), Maker<QListWidget>()},
        {QStringLiteral("QComboBox"), Maker<QComboBox>()},
        {QStringLiteral("QLineEdit"), Maker<QLineEdit>()},
        {QStringLiteral("QSpinBox"), Maker<QSpinBox>()},
        {QStringLiteral("QProgressBar"), Maker<QProgressBar>()},
        {QStringLiteral("QScrollBar"), Maker<QScrollBar>()},
        {QStringLiteral("QSlider"), Maker<QSlider>()},
        {QStringLiteral("QSplitter"), Maker<QSplitter>()},
    };
    return makers;
}

// The copy, not shown yet; the first print is its window.
inline std::unique_ptr<QWidget> BuildPlainWindow(const std::vector<WidgetPrint>& prints)
{
    // Holds the widget of print i at index i, which is how later prints find their parent.
    std::vector<QWidget*> made;
    std::unique_ptr<QWidget> top;
    for (const WidgetPrint& print : prints) {
        // Only an earlier print can be a parent. With three widgets made, indices 0 to 2 are
        // accepted; -1, 3 or more give a widget without a parent.
        const bool inside = print.parent >= 0 && print.parent < static_cast<int>(made.size());
        QWidget* parent = inside ? made[static_cast<std::size_t>(print.parent)] : nullptr;
        const auto maker = WidgetMakers().find(print.className);
        // A page takes precedence over the class name. A class without a maker becomes a bare
        // QWidget, so it still holds its index and can be a parent.
        QWidget* widget = !print.page.isEmpty()              ? MakePage(parent, print)
                          : maker != WidgetMakers().end() ? maker->second(parent, print)
                                                          : new QWidget(parent);
        // Done before the geometry and visibility are set, because changing window flags goes
        // through setParent and can hide the widget.
        widget->setWindowFlags(Qt::WindowFlags(print.flags));
        if (!print.font.isEmpty()) {
            QFont font;
            font.fromString(print.font);
            widget->setFont(font);
        }
        if (!print.colours.isEmpty())
            SetColours(*widget, print.colours);
        // setChecked does nothing on a button that is not checkable, and push and tool buttons are
        // not by default.
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button != nullptr && print.checked) {
            button->setCheckable(true);
            button->setChecked(true);
        }
        widget->setEnabled(!print.disabled);
        widget->setGeometry(print.geometry);
        // setHidden(false) is not called for the others, since it would show the window at once;
        // unhidden children appear with their parent.
        if (print.hidden)
            widget->setHidden(true);
        // The caller owns the first widget, and Qt deletes its children with it. An empty list
        // leaves this null.
        if (top == nullptr)
            top.reset(widget);
        made.push_back(widget);
    }
    return top;
}

}  // namespace lectern::bench

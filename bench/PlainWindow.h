// A plain Qt copy of a window for the start-up benchmark: each widget of the
// window as the nearest Qt class, with its parent, flags, place, size,
// visibility and text, written one per line and built again from the lines.
#pragma once

#include <QCheckBox>
#include <QComboBox>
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
#include <QTextStream>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace lectern::bench {

struct WidgetPrint {
    QString className;
    int parent = -1;  // index of an earlier print; -1: none
    int flags = 0;
    QRect geometry;
    bool hidden = false;
    QString text;
};

// Fields separated by tabs; a text loses its tabs and line breaks.
inline void WritePrints(QTextStream& out, const std::vector<WidgetPrint>& prints)
{
    for (const WidgetPrint& print : prints) {
        const QRect& box = print.geometry;
        QString text = print.text;
        text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        out << print.className << '\t' << print.parent << '\t' << print.flags << '\t' << box.x() << '\t' << box.y()
            << '\t' << box.width() << '\t' << box.height() << '\t' << (print.hidden ? 1 : 0) << '\t' << text << '\n';
    }
}

inline std::vector<WidgetPrint> ReadPrints(QTextStream& in)
{
    std::vector<WidgetPrint> prints;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        if (fields.size() < 9)
            continue;
        prints.push_back({fields[0], fields[1].toInt(), fields[2].toInt(),
                          QRect(fields[3].toInt(), fields[4].toInt(), fields[5].toInt(), fields[6].toInt()),
                          fields[7] == QLatin1String("1"), fields[8]});
    }
    return prints;
}

using MakeWidget = std::function<QWidget*(QWidget* parent, const QString& text)>;

template <class Widget>
MakeWidget Maker()
{
    return [](QWidget* parent, const QString&) -> QWidget* { return new Widget(parent); };
}

template <class Widget>
MakeWidget TextMaker()
{
    return [](QWidget* parent, const QString& text) -> QWidget* { return new Widget(text, parent); };
}

inline const std::map<QString, MakeWidget>& WidgetMakers()
{
    static const std::map<QString, MakeWidget> makers = {
        {QStringLiteral("QLabel"), TextMaker<QLabel>()},
        {QStringLiteral("QPushButton"), TextMaker<QPushButton>()},
        {QStringLiteral("QCheckBox"), TextMaker<QCheckBox>()},
        {QStringLiteral("QRadioButton"), TextMaker<QRadioButton>()},
        {QStringLiteral("QToolButton"), Maker<QToolButton>()},
        {QStringLiteral("QAbstractButton"), Maker<QToolButton>()},
        {QStringLiteral("QFrame"), Maker<QFrame>()},
        {QStringLiteral("QTreeWidget"), Maker<QTreeWidget>()},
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
    std::vector<QWidget*> made;
    std::unique_ptr<QWidget> top;
    for (const WidgetPrint& print : prints) {
        const bool inside = print.parent >= 0 && print.parent < static_cast<int>(made.size());
        QWidget* parent = inside ? made[static_cast<std::size_t>(print.parent)] : nullptr;
        const auto maker = WidgetMakers().find(print.className);
        QWidget* widget = maker != WidgetMakers().end() ? maker->second(parent, print.text) : new QWidget(parent);
        widget->setWindowFlags(Qt::WindowFlags(print.flags));
        widget->setGeometry(print.geometry);
        if (print.hidden)
            widget->setHidden(true);
        if (top == nullptr)
            top.reset(widget);
        made.push_back(widget);
    }
    return top;
}

}  // namespace lectern::bench

// Start-up of the demo course against a plain Qt program that builds, shows
// and paints a copy of the same widgets (the nearest Qt class of each, with
// its place, size, visibility and text). The goal, for the whole programs
// from their start to the rendered main window (as --screenshot renders it)
// and their end, is at most 1.2 times the plain program. The same pair within
// this process (the main window alone, shown and painted) tells how much of
// the difference the window's construction is.
#include "app/Player.h"
#include "course/MainWindow.h"
#include "engine/EngineContext.h"
#include "platform/MessageSink.h"
#include "printing/PrintServices.h"
#include "resources/Paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QComboBox>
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
#include <QToolButton>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {
namespace {

// Runs the event loop until the window has been painted once.
void ShowPainted(QWidget& window)
{
    struct PaintSpy : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } spy;
    window.installEventFilter(&spy);
    window.show();
    for (int round = 0; round < 1000 && !spy.painted; ++round)
        QApplication::processEvents();
    window.removeEventFilter(&spy);
}

struct DemoStartUp {
    DemoStartUp() : scoped(messages)
    {
        SetProgramFolder(LECTERN_DEMO "/");
        RegisterPlayer(context, printing);
    }

    RecordingSink messages;
    ScopedMessageSink scoped;
    EngineContext context;
    PrintServices printing;
};

std::unique_ptr<MainWindow> StartDemo()
{
    DemoStartUp* startUp = new DemoStartUp;
    auto window = std::make_unique<MainWindow>(startUp->context, "");
    // The context outlives the window that refers to it.
    QObject::connect(window.get(), &QObject::destroyed, [startUp] { delete startUp; });
    ShowPainted(*window);
    return window;
}

void BM_DemoWindow(benchmark::State& state)
{
    std::size_t widgets = 0;
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = StartDemo();
        widgets = static_cast<std::size_t>(window->findChildren<QWidget*>().size()) + 1;
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_DemoWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One widget of the copy: the nearest Qt class, its parent among those
// before it, and how it stood.
struct Blueprint {
    std::string_view className;
    int parent = -1;
    Qt::WindowFlags flags;
    QRect geometry;
    bool hidden = false;
    QString text;
};

std::string_view QtClassOf(const QObject& widget)
{
    for (const QMetaObject* meta = widget.metaObject(); meta != nullptr; meta = meta->superClass()) {
        const std::string_view name = meta->className();
        if (name.starts_with('Q'))
            return name;
    }
    return "QWidget";
}

std::vector<Blueprint> DemoBlueprint()
{
    std::unique_ptr<MainWindow> window = StartDemo();
    std::vector<QWidget*> all{window.get()};
    for (QWidget* child : window->findChildren<QWidget*>())
        all.push_back(child);
    std::unordered_map<const QObject*, int> index;
    std::vector<Blueprint> prints;
    for (QWidget* widget : all) {
        index[widget] = static_cast<int>(prints.size());
        const auto parent = index.find(widget->parent());
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        prints.push_back({QtClassOf(*widget), parent == index.end() ? -1 : parent->second, widget->windowFlags(),
                          widget->geometry(), widget->isHidden(), text});
    }
    return prints;
}

using Make = std::function<QWidget*(QWidget* parent, const Blueprint& print)>;

template <class Widget>
Make Maker()
{
    return [](QWidget* parent, const Blueprint&) -> QWidget* { return new Widget(parent); };
}

template <class Widget>
Make TextMaker()
{
    return [](QWidget* parent, const Blueprint& print) -> QWidget* { return new Widget(print.text, parent); };
}

const std::unordered_map<std::string_view, Make>& Makers()
{
    static const std::unordered_map<std::string_view, Make> makers = {
        {"QLabel", TextMaker<QLabel>()},
        {"QPushButton", TextMaker<QPushButton>()},
        {"QCheckBox", TextMaker<QCheckBox>()},
        {"QRadioButton", TextMaker<QRadioButton>()},
        {"QToolButton", Maker<QToolButton>()},
        {"QAbstractButton", Maker<QToolButton>()},
        {"QFrame", Maker<QFrame>()},
        {"QTreeWidget", Maker<QTreeWidget>()},
        {"QListWidget", Maker<QListWidget>()},
        {"QComboBox", Maker<QComboBox>()},
        {"QLineEdit", Maker<QLineEdit>()},
        {"QSpinBox", Maker<QSpinBox>()},
        {"QProgressBar", Maker<QProgressBar>()},
        {"QScrollBar", Maker<QScrollBar>()},
        {"QSlider", Maker<QSlider>()},
        {"QSplitter", Maker<QSplitter>()},
    };
    return makers;
}

// The copy: every widget of the blueprint, made, placed and shown.
std::unique_ptr<QWidget> BuildPlain(const std::vector<Blueprint>& prints)
{
    std::vector<QWidget*> made;
    std::unique_ptr<QWidget> top;
    for (const Blueprint& print : prints) {
        QWidget* parent = print.parent < 0 ? nullptr : made[static_cast<std::size_t>(print.parent)];
        const auto maker = Makers().find(print.className);
        QWidget* widget = maker != Makers().end() ? maker->second(parent, print) : new QWidget(parent);
        widget->setWindowFlags(print.flags);
        widget->setGeometry(print.geometry);
        if (print.hidden)
            widget->setHidden(true);
        if (top == nullptr)
            top.reset(widget);
        made.push_back(widget);
    }
    return top;
}

void BM_PlainWindow(benchmark::State& state)
{
    const std::vector<Blueprint> prints = DemoBlueprint();
    QApplication::processEvents();
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = BuildPlain(prints);
        ShowPainted(*window);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["widgets"] = static_cast<double>(prints.size());
}
BENCHMARK(BM_PlainWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A run of a program with a home of its own, offscreen; false when it failed.
bool RunProgram(const QString& program, const QStringList& arguments, const QTemporaryDir& home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QLatin1String(name), home.path());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

void BM_DemoProgram(benchmark::State& state)
{
    const QTemporaryDir home;
    const QStringList arguments{QStringLiteral("--screenshot"), home.filePath(QStringLiteral("shot.bmp")),
                                QStringLiteral(LECTERN_DEMO)};
    for (auto _ : state) {
        if (!RunProgram(QStringLiteral(LECTERN_PLAYER), arguments, home)) {
            state.SkipWithError("the player failed");
            break;
        }
    }
}
BENCHMARK(BM_DemoProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_PlainProgram(benchmark::State& state)
{
    const QTemporaryDir home;
    const QString blueprint = home.filePath(QStringLiteral("blueprint.txt"));
    {
        QFile file(blueprint);
        file.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream out(&file);
        for (const Blueprint& print : DemoBlueprint()) {
            const QRect& box = print.geometry;
            out << QString::fromLatin1(print.className.data(), static_cast<qsizetype>(print.className.size())) << '\t'
                << print.parent << '\t' << static_cast<int>(print.flags) << '\t' << box.x() << '\t' << box.y()
                << '\t' << box.width() << '\t' << box.height() << '\t' << (print.hidden ? 1 : 0) << '\t'
                << QString(print.text).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '))
                << '\n';
        }
    }
    QApplication::processEvents();
    const QStringList arguments{blueprint, home.filePath(QStringLiteral("shot.bmp"))};
    for (auto _ : state) {
        if (!RunProgram(QStringLiteral(LECTERN_PLAIN_PROGRAM), arguments, home)) {
            state.SkipWithError("the plain program failed");
            break;
        }
    }
}
BENCHMARK(BM_PlainProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace lectern

// Start-up of the demo course against a plain Qt program that builds, shows
// and paints a copy of the same widgets showing the same (PlainWindow.h):
// texts, fonts, colours, the buttons' pictures, the contents' rows and the
// start page, which the copy shows in a QTextBrowser from the demo's files.
// The goal, for the whole programs from their start to the rendered main
// window (as --screenshot renders and saves it) and their end, is at most 1.2
// times the plain program. The bare copy (the widgets and their texts only)
// tells what the looks cost the plain program. The same pair within this
// process (the main window alone, built, shown and painted) tells how much of
// the difference the window's construction is.
#include "PlainWindow.h"

#include "app/Player.h"
#include "controls/html/HtmlRenderer.h"
#include "course/MainWindow.h"
#include "engine/EngineContext.h"
#include "platform/MessageSink.h"
#include "printing/PrintServices.h"
#include "resources/Paths.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace lectern {
namespace {

using bench::WidgetPrint;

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

// What the player sets up before its main window, as main does.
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

struct DemoWindow {
    DemoStartUp startUp;
    MainWindow window{startUp.context, ""};
};

std::unique_ptr<DemoWindow> StartDemo()
{
    auto demo = std::make_unique<DemoWindow>();
    ShowPainted(demo->window);
    return demo;
}

void BM_DemoWindow(benchmark::State& state)
{
    std::size_t widgets = 0;
    for (auto _ : state) {
        std::unique_ptr<DemoWindow> demo = StartDemo();
        widgets = static_cast<std::size_t>(demo->window.findChildren<QWidget*>().size()) + 1;
        state.PauseTiming();
        demo.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_DemoWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

QString QtClassOf(const QObject& widget)
{
    for (const QMetaObject* meta = widget.metaObject(); meta != nullptr; meta = meta->superClass()) {
        if (meta->className()[0] == 'Q')
            return QLatin1String(meta->className());
    }
    return QStringLiteral("QWidget");
}

// A tree's rows, each after the rows above it, as the tree holds them.
void AddRows(const QTreeWidgetItem& item, int depth, std::vector<bench::TreeRow>& rows)
{
    const int check = (item.flags() & Qt::ItemIsUserCheckable) != 0 ? static_cast<int>(item.checkState(0)) : -1;
    rows.push_back({depth, check, item.text(0)});
    for (int i = 0; i < item.childCount(); ++i)
        AddRows(*item.child(i), depth + 1, rows);
}

// The file of the page a renderer shows, as the demo's sources hold it: the
// plain program reads its pages, style sheets and pictures from the disk.
QString PageFile(const HtmlRenderer& renderer)
{
    const QString file = ToQString(renderer.CurrentFile()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (file.isEmpty())
        return file;
    return QDir(QStringLiteral(LECTERN_DEMO_SOURCE)).filePath(QDir(QStringLiteral(LECTERN_DEMO)).relativeFilePath(file));
}

// What a widget shows beyond its class and text; pictures are saved into the
// folder for the copy to load.
void AddLooks(const QWidget& widget, const QDir& pictures, std::size_t number, WidgetPrint& print)
{
    if (widget.testAttribute(Qt::WA_SetFont))
        print.font = widget.font().toString();
    print.colours = bench::ColoursOf(widget);
    QPixmap picture;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget); button != nullptr && !button->icon().isNull())
        picture = button->icon().pixmap(button->iconSize());
    else if (const auto* label = qobject_cast<const QLabel*>(&widget))
        picture = label->pixmap();
    if (!picture.isNull()) {
        print.picture = pictures.filePath(QStringLiteral("picture%1.bmp").arg(number));
        picture.save(print.picture);
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(&widget)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            AddRows(*tree->topLevelItem(i), 0, print.rows);
    }
    if (const auto* renderer = qobject_cast<const HtmlRenderer*>(&widget))
        print.page = PageFile(*renderer);
}

// The demo's main window and everything in it, as it stands once painted.
std::vector<WidgetPrint> DemoPrints(const QDir& pictures)
{
    const std::unique_ptr<DemoWindow> demo = StartDemo();
    std::vector<QWidget*> all{&demo->window};
    for (QWidget* child : demo->window.findChildren<QWidget*>())
        all.push_back(child);
    std::unordered_map<const QObject*, int> index;
    std::vector<WidgetPrint> prints;
    for (QWidget* widget : all) {
        index[widget] = static_cast<int>(prints.size());
        const auto parent = index.find(widget->parent());
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        WidgetPrint print;
        print.className = QtClassOf(*widget);
        print.parent = parent == index.end() ? -1 : parent->second;
        print.flags = static_cast<int>(widget->windowFlags());
        print.geometry = widget->geometry();
        print.hidden = widget->isHidden();
        print.disabled = !widget->isEnabled();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            print.checked = button->isChecked();
        print.text = text;
        AddLooks(*widget, pictures, prints.size(), print);
        prints.push_back(std::move(print));
    }
    return prints;
}

void BM_PlainWindow(benchmark::State& state)
{
    const QTemporaryDir pictures;
    const std::vector<WidgetPrint> prints = DemoPrints(QDir(pictures.path()));
    QApplication::processEvents();
    for (auto _ : state) {
        std::unique_ptr<QWidget> window = bench::BuildPlainWindow(prints);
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

void RunPrograms(benchmark::State& state, const QString& program, const QStringList& arguments,
                 const QTemporaryDir& home)
{
    for (auto _ : state) {
        if (!RunProgram(program, arguments, home)) {
            state.SkipWithError("the program failed");
            break;
        }
    }
}

void BM_DemoProgram(benchmark::State& state)
{
    const QTemporaryDir home;
    RunPrograms(state, QStringLiteral(LECTERN_PLAYER),
                {QStringLiteral("--screenshot"), home.filePath(QStringLiteral("shot.bmp")), QStringLiteral(LECTERN_DEMO)},
                home);
}
BENCHMARK(BM_DemoProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The copy without what the widgets show beyond their texts (fonts, colours,
// pictures, tree rows, the page): how much of the plain program's time its
// looks take.
std::vector<WidgetPrint> WithoutLooks(std::vector<WidgetPrint> prints)
{
    for (WidgetPrint& print : prints) {
        print.font.clear();
        print.colours.clear();
        print.picture.clear();
        print.page.clear();
        print.rows.clear();
    }
    return prints;
}

void RunPlainProgram(benchmark::State& state, bool withLooks)
{
    const QTemporaryDir home;
    const QString blueprint = home.filePath(QStringLiteral("blueprint.txt"));
    {
        QFile file(blueprint);
        file.open(QIODevice::WriteOnly | QIODevice::Text);
        QTextStream out(&file);
        const std::vector<WidgetPrint> prints = DemoPrints(QDir(home.path()));
        bench::WritePrints(out, withLooks ? prints : WithoutLooks(prints));
    }
    QApplication::processEvents();
    RunPrograms(state, QStringLiteral(LECTERN_PLAIN_PROGRAM), {blueprint, home.filePath(QStringLiteral("shot.bmp"))},
                home);
}

void BM_PlainProgram(benchmark::State& state)
{
    RunPlainProgram(state, true);
}
BENCHMARK(BM_PlainProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_BarePlainProgram(benchmark::State& state)
{
    RunPlainProgram(state, false);
}
BENCHMARK(BM_BarePlainProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace lectern

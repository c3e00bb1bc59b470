// Loading the files of the navigation controls: a tree file of 10,000 nodes
// into the tree view and into the extended tree, and a list file of 10,000
// items into the list box and the combo box, each into a shown window and
// drawn once.
#include "controls/ComboBox.h"
#include "controls/ContentsTree.h"
#include "controls/ListBox.h"
#include "controls/TreeView.h"
#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "engine/EngineContext.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

#include <string>

namespace lectern {
namespace {

// Sets the length of the list files only. The tree reaches the same figure through its own loops:
// 100 chapters x (1 + 9 lessons x (1 + 10 parts)) = 10,000, so a change here needs a matching
// change there.
constexpr int kItems = 10000;

// 100 chapters of 9 lessons, each lesson with 10 parts: 10,000 nodes.
std::string TreeFile()
{
    std::string text;
    for (int chapter = 0; chapter < 100; ++chapter) {
        // The level shows in the leading spaces: none for a chapter, one for a lesson, two for a
        // part. A chapter has no target after a ";", while chapter 3, lesson 4 gives
        // "3_4;lessons\l3_4.htm" and its parts add "#p0" to "#p9".
        text += "Глава "_cp + std::to_string(chapter + 1) + "\r\n";
        for (int lesson = 0; lesson < 9; ++lesson) {
            const std::string name = std::to_string(chapter) + "_" + std::to_string(lesson);
            text += " Урок "_cp + name + ";lessons\\l" + name + ".htm\r\n";
            for (int part = 0; part < 10; ++part)
                text += "  Часть "_cp + std::to_string(part + 1) + ";lessons\\l" + name + ".htm#p"
                    + std::to_string(part) + "\r\n";
        }
    }
    return text;
}

// The separator is a parameter because the two controls get different files: "#;#" for the list
// box, ";" for the combo box. Titles count from 1 and targets from 0, so the first line is
// question 1 with "answers\a0.htm".
std::string ListFile(const std::string& separator)
{
    std::string text;
    for (int item = 0; item < kItems; ++item)
        text += "Вопрос "_cp + std::to_string(item + 1) + ": почему вода в луже высыхает?"_cp + separator
            + "answers\\a" + std::to_string(item) + ".htm\r\n";
    return text;
}

// A course folder with the files, and a shown window to load them into.
class Course {
public:
    // The members exist before this body runs, so the files need only be in place before a
    // control's first Load, which looks them up through the program folder set here.
    Course()
    {
        Write("tree.txt", TreeFile());
        Write("list.txt", ListFile("#;#"));
        Write("combo.txt", ListFile(";"));
        SetProgramFolder(FromFsPath(folder_.path().toStdString()) + "/");
        CurrentArchive().archiveFolder = ProgramFolder();
        window_.resize(800, 600);
        window_.show();
    }

    DescriptionEngine& Engine() { return engine_; }
    DialogWindow& Window() { return window_; }

private:
    void Write(const char* name, const std::string& bytes)
    {
        // Opened without the Text flag, so the "\r\n" in the bytes reaches the disk unchanged on
        // every platform.
        QFile file(folder_.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    QTemporaryDir folder_;
    EngineContext context_;
    DialogWindow window_{nullptr};
    // Built from the window and the context, so it is declared after both and destroyed before
    // them.
    DescriptionEngine engine_{window_, "struct_bench.txt", context_};
};

int ItemCount(const QTreeWidget& tree)
{
    int count = 0;
    // Walks the nested items too, where topLevelItemCount would leave them out. The iterator takes
    // a non-const tree, hence the cast; the walk changes nothing.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it != nullptr; ++it)
        ++count;
    return count;
}

int ItemCount(const QListWidget& list)
{
    return list.count();
}

int ItemCount(const QComboBox& combo)
{
    return combo.count();
}

template <class Control>
void Load(benchmark::State& state, const char* file)
{
    Course course;
    // Declared after the course, so it is destroyed before the engine and window it was built
    // with.
    Control control(course.Engine(), course.Window(), "control");
    control.setGeometry(0, 0, 300, 600);
    control.show();
    for (auto _ : state) {
        control.Load(file);
        // Inside the timed loop, so that the layout and painting that a load has queued count
        // towards its time.
        QApplication::processEvents();
    }
    // The overload is picked by the Qt class the control derives from. The count is taken once,
    // after the last load, to show that the file really arrived.
    state.counters["items"] = ItemCount(control);
}

void BM_TreeViewLoad(benchmark::State& state)
{
    Load<TreeView>(state, "tree.txt");
}
BENCHMARK(BM_TreeViewLoad)->Unit(benchmark::kMillisecond);

void BM_ContentsTreeLoad(benchmark::State& state)
{
    Load<ContentsTree>(state, "tree.txt");
}
BENCHMARK(BM_ContentsTreeLoad)->Unit(benchmark::kMillisecond);

void BM_ListBoxLoad(benchmark::State& state)
{
    Load<ListBox>(state, "list.txt");
}
BENCHMARK(BM_ListBoxLoad)->Unit(benchmark::kMillisecond);

void BM_ComboBoxLoad(benchmark::State& state)
{
    Load<ComboBox>(state, "combo.txt");
}
BENCHMARK(BM_ComboBoxLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern

/*
 * Prepares one process for many fuzz inputs: a temporary folder serves as home, settings store and
 * place for course copies, and one Qt application runs on top of it. The folder, the sink and the
 * application are function statics, made on demand in the order they need each other. Course
 * copies and written files stay on disk from one input to the next. SplitParts and AsText return
 * views, so the input bytes must outlive them.
 */
#include "FuzzSupport.h"

#include "resources/Paths.h"
#include "resources/ResourceArchive.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace lectern::fuzz {
namespace {

QTemporaryDir& Scratch()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/lectern-fuzz-XXXXXX"));
    return folder;
}

// Qt keeps the arguments it was given for the life of the application.
int argumentCount = 1;
char programName[] = "lectern-fuzz";
char* arguments[] = {programName, nullptr};

}  // namespace

const std::string& ScratchFolder()
{
    static const std::string path = Scratch().path().toStdString() + "/";
    return path;
}

void StartApplication()
{
    static bool started = false;
    if (!started) {
        started = true;
        // The environment has to be set before the application is constructed, because Qt chooses
        // its platform plugin in that constructor.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const QString home = QString::fromStdString(ScratchFolder());
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("config")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", home.toUtf8());
        // Nothing a course asks for may start a program.
        qputenv("PATH", (home + QStringLiteral("no-programs")).toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home + QStringLiteral("config"));
        // Made once and kept: Qt allows one application per process.
        static QApplication* application = new QApplication(argumentCount, arguments);
        QApplication::setApplicationName(QStringLiteral("lectern"));
        // Sink() is constructed before this static that refers to it, so at exit the scope is
        // destroyed first, while the sink still exists.
        static ScopedMessageSink scoped(Sink());
        (void)application;
    }
    Sink().Clear();
}

RecordingSink& Sink()
{
    // LECTERN_FUZZ_MESSAGES set: shown on standard error, to see what one
    // input does.
    static RecordingSink sink(qEnvironmentVariableIsSet("LECTERN_FUZZ_MESSAGES") ? stderr : nullptr);
    return sink;
}

std::string CourseCopy(std::string_view sourceFolder)
{
    // The name is a hash of the path text, so the same path finds the same copy again, with
    // whatever earlier inputs changed in it.
    const std::string target = ScratchFolder() + "course-" + std::to_string(std::hash<std::string_view>{}(sourceFolder)) + "/";
    if (!std::filesystem::exists(target)) {
        std::filesystem::copy(std::filesystem::path(LECTERN_SOURCE) / sourceFolder, target,
                              std::filesystem::copy_options::recursive);
    }
    return target;
}

void UseCourse(const std::string& folder)
{
    ClosePack();
    SetProgramFolder(folder);
    CurrentArchive().archiveFolder = ProgramFolder();
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count)
{
    std::vector<std::string_view> parts;
    // Stops one short of count, so the last part keeps further separators: with count 2, a, b and
    // c joined by separators give a, then b to c uncut. Two separators sharing one newline cut
    // only once, since the first cut consumes it.
    while (parts.size() + 1 < count) {
        const std::size_t cut = input.find(kPartSeparator);
        if (cut == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, cut));
        input.remove_prefix(cut + kPartSeparator.size());
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

std::string_view AsText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace lectern::fuzz

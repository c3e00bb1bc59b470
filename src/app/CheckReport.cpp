/*
 * Gathers problems as they are found and puts them in order only when asked. Add tidies a message
 * and stores it; Problems works out a filtered, sorted copy on each call and leaves the stored
 * list alone; Text prints that copy and the totals. CheckSink feeds the same report with messages
 * the player would show, asking where_ for their place. Texts and file names stay in code page
 * 1251 until Text turns them into UTF-8.
 */
#include "app/CheckReport.h"

#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace lectern {
namespace {

// The lines of a message joined into one, full paths of the course's files
// written as the course names them.
std::string OneLine(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        const std::string trimmed = Trim(line);
        if (!trimmed.empty())
            text += (text.empty() ? "" : " ") + trimmed;
    }
    const std::string& folder = ProgramFolder();
    // An empty folder must skip the loop: it would match everywhere and erase nothing, without
    // end. After an erase the search resumes at the same position, because the rest of the text
    // has moved up to it.
    for (std::size_t at = folder.empty() ? std::string::npos : text.find(folder); at != std::string::npos;
         at = text.find(folder, at))
        text.erase(at, folder.size());
    return text;
}

std::string Plural(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string CourseName(std::string_view name)
{
    const std::string& folder = ProgramFolder();
    // A name equal to the folder itself is kept whole, so the result is not empty.
    if (!folder.empty() && name.size() > folder.size() && name.starts_with(folder))
        return std::string(name.substr(folder.size()));
    return std::string(name);
}

void CheckReport::Add(const SourcePlace& place, std::string_view text)
{
    std::vector<std::string> lines = SplitLines(text);
    // Drops a heading line that only repeats the file, already held in place. A message of one
    // line is kept, or no text would remain.
    if (lines.size() > 1 && SameText(Trim(lines.front()), place.file))
        lines.erase(lines.begin());
    problems_.push_back({place, OneLine(lines)});
}

std::vector<CheckProblem> CheckReport::Problems() const
{
    std::map<std::string, std::size_t> fileOrder;
    std::set<std::string> placed;
    for (const CheckProblem& problem : problems_) {
        // Numbers files 0, 1, 2 by first appearance, ignoring letter case; a file seen again keeps
        // its number.
        fileOrder.try_emplace(LowerCase(problem.place.file), fileOrder.size());
        if (problem.place.line > 0)
            placed.insert(problem.text);
    }
    std::vector<CheckProblem> kept;
    std::set<std::tuple<std::string, int, int, std::string>> seen;
    for (const CheckProblem& problem : problems_) {
        const std::string file = LowerCase(problem.place.file);
        // A problem without a line is dropped when the same text is also known with a line, even
        // if that one is in another file.
        if (problem.place.line == 0 && placed.contains(problem.text))
            continue;
        if (seen.insert({file, problem.place.line, problem.place.column, problem.text}).second)
            kept.push_back(problem);
    }
    std::stable_sort(kept.begin(), kept.end(), [&fileOrder](const CheckProblem& a, const CheckProblem& b) {
        const std::size_t fileA = fileOrder.at(LowerCase(a.place.file));
        const std::size_t fileB = fileOrder.at(LowerCase(b.place.file));
        // Columns are not compared: the stable sort leaves problems of one line in the order they
        // were found. Those without a line have 0 and lead their file.
        return std::tie(fileA, a.place.line) < std::tie(fileB, b.place.line);
    });
    return kept;
}

std::string CheckReport::Text(const std::string& folder) const
{
    std::string text;
    const std::vector<CheckProblem> problems = Problems();
    for (const CheckProblem& problem : problems) {
        std::string file = Cp1251ToUtf8(problem.place.file);
        std::replace(file.begin(), file.end(), '\\', '/');
        if (!folder.empty() && !IsAbsolutePath(file))
            file = IncludeSlash(folder) + file;
        text += file;
        if (problem.place.line > 0)
            text += ":" + std::to_string(problem.place.line);
        if (problem.place.column > 0)
            text += ":" + std::to_string(problem.place.column);
        text += ": " + Cp1251ToUtf8(problem.text) + "\n";
    }
    text += Plural(descriptions, "description", "descriptions") + ", "
        + Plural(questionFiles, "question file", "question files") + ", " + Plural(pages, "page", "pages")
        + " checked: " + Plural(static_cast<int>(problems.size()), "problem", "problems") + " found\n";
    return text;
}

// The kind is ignored, so a plain notice counts as a problem just as an error does.
void CheckSink::Show(const QString& text, MessageKind)
{
    const std::string message = FromQString(text);
    report_.Add(where_(message), message);
}

}  // namespace lectern

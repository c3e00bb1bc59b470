#include "app/CourseCheck.h"

#include "course/CourseOptions.h"
#include "engine/DescriptionEngine.h"
#include "engine/DialogWindow.h"
#include "engine/EngineContext.h"
#include "resources/IniDocument.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <deque>
#include <set>

namespace lectern {

const std::vector<std::string>& SystemDescriptionFiles()
{
    static const std::vector<std::string> files = {
        "struct_main.txt",    "struct_read.txt",  "struct_sound.txt",  "struct_progress.txt",
        "struct_message.txt", "struct_print.txt", "struct_viewpic.txt",
    };
    return files;
}

std::vector<std::string> FormShowTargets(const std::string& text)
{
    constexpr std::string_view kVerb = "form_show*";
    std::vector<std::string> targets;
    const std::string lowered = LowerCase(text);
    for (auto pos = lowered.find(kVerb); pos != std::string::npos; pos = lowered.find(kVerb, pos + 1)) {
        const std::size_t start = pos + kVerb.size();
        const std::size_t end = text.find_first_of("*/;", start);
        std::string target = Trim(text.substr(start, end == std::string::npos ? end : end - start));
        if (!target.empty())
            targets.push_back(std::move(target));
    }
    return targets;
}

void CheckCourse(EngineContext& context)
{
    std::deque<std::string> queue;
    std::set<std::string> seen;
    auto enqueue = [&](const std::string& file) {
        if (seen.insert(LowerCase(file)).second)
            queue.push_back(file);
    };
    context.headless = true;
    context.AddVerb("form_show", [&enqueue](DescriptionEngine&, const VerbCall& call) {
        if (!call.first.empty())
            enqueue(call.first);
        return VerbResult::Continue;
    });

    OpenPack(ProgramFilePath("interface.dat"));
    ReadCourseOptions();
    const auto& system = SystemDescriptionFiles();
    enqueue(system.front());
    for (std::size_t i = 1; i < system.size(); ++i) {
        if (PackFileExists(system[i]))
            enqueue(system[i]);
    }
    while (!queue.empty()) {
        const std::string file = queue.front();
        queue.pop_front();
        DialogWindow window(nullptr);
        DescriptionEngine engine(window, file, context);
        engine.SetSavesOnFree(false);
        engine.LoadDescription();
        const IniDocument& document = engine.Document();
        for (const std::string& section : document.ReadSections()) {
            for (const std::string& key : document.ReadSection(section)) {
                for (const std::string& target : FormShowTargets(document.ReadString(section, key)))
                    enqueue(target);
            }
        }
    }
    ClosePack();
}

}  // namespace lectern

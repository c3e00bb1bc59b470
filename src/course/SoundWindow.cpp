#include "course/SoundWindow.h"

#include "controls/Label.h"
#include "course/PageText.h"
#include "engine/CommandList.h"
#include "engine/DescriptionEngine.h"
#include "resources/CourseMedia.h"
#include "resources/TextCodec.h"

namespace lectern {

std::string ListeningsWord(int count)
{
    if (count == 1)
        return "раз"_cp;
    if (count > 1)
        return "раза"_cp;
    return {};
}

SoundWindow::SoundWindow(QWidget* owner, const EngineContext& context) : DescribedWindow(owner, "frmSound")
{
    engine_ = std::make_unique<DescriptionEngine>(*this, "struct_sound.txt", context);
    engine_->LoadDescription();
    engine_->SetAppCallback([this](const ActionRecord& record) { OnAction(record); });
}

SoundWindow::~SoundWindow()
{
    engine_.reset();
}

void SoundWindow::Update()
{
    if (DescribedControl* play = engine_->GetControl("but_play"))
        play->Widget().setEnabled(count_ != 0);
    Label* label = engine_->Get<Label>("label_sound");
    if (label == nullptr)
        return;
    // The pattern is the caption that the description gave, read once: later
    // captions are its filled-in forms.
    if (!patternTaken_) {
        pattern_ = label->FullText();
        patternTaken_ = true;
    }
    label->SetFullText(FormatPattern(pattern_, {std::to_string(count_), ListeningsWord(count_)}));
}

void SoundWindow::ShowPrompt()
{
    if (!engine_->Context().headless)
        ShowModal();
}

const std::unordered_map<std::string_view, SoundWindow::Verb>& SoundWindow::Verbs()
{
    static const std::unordered_map<std::string_view, Verb> verbs = {{"play", &SoundWindow::PlayOnce}};
    return verbs;
}

std::vector<std::string_view> SoundWindow::VerbNames()
{
    return NamesOf(Verbs());
}

void SoundWindow::OnAction(const ActionRecord& record)
{
    const auto& verbs = Verbs();
    if (const auto it = verbs.find(CommandList(record.action).Verb(0)); it != verbs.end())
        (this->*it->second)();
}

void SoundWindow::PlayOnce()
{
    // The play button is disabled then; an action that bypasses it spends
    // nothing either.
    if (count_ <= 0)
        return;
    --count_;
    Update();
    // A file that cannot be found keeps the prompt open; the listening has
    // been counted all the same.
    if (!OpenCourseMedia(playback_, file_))
        return;
    playback_.Play();
    close();
}

}  // namespace lectern

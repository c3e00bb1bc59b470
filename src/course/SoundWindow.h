// The sound window: the small modal prompt from "struct_sound.txt" through
// which the pupil spends one listening of a sound. It shows how many are
// left; its play button counts one down, starts the sound and closes the
// prompt, and the sound plays on. Made once and shown for every listening.
#pragma once

#include "engine/DescribedWindow.h"
#include "platform/MediaPlayback.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {

class DescriptionEngine;
struct EngineContext;

class SoundWindow final : public DescribedWindow {
    Q_OBJECT
public:
    SoundWindow(QWidget* owner, const EngineContext& context);
    ~SoundWindow() override;

    // The full name of the file that play opens.
    void SetFile(std::string file) { file_ = std::move(file); }
    const std::string& File() const { return file_; }
    // Listenings left: set before the window is shown, read back after.
    void SetCount(int count) { count_ = count; }
    int Count() const { return count_; }
    // Enables "but_play" while listenings are left and fills "label_sound".
    void Update();
    // Shows the window modally; returns when it closes.
    void ShowPrompt();

    DescriptionEngine& Engine() const { return *engine_; }
    MediaPlayback& Playback() { return playback_; }

    // The verbs of the window's own actions.
    static std::vector<std::string_view> VerbNames();

private:
    using Verb = void (SoundWindow::*)();
    static const std::unordered_map<std::string_view, Verb>& Verbs();
    void OnAction(const ActionRecord& record);
    void PlayOnce();

    MediaPlayback playback_;
    std::unique_ptr<DescriptionEngine> engine_;
    std::string file_;
    std::string pattern_;
    bool patternTaken_ = false;
    int count_ = 0;
};

// The word after the count in the label: "раз" for 1, "раза" above 1,
// nothing for 0 and below.
std::string ListeningsWord(int count);

}  // namespace lectern

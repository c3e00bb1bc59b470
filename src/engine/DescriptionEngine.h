// The interface description engine: one per described window. It reads the
// window's description file, builds every object in it, keeps a registry of
// what it built, finds controls by name, and dispatches actions to its verbs
// or hands them to the application.
#pragma once

#include "engine/DescribedControl.h"
#include "engine/EngineContext.h"
#include "engine/EngineTypes.h"
#include "engine/Skin.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {

class DockingHost;
class IniDocument;
class FavoriteList;
class DescribedWindow;
class DescribedMenu;
class SplashWindow;

// Controls one window may hold. Qt paints and lays out the children of a
// widget recursively, so tens of thousands of them overflow the stack; no
// course window needs more than a few hundred.
inline constexpr std::size_t kMaxControlsPerWindow = 1000;

class DescriptionEngine final : public QObject {
public:
    using ApplicationCallback = std::function<void(const ActionRecord&)>;

    DescriptionEngine(DescribedWindow& window, std::string fileName, const EngineContext& context);
    ~DescriptionEngine() override;
    DescriptionEngine(const DescriptionEngine&) = delete;
    DescriptionEngine& operator=(const DescriptionEngine&) = delete;

    DescribedWindow& Window() const { return window_; }
    const std::string& FileName() const { return fileName_; }
    const EngineContext& Context() const { return context_; }
    const IniDocument& Document() const;

    // Reads the description file and builds the window.
    void LoadDescription();
    // Where LoadDescription stands: the section being built and the key being
    // applied (empty between keys); both empty when no build runs. A message
    // shown meanwhile can so be traced to its line.
    struct BuildPlace {
        std::string section;
        std::string key;
    };
    const BuildPlace& Building() const { return building_; }
    void SetBuildingKey(std::string_view key) { building_.key = std::string(key); }
    // The object of one section, built inside parent; yields it when it can
    // hold children.
    DescribedControl* MakeObject(DockingHost* parent, const std::string& name, std::string_view type);
    // Applies a section's keys to a control (or to the window).
    void SetProperty(DescribedControl& control, const std::string& name);

    // Lookups; a missing name is reported with ShowError and yields nullptr.
    DescribedControl* GetControl(std::string_view name);
    DescribedControl* GetComponent(std::string_view name, std::string_view typeWord);
    template <class Control>
    Control* Get(std::string_view name)
    {
        return dynamic_cast<Control*>(GetComponent(name, Control::kTypeWord));
    }
    DescribedMenu* GetMenu(std::string_view name);
    // Controls of one type word, in creation order.
    const std::vector<DescribedControl*>& Registry(std::string_view typeWord) const;
    const std::vector<DescribedControl*>& AllControls() const { return all_; }
    DescribedControl* FindComboByVerb(std::string_view verb) const;
    DescribedControl* FindSpeedButtonByAction(std::string_view verb, std::string_view rest) const;

    // A description author's error: a box whose first line is the file name.
    void ShowError(std::string_view text) const;
    bool ErrorReporting() const { return errorReporting_; }
    void SetErrorReporting(bool on) { errorReporting_ = on; }

    // Runs the commands of the action. Actions nested deeper than
    // kMaxActionNesting are reported once and every one of them stops.
    void DoAction(const ActionRecord& record);
    // True while a runaway action unwinds: what it opened is not shown.
    bool ActionsStopped() const;
    void RunAction(std::string_view action);
    void ControlClick(DescribedControl& control);
    void ControlKey(DescribedControl& control, int key);
    void SetAppCallback(ApplicationCallback callback) { callback_ = std::move(callback); }

    // Window behaviour, set by the form keys.
    void SetKeepPosition(bool keep) { keepPosition_ = keep; }
    void SetRegistryPath(std::string path) { registryPath_ = std::move(path); }
    const std::string& RegistryPath() const { return registryPath_; }
    void SetActionOnResize(bool on) { actionOnResize_ = on; }
    void SetCloseSplashAuto(bool on) { closeSplashAuto_ = on; }
    void SetHelpContext(std::string topic) { helpContext_ = std::move(topic); }
    const std::string& HelpContext() const { return helpContext_; }

    void ShowSplash(std::string_view text);
    void CloseSplash();
    SplashWindow* Splash() const { return splash_.get(); }

    // The registry values under the window's registry path.
    void WriteReg(std::string_view valueName, std::string_view text) const;
    std::string ReadReg(std::string_view valueName) const;
    bool RegValueExists(std::string_view valueName) const;
    void DeleteReg(std::string_view valueName) const;
    void SavePos() const;
    void LoadPos();

    void Activate();
    void WindowResized(int width, int height);
    // Panels sized in per cent of the window, or centred in it, follow its size.
    void SizePanels();
    // Before the window docks its controls anew after the user resized it.
    void KeepBoundaries();
    // Shows the speed buttons of the maximised or of the normal state.
    void ApplyMaximiseButtons();

    FavoriteList& Favorites() { return *favorites_; }
    // The skin files that the window and its controls registered.
    Skin& Skins() { return skins_; }

    // Dialogs opened by "form_show" and the message window are freed without
    // saving position or favourites.
    void SetSavesOnFree(bool saves) { savesOnFree_ = saves; }

private:
    struct PendingSection {
        std::string name;
        std::string master;  // lower-cased
        bool built = false;
    };

    // Past kMaxControlsPerWindow controls in the file, the sections are
    // marked built without being built (reported once).
    void LeaveOutControlsPastTheLimit(std::vector<PendingSection>& work);
    void BuildChildren(DescribedControl& container, std::vector<PendingSection>& work,
                       const std::unordered_multimap<std::string, std::size_t>& byMaster);
    void BuildEntry(DockingHost* parent, PendingSection& entry, std::vector<PendingSection>& work,
                    const std::unordered_multimap<std::string, std::size_t>& byMaster);
    void RegisterHotKeys(const std::string& name);
    void ApplyKeys(DescribedControl& control, const std::string& name,
                   const std::vector<std::string>& keys, bool common);
    std::string TypeOf(const std::string& name) const;

    DescribedWindow& window_;
    std::string fileName_;
    const EngineContext& context_;
    std::unique_ptr<IniDocument> document_;
    std::string windowName_;
    std::unordered_map<std::string, std::vector<DescribedControl*>> registries_;
    std::vector<DescribedControl*> all_;
    std::vector<DescribedMenu*> menus_;
    bool errorReporting_ = true;
    ApplicationCallback callback_;
    bool keepPosition_ = false;
    std::string registryPath_;
    bool actionOnResize_ = false;
    std::string helpContext_;
    bool closeSplashAuto_ = true;
    std::unique_ptr<SplashWindow> splash_;
    std::unique_ptr<FavoriteList> favorites_;
    Skin skins_;
    int loadedPage_ = 0;
    bool resizeConnected_ = false;
    bool savesOnFree_ = true;
    bool destroying_ = false;
    BuildPlace building_;
};

// Switches error reporting off for the lookups made while it lives.
class QuietLookups {
public:
    explicit QuietLookups(DescriptionEngine& engine) : engine_(engine), was_(engine.ErrorReporting())
    {
        engine_.SetErrorReporting(false);
    }
    ~QuietLookups() { engine_.SetErrorReporting(was_); }
    QuietLookups(const QuietLookups&) = delete;
    QuietLookups& operator=(const QuietLookups&) = delete;

private:
    DescriptionEngine& engine_;
    bool was_;
};

// What the pupil is told of an action that runs itself without end (and what
// the course check tells its author), cp1251.
std::string RunawayActionMessage(std::string_view action);

}  // namespace lectern

// The interface description engine: one per described window. It reads the
// window's description file, builds every object in it, keeps a registry of
// what it built, finds controls by name, and dispatches actions to its verbs
// or hands them to the application.
#pragma once

#include "engine/skContext.h"
#include "engine/skControl.h"
#include "engine/skGlobal.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lectern {

class TAlignHost;
class TPakIniFile;
class TSkFavorites;
class TSkForm;
class TSkPopMenu;
class TSkSplash;

class TSkStract final : public QObject {
public:
    using TAppCallback = std::function<void(const RHelpAction&)>;

    TSkStract(TSkForm& window, std::string fileName, const TEngineContext& context);
    ~TSkStract() override;
    TSkStract(const TSkStract&) = delete;
    TSkStract& operator=(const TSkStract&) = delete;

    TSkForm& Window() const { return window_; }
    const std::string& FileName() const { return fileName_; }
    const TEngineContext& Context() const { return context_; }
    const TPakIniFile& Document() const;

    // Reads the description file and builds the window.
    void LoadStruct();
    // The object of one section, built inside parent; yields it when it can
    // hold children.
    TSkControl* MakeObject(TAlignHost* parent, const std::string& name, std::string_view type);
    // Applies a section's keys to a control (or to the window).
    void SetProperty(TSkControl& control, const std::string& name);

    // Lookups; a missing name is reported with ShowError and yields nullptr.
    TSkControl* GetControl(std::string_view name);
    TSkControl* GetComponent(std::string_view name, std::string_view typeWord);
    template <class Control>
    Control* Get(std::string_view name)
    {
        return dynamic_cast<Control*>(GetComponent(name, Control::kTypeWord));
    }
    TSkPopMenu* GetPopMenu(std::string_view name);
    // Controls of one type word, in creation order.
    const std::vector<TSkControl*>& Registry(std::string_view typeWord) const;
    const std::vector<TSkControl*>& AllControls() const { return all_; }
    TSkControl* FindComboByVerb(std::string_view verb) const;
    TSkControl* FindSpeedButtonByAction(std::string_view verb, std::string_view rest) const;

    // A description author's error: a box whose first line is the file name.
    void ShowError(std::string_view text) const;
    bool ErrorReporting() const { return errorReporting_; }
    void SetErrorReporting(bool on) { errorReporting_ = on; }

    void DoAction(const RHelpAction& record);
    void RunAction(std::string_view action);
    void ControlClick(TSkControl& control);
    void ControlKey(TSkControl& control, int key);
    void SetAppCallback(TAppCallback callback) { callback_ = std::move(callback); }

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
    TSkSplash* Splash() const { return splash_.get(); }

    // The registry values under the window's registry path.
    void WriteReg(std::string_view valueName, std::string_view text) const;
    std::string ReadReg(std::string_view valueName) const;
    bool RegValueExists(std::string_view valueName) const;
    void DeleteReg(std::string_view valueName) const;
    void SavePos() const;
    void LoadPos();

    void ActivateStruct();
    void WindowResized(int width, int height);
    // Before the window docks its controls anew after the user resized it.
    void KeepBoundaries();
    // Shows the speed buttons of the maximised or of the normal state.
    void ApplyMaximiseButtons();

    TSkFavorites& Favorites() { return *favorites_; }

    // Dialogs opened by "form_show" and the message window are freed without
    // saving position or favourites.
    void SetSavesOnFree(bool saves) { savesOnFree_ = saves; }

private:
    struct TWorkEntry {
        std::string name;
        std::string master;  // lower-cased
        bool built = false;
    };

    void BuildChildren(TSkControl& container, std::vector<TWorkEntry>& work,
                       const std::unordered_multimap<std::string, std::size_t>& byMaster);
    void BuildEntry(TAlignHost* parent, TWorkEntry& entry, std::vector<TWorkEntry>& work,
                    const std::unordered_multimap<std::string, std::size_t>& byMaster);
    void RegisterHotKeys(const std::string& name);
    void ApplyKeys(TSkControl& control, const std::string& name,
                   const std::vector<std::string>& keys, bool common);
    std::string TypeOf(const std::string& name) const;

    TSkForm& window_;
    std::string fileName_;
    const TEngineContext& context_;
    std::unique_ptr<TPakIniFile> document_;
    std::string windowName_;
    std::unordered_map<std::string, std::vector<TSkControl*>> registries_;
    std::vector<TSkControl*> all_;
    std::vector<TSkPopMenu*> menus_;
    bool errorReporting_ = true;
    TAppCallback callback_;
    bool keepPosition_ = false;
    std::string registryPath_;
    bool actionOnResize_ = false;
    std::string helpContext_;
    bool closeSplashAuto_ = true;
    std::unique_ptr<TSkSplash> splash_;
    std::unique_ptr<TSkFavorites> favorites_;
    int loadedPage_ = 0;
    bool resizeConnected_ = false;
    bool savesOnFree_ = true;
    bool destroying_ = false;
};

// Switches error reporting off for the lookups made while it lives.
class TQuietLookups {
public:
    explicit TQuietLookups(TSkStract& engine) : engine_(engine), was_(engine.ErrorReporting())
    {
        engine_.SetErrorReporting(false);
    }
    ~TQuietLookups() { engine_.SetErrorReporting(was_); }
    TQuietLookups(const TQuietLookups&) = delete;
    TQuietLookups& operator=(const TQuietLookups&) = delete;

private:
    TSkStract& engine_;
    bool was_;
};

}  // namespace lectern

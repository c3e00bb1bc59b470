// The skins of a described window. A skin file is a Qt style sheet read
// through the archive; each file is registered once per window, and the window
// or a control that names a file not registered before draws with its sheet.
// The theme object of a widget is its "theme" property, which sheets select
// with [theme="name"].
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace lectern {

// Real skins are a few kilobytes; a sheet of megabytes costs the toolkit
// seconds and hundreds of megabytes at every restyle.
inline constexpr std::size_t kMaxSkinBytes = 256 * 1024;

struct SkinEntry {
    std::string name;  // the file name without its folder
    // Empty when the file is missing, binary, too large or no style sheet.
    std::optional<QString> styleSheet;
};

class Skin {
public:
    // Registers the skin file of that path; false when the path is empty or
    // a skin of the same file name (letter case ignored) is registered.
    bool RegisterSkin(std::string_view path);
    // The entry whose name is the file name part of the argument.
    const SkinEntry* FindSkin(std::string_view nameOrPath) const;
    std::size_t Count() const { return entries_.size(); }

private:
    std::vector<SkinEntry> entries_;
};

// The style sheet of a skin file, read through the archive; none when the file
// does not exist, is binary (a skin of another theme engine), is larger than
// kMaxSkinBytes or is not a well-formed sheet. References to pictures are
// dropped: a skin reads nothing but its own text.
std::optional<QString> LoadSkinFile(std::string_view file);
// Rules of "selectors { declarations }" with comments and strings closed,
// braces balanced and no rule without selectors.
bool IsStyleSheet(QStringView text);

// The widget's theme object; its sheet rules are matched again.
void SetThemeName(QWidget& widget, const QString& theme);
// The form's skin value, skin file "*" theme object: a file registered now
// becomes the window's sheet (a file that cannot be loaded keeps the look the
// window has); a theme object is set on the window.
void ApplyWindowSkin(QWidget& window, std::string_view value, Skin& skins);
// A control's skin value, theme object "*" skin file: a theme object is set;
// a skin file registered now becomes the control's own sheet.
void ApplyControlSkin(QWidget& control, std::string_view value, Skin& skins);

}  // namespace lectern

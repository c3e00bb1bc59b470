/*
 * Loads style sheets through the archive and puts them, with a theme name, on windows and
 * controls. ApplyWindowSkin and ApplyControlSkin split a "*"-separated value, RegisterSkin stores
 * what LoadSkinFile made of the file, and FindSkin hands back the entry whose sheet, if it has
 * one, goes on the widget. The text passes a binary test, decoding and a syntax check before its
 * picture references are cut out. A file registered through one Apply function counts as
 * registered for the other when both are given the same Skin.
 */
#include "engine/Skin.h"

#include "engine/EngineUtilities.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace lectern {
namespace {

// Text files hold no control characters but tabs, line and page breaks.
bool LooksBinary(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        // Where char is signed, 0xE9 reads as -23 and would fall below 0x20; the cast keeps bytes
        // from 0x80 up from counting as control characters.
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
    });
}

QString DecodeSheet(std::string_view bytes)
{
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (bytes.starts_with(kBom))
        bytes.remove_prefix(kBom.size());
    if (LooksLikeUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return ToQString(bytes);
}

// The end of the comment or string that starts at from; -1 when it is open.
qsizetype SkipComment(QStringView text, qsizetype from)
{
    const qsizetype end = text.indexOf(u"*/", from + 2);
    return end < 0 ? -1 : end + 1;
}

qsizetype SkipString(QStringView text, qsizetype from)
{
    const QChar quote = text[from];
    for (qsizetype i = from + 1; i < text.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote or line break does not
        // end the string.
        if (text[i] == u'\\')
            ++i;
        else if (text[i] == quote)
            return i;
        else if (text[i] == u'\n')
            return -1;
    }
    return -1;
}

}  // namespace

bool Skin::RegisterSkin(std::string_view path)
{
    if (path.empty())
        return false;
    const std::string name = FileNameOf(path);
    if (FindSkin(name) != nullptr)
        return false;
    // Stored even when loading gave no sheet: a bad file is read once, and later calls with its
    // name return false.
    entries_.push_back({name, LoadSkinFile(path)});
    return true;
}

// The pointer leads into entries_, so a later RegisterSkin that adds an entry can invalidate it.
const SkinEntry* Skin::FindSkin(std::string_view nameOrPath) const
{
    const std::string name = FileNameOf(nameOrPath);
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const SkinEntry& entry) { return SameText(entry.name, name); });
    return found == entries_.end() ? nullptr : &*found;
}

std::optional<QString> LoadSkinFile(std::string_view file)
{
    if (!PackFileExists(file))
        return std::nullopt;
    const ResourceFile pack(file);
    if (pack.Empty() || pack.Size() > kMaxSkinBytes || LooksBinary(pack.Bytes()))
        return std::nullopt;
    QString sheet = DecodeSheet(pack.Bytes());
    if (!IsStyleSheet(sheet))
        return std::nullopt;
    static const QRegularExpression kPicture(QStringLiteral("url\\s*\\([^)]*\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only the reference is replaced, so "image: url(a.png)" becomes "image: none" and the
    // declaration stays complete.
    sheet.replace(kPicture, QStringLiteral("none"));
    return sheet;
}

bool IsStyleSheet(QStringView text)
{
    // One entry per open brace: whether it opened an "@" block, whose content
    // is rules again; any other brace opens declarations.
    std::vector<bool> blocks;
    bool selector = false;  // text of a rule's selectors seen since the last rule
    bool atRule = false;    // that text begins with "@"
    bool rules = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Braces, semicolons and text count as rule syntax only here; inside declarations they are
        // passed over up to the closing brace. In "@media x { QLabel { color: red } }" the first
        // brace pushes true, so QLabel is read as a selector; the second pushes false, so "color:
        // red" is skipped.
        const bool ruleLevel = blocks.empty() || blocks.back();
        if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            i = SkipComment(text, i);
            if (i < 0)
                return false;
        } else if (c == u'"' || c == u'\'') {
            i = SkipString(text, i);
            if (i < 0)
                return false;
            selector = selector || ruleLevel;
        } else if (c == u'{') {
            if (!ruleLevel || !selector || (atRule && !blocks.empty()))
                return false;
            blocks.push_back(atRule);
            selector = atRule = false;
        } else if (c == u'}') {
            if (blocks.empty() || (ruleLevel && selector))
                return false;
            blocks.pop_back();
            selector = atRule = false;
            rules = true;
        } else if (c == u';' && ruleLevel && atRule) {
            // A statement without a block, such as "@import x;", ends here and does not count as a
            // rule.
            selector = atRule = false;
        } else if (ruleLevel && !c.isSpace()) {
            if (!selector)
                atRule = c == u'@';
            selector = true;
        }
    }
    return blocks.empty() && !selector && rules;
}

void SetThemeName(QWidget& widget, const QString& theme)
{
    widget.setProperty("theme", theme);
    // Property selectors are matched when a widget is polished.
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
    widget.update();
}

void ApplyWindowSkin(QWidget& window, std::string_view value, Skin& skins)
{
    const std::string file = NthField(value, 1);
    if (!file.empty() && skins.RegisterSkin(ProgramFilePath(file))) {
        // FindSkin cannot return null here as long as ProgramFilePath keeps the file name, since
        // RegisterSkin has just added that name.
        if (const auto& sheet = skins.FindSkin(file)->styleSheet)
            window.setStyleSheet(*sheet);
    }
    if (const std::string theme = NthField(value, 2); !theme.empty())
        SetThemeName(window, ToQString(theme));
}

void ApplyControlSkin(QWidget& control, std::string_view value, Skin& skins)
{
    if (const std::string theme = NthField(value, 1); !theme.empty())
        SetThemeName(control, ToQString(theme));
    const std::string file = NthField(value, 2);
    // An empty file field needs no test of its own, because RegisterSkin refuses an empty path.
    if (skins.RegisterSkin(file)) {
        if (const auto& sheet = skins.FindSkin(file)->styleSheet)
            control.setStyleSheet(*sheet);
    }
}

}  // namespace lectern

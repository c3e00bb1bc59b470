/*
 * Scans HTML text by hand for the names in its tags and styles and checks that they lead
 * somewhere. FindPageReferences walks the tags and yields each name with its offset; CheckPageText
 * turns the offset into a line and gives the name to CheckReference, which treats it as an action,
 * a style sheet or a file. Local pages are queued in the run instead of being opened on the spot,
 * so pages that link to each other cause no recursion here. A style sheet is looked through once
 * in a run, however many pages use it.
 */
#include "app/PageCheck.h"

#include "app/ActionCheck.h"
#include "app/CheckRun.h"
#include "controls/html/HtmlLinks.h"
#include "controls/html/HtmlResources.h"
#include "resources/Paths.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"
#include "resources/ValueForms.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace lectern {
namespace {

using Kind = PageReference::Kind;

// The white space of HTML. Unlike std::isspace it leaves out the vertical tab and does not depend
// on the locale.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Works byte by byte, so the result is as long as the text and an offset found in it fits the
// original; the searches for "url(" and for closing tags count on that. The unsigned char keeps
// bytes above 127 from reaching std::tolower as negative numbers, which is undefined.
std::string Lower(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string DecodeAmpersands(std::string value)
{
    // The "&" stays and the search goes on behind it, so one level is decoded and no more:
    // "&amp;amp;" becomes "&amp;", not "&".
    for (std::size_t at = value.find("&amp;"); at != std::string::npos; at = value.find("&amp;", at + 1))
        value.erase(at + 1, 4);
    return value;
}

// The url(...) values of a style text, from offset base on.
void FindStyleUrls(std::string_view css, std::size_t base, std::vector<PageReference>& out)
{
    // Only the search uses the lowered copy; the value is cut from the original, so file names
    // keep their letter case.
    const std::string lowered = Lower(css);
    for (std::size_t at = lowered.find("url("); at != std::string::npos; at = lowered.find("url(", at + 4)) {
        std::size_t start = at + 4;
        const std::size_t end = css.find(')', start);
        // Without a ")" behind this one there is none behind a later "url(" either, so the search
        // can stop.
        if (end == std::string_view::npos)
            return;
        std::string value = Trim(css.substr(start, end - start));
        // Quotes are taken off only as a matching pair. The length test keeps a value that is a
        // single quote from counting as both ends of a pair.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        out.push_back({Kind::Picture, value, base + at});
    }
}

struct Attribute {
    std::string name;  // lower case
    std::string value;
    // Where the value starts, which is the quote itself for a quoted one; the end of the name when
    // there is no "=".
    std::size_t offset;
};

// Reads the attributes of a tag from pos (behind its name) to its ">";
// yields the position behind it.
std::size_t ReadAttributes(std::string_view html, std::size_t pos, std::vector<Attribute>& attributes)
{
    while (pos < html.size()) {
        // A "/" counts as a gap between attributes, so the one in "<br />" does not become an
        // attribute.
        while (pos < html.size() && (IsSpace(html[pos]) || html[pos] == '/'))
            ++pos;
        if (pos >= html.size() || html[pos] == '>')
            return pos + 1;
        const std::size_t nameStart = pos;
        while (pos < html.size() && !IsSpace(html[pos]) && html[pos] != '=' && html[pos] != '>' && html[pos] != '/')
            ++pos;
        // A stray "=" gives an empty name here, but the branch below still steps over the sign, so
        // each round of the loop moves forward.
        Attribute attribute{Lower(html.substr(nameStart, pos - nameStart)), {}, pos};
        while (pos < html.size() && IsSpace(html[pos]))
            ++pos;
        if (pos < html.size() && html[pos] == '=') {
            ++pos;
            while (pos < html.size() && IsSpace(html[pos]))
                ++pos;
            attribute.offset = pos;
            if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
                const char quote = html[pos];
                // Only the same quote character ends the value, so blanks, ">" and the other kind
                // of quote may stand in it.
                const std::size_t end = html.find(quote, pos + 1);
                const std::size_t stop = end == std::string_view::npos ? html.size() : end;
                attribute.value = std::string(html.substr(pos + 1, stop - pos - 1));
                pos = stop + 1;
            } else {
                const std::size_t start = pos;
                // Unlike in a name, a "/" does not end an unquoted value: src=pics/a.gif is read
                // whole.
                while (pos < html.size() && !IsSpace(html[pos]) && html[pos] != '>')
                    ++pos;
                attribute.value = std::string(html.substr(start, pos - start));
            }
        }
        attributes.push_back(std::move(attribute));
    }
    return pos;
}

// The attributes of each tag that name files, and what they name.
struct TagReference {
    std::string_view tag;  // empty: any tag
    std::string_view attribute;
    Kind kind;
};
// Frames and embed count as links, so that a page shown in a frame is followed like one that is
// clicked. The link tag is missing here because its href means something only together with its
// rel.
constexpr TagReference kTagReferences[] = {
    {"a", "href", Kind::Link},     {"area", "href", Kind::Link},     {"frame", "src", Kind::Link},
    {"iframe", "src", Kind::Link}, {"embed", "src", Kind::Link},     {"img", "src", Kind::Picture},
    {"input", "src", Kind::Picture}, {"", "background", Kind::Picture},
};

void TagReferences(std::string_view tag, const std::vector<Attribute>& attributes, std::vector<PageReference>& out)
{
    for (const Attribute& attribute : attributes) {
        for (const TagReference& entry : kTagReferences) {
            // Both sides are compared as they stand, which works because tag and attribute names
            // have been lowered and the table is in lower case.
            if ((entry.tag.empty() || entry.tag == tag) && entry.attribute == attribute.name)
                out.push_back({entry.kind, DecodeAmpersands(Trim(attribute.value)), attribute.offset});
        }
        if (attribute.name == "style")
            FindStyleUrls(attribute.value, attribute.offset, out);
    }
    if (tag != "link")
        return;
    // The two may stand in either order, so they are looked up after the loop over the attributes.
    const auto rel = std::find_if(attributes.begin(), attributes.end(), [](const Attribute& a) { return a.name == "rel"; });
    const auto href = std::find_if(attributes.begin(), attributes.end(), [](const Attribute& a) { return a.name == "href"; });
    // "stylesheet" may be one of several words, so rel="alternate stylesheet" counts too.
    if (rel != attributes.end() && href != attributes.end() && Lower(rel->value).find("stylesheet") != std::string::npos)
        out.push_back({Kind::StyleSheet, DecodeAmpersands(Trim(href->value)), href->offset});
}

// A name with a scheme of its own (http:, mailto:, javascript:, ...) is the
// desktop's, not the course's.
bool HasScheme(std::string_view value)
{
    // Needs at least two characters before the colon, all letters. So "mailto:x" has a scheme,
    // while the drive in "C:/a.htm" and the slash in "pics/a:b.gif" make those names of files.
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;
    return std::all_of(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Adds the line breaks before the offset to the first line: offset 5 in "ab\ncd\n" with a first
// line of 10 gives 11. An offset past the end is taken as the end.
int LineAt(std::string_view text, std::size_t offset, int firstLine)
{
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    return firstLine + static_cast<int>(std::count(text.begin(), end, '\n'));
}

bool IsPage(std::string_view file)
{
    const std::string extension = ExtensionOf(file);
    return extension == ".htm" || extension == ".html";
}

void CheckStyleSheet(CheckRun& run, const StyleSheetFile& sheet)
{
    // The prefix keeps sheets apart from other things marked in the same run, and lower case makes
    // two spellings of a name one sheet.
    if (!run.Once("sheet:" + LowerCase(sheet.name)))
        return;
    const std::string css = DecodePageText(sheet.bytes);
    std::vector<PageReference> urls;
    FindStyleUrls(css, 0, urls);
    for (const PageReference& url : urls) {
        if (url.value.empty() || HasScheme(url.value))
            continue;
        // Names in a sheet resolve against the folder of the sheet, not of the page that links to
        // it.
        if (!PackFileExists(ResolveReference(url.value, FolderOf(sheet.name))))
            run.Report().Add({CourseName(sheet.name), LineAt(css, url.offset, 1)}, "Не найден файл "_cp + Utf8ToCp1251(url.value));
    }
}

void CheckReference(CheckRun& run, const PageReference& reference, std::string_view folder,
                    std::string_view description, const SourcePlace& place)
{
    const std::string& value = reference.value;
    const std::string written = Utf8ToCp1251(value);
    // Comes before the tests below, as an action may hold a ":" or "<" that would make them drop
    // it. Without its "$" the rest is checked as an action of the window.
    if (reference.kind == Kind::Link && value.starts_with('$')) {
        CheckAction(run, written.substr(1), description, place);
        return;
    }
    // Nothing to look up on its own: no name, a place on the same page, a scheme, or a text with
    // "<" or "%s" in it, which is not a finished file name.
    if (value.empty() || value.starts_with('#') || HasScheme(value) || value.find('<') != std::string::npos
        || value.find("%s") != std::string::npos)
        return;
    if (reference.kind == Kind::StyleSheet) {
        if (const auto sheet = ReadStyleSheet(ResolveReference(value, folder)))
            CheckStyleSheet(run, *sheet);
        else
            run.Report().Add(place, "Не найден файл "_cp + written);
        return;
    }
    // The anchor is no part of the file name: "unit.htm#part2" is looked up as "unit.htm".
    const std::string file = SplitAnchor(written).first;
    const std::string full = IsAbsolutePath(file) ? file : ResolvePath(file, folder);
    // Only links to .htm or .html files are followed; a picture, or a link to some other kind of
    // file, just has to exist.
    const bool page = reference.kind == Kind::Link && IsPage(file);
    if (!PackFileExists(full))
        run.Report().Add(place, (page ? "Не найден файл (HtmlView): "_cp : "Не найден файл "_cp) + file);
    else if (page)
        run.AddPage(full, description, place);
}

}  // namespace

std::vector<PageReference> FindPageReferences(std::string_view html)
{
    std::vector<PageReference> references;
    std::size_t pos = 0;
    while ((pos = html.find('<', pos)) != std::string_view::npos) {
        if (html.substr(pos, 4) == "<!--") {
            const std::size_t end = html.find("-->", pos + 4);
            // An unclosed comment hides the rest of the text, so the scan ends there.
            pos = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        std::size_t end = pos + 1;
        while (end < html.size() && std::isalnum(static_cast<unsigned char>(html[end])) != 0)
            ++end;
        // No letter or digit follows the "<", as in "</p>" or "a < b". Only the "<" is stepped
        // over, and this is how end tags are passed.
        if (end == pos + 1) {
            ++pos;
            continue;
        }
        const std::string tag = Lower(html.substr(pos + 1, end - pos - 1));
        std::vector<Attribute> attributes;
        pos = ReadAttributes(html, end, attributes);
        TagReferences(tag, attributes, references);
        // What stands in these two elements is not markup, so a "<" in a script must not be read
        // as a tag. The scan jumps to the closing tag, or to the end of the text without one,
        // after the styles have been searched for url().
        if (tag == "style" || tag == "script") {
            const std::string lowered = Lower(html.substr(pos));
            const std::size_t close = lowered.find("</" + tag);
            const std::size_t length = close == std::string::npos ? html.size() - pos : close;
            if (tag == "style")
                FindStyleUrls(html.substr(pos, length), pos, references);
            pos += length;
        }
    }
    return references;
}

void CheckPageText(CheckRun& run, std::string_view html, std::string_view folder, std::string_view description,
                   const SourcePlace& start)
{
    const int firstLine = std::max(start.line, 1);
    for (const PageReference& reference : FindPageReferences(html))
        CheckReference(run, reference, folder, description, {start.file, LineAt(html, reference.offset, firstLine)});
}

void CheckPage(CheckRun& run, const PendingPage& page)
{
    ++run.Report().pages;
    // Opened without asking whether it is there; CheckReference queues a page only after it has
    // found the file.
    const ResourceFile file(page.file);
    CheckPageText(run, DecodePageText(file.Bytes()), FolderOf(page.file), page.description,
                  {CourseName(page.file), 1});
}

}  // namespace lectern

/*
 * Rewrites a page so that end tags, table rows and table sections which HTML lets an author leave
 * out are written explicitly, and so that its layout cost stays within a budget. PageFilter does
 * this in one pass: Run hands each piece of the text to a handler, and Push and PopThrough keep
 * the stack of open elements, the output and the cost in step. FilterHtml runs it once without a
 * budget to measure the page, and if that is too costly a second time with fewer levels of real
 * tables and a cut-off. Style texts are bounded last, when the shape of the whole page is known.
 */
#include "controls/html/HtmlFilter.h"

#include "controls/html/HtmlAttribute.h"
#include "controls/html/HtmlFilterCost.h"
#include "controls/html/HtmlMarkupText.h"

#include <algorithm>
#include <limits>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lectern {
namespace {

// Elements that the parser keeps open above the document's own: html, body.
constexpr int kImplicitDepth = 2;

using Names = std::span<const std::string_view>;

bool In(Names names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements without content or end tag: they are written but never put on the stack.
constexpr std::string_view kVoid[] = {
    "area",  "base",   "basefont", "bgsound", "br",    "col",    "embed", "frame", "hr",     "img",
    "input", "keygen", "link",     "meta",    "param", "source", "track", "wbr",   "isindex"};
// A start tag of one of these first closes an open paragraph, unless an element of kButtonScope
// stands between.
constexpr std::string_view kClosesParagraph[] = {
    "address", "article", "aside",    "blockquote", "center", "details", "dialog",  "dir",
    "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "form",    "h1",
    "h2",      "h3",      "h4",       "h5",         "h6",     "header",  "hgroup",  "hr",
    "main",    "menu",    "nav",      "ol",         "p",      "pre",     "listing", "section",
    "summary", "ul",      "xmp",      "plaintext",  "li",     "dd",      "dt"};
constexpr std::string_view kListItems[] = {"li"};
constexpr std::string_view kLists[] = {"ol", "ul", "menu", "dir"};
constexpr int kMaxListItems = 1000;
constexpr std::string_view kDefinitionItems[] = {"dd", "dt"};
constexpr std::string_view kHeadings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
// Elements after which the parser stops looking for an open list item.
constexpr std::string_view kSpecial[] = {
    "applet",  "area",   "article",  "aside",    "base",    "basefont", "bgsound",    "blockquote",
    "body",    "br",     "button",   "caption",  "center",  "col",      "colgroup",   "dd",
    "details", "dir",    "dl",       "dt",       "embed",   "fieldset", "figcaption", "figure",
    "footer",  "form",   "frame",    "frameset", "h1",      "h2",       "h3",         "h4",
    "h5",      "h6",     "head",     "header",   "hgroup",  "hr",       "html",       "iframe",
    "img",     "input",  "li",       "link",     "listing", "main",     "marquee",    "menu",
    "meta",    "nav",    "noembed",  "noframes", "object",  "ol",       "param",      "plaintext",
    "pre",     "script", "section",  "select",   "source",  "style",    "summary",    "table",
    "tbody",   "td",     "textarea", "tfoot",    "th",      "thead",    "title",      "tr",
    "track",   "ul",     "wbr",      "xmp"};
// A search for an open element gives up at one of these, so a tag inside a table cell cannot close
// an element outside it.
constexpr std::string_view kScope[] = {"html",    "table",   "td",     "th",
                                       "caption", "marquee", "object", "applet"};
constexpr std::string_view kButtonScope[] = {"html",    "table",  "td",     "th",    "caption",
                                             "marquee", "object", "applet", "button"};
constexpr std::string_view kTableScope[] = {"html", "table"};
// The parts that go through TablePart and onto the stack; col goes through TablePart too but is
// void, so it is not listed.
constexpr std::string_view kTableParts[] = {"td",    "th",    "tr",      "tbody",   "thead",
                                            "tfoot", "table", "caption", "colgroup"};
constexpr std::string_view kSections[] = {"tbody", "thead", "tfoot"};
// In a flattened table these leave no tag at all, while the table itself, its captions and its
// cells become blocks.
constexpr std::string_view kRowsAndSections[] = {"tbody", "thead", "tfoot", "tr", "colgroup"};
// Where white space has no place in the layout.
constexpr std::string_view kTableContext[] = {"table", "tbody", "thead", "tfoot", "tr", "colgroup"};
// Their content is not read as markup: CopyRawText takes it whole, up to the matching end tag.
constexpr std::string_view kRawText[] = {"style", "xmp", "iframe", "noembed", "noframes"};
constexpr std::string_view kEscapableRawText[] = {"title", "textarea"};

// One element that has been opened and not yet closed. The name stays that of the page even when a
// div or nothing was written, because the searches for implied and explicit end tags go by it.
struct OpenElement {
    std::string name;
    bool flattened = false;  // written as a block: part of a flattened table, or a list item
    bool hidden = false;     // a flattened row or section: no element at all
    bool level = false;      // an element level inside a table, for the cost
    int items = 0;           // list items or table rows in it so far
    int spannedRows = 0;     // of a table: the last row a rowspan reaches
    bool continued = false;  // a table that continues a long one
    int children = 0;        // elements written in it so far
    std::vector<HtmlAttribute> attributes;  // kept for lists and tables, which may be split
};

// One pass over one page. The text and the limits are only referred to, so both must outlive the
// filter, and Run can be called once, since it moves the result out. Cost, DeepestTable, Shape and
// StyleTexts are meant to be read after it.
class PageFilter {
public:
    // nesting: the tables that stay; budget: where the page is cut off.
    PageFilter(std::string_view text, const HtmlFilterLimits& limits, int nesting, double budget)
        : text_(text), limits_(limits), nesting_(nesting), budget_(budget),
          cost_(limits.maxTableNesting)
    {
        // Leaves an eighth to spare for the tags and escapes that are added: 8000 bytes of text
        // reserve 9000.
        out_.reserve(text.size() + text.size() / 8);
    }

    const HtmlFilterCost& Cost() const { return cost_; }
    int DeepestTable() const { return deepestTable_; }
    bool Cut() const { return cut_; }
    // The elements written, for the style sheets' budget.
    HtmlPageShape& Shape() { return shape_; }
    // Where the text of each style element stands in the result.
    const std::vector<std::pair<std::size_t, std::size_t>>& StyleTexts() const { return styleTexts_; }

    std::string Run()
    {
        // Each handler either moves pos_ forward or sets cut_, which is what ends the loop. A
        // reference that cannot be paid for leaves pos_ where it is, but Charge has then set cut_.
        // Elements still open at the end get no end tag here; an HTML parser closes them itself.
        while (pos_ < text_.size() && !cut_) {
            const char c = text_[pos_];
            if (c == '<')
                Markup();
            else if (c == '&' && Charge(1))  // a reference may well stand for a space
                pos_ += CopyReference(text_, pos_, out_);
            else if (c != '&')
                Text();
        }
        return std::move(out_);
    }

private:
    // Gives a zero byte beyond the end, so callers can look ahead without checking the length.
    char At(std::size_t p) const { return p < text_.size() ? text_[p] : '\0'; }

    void Text()
    {
        const std::size_t end = text_.find_first_of("<&", pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        const std::string_view text = text_.substr(pos_, stop - pos_);
        pos_ = stop;
        const bool blank = std::all_of(text.begin(), text.end(), IsSpace);
        // Directly inside a table, section or row, white space is left out and not charged. Other
        // text there is kept.
        if (blank && !stack_.empty() && In(kTableContext, stack_.back().name))
            return;
        out_.append(Affordable(text));
    }

    // As much of a text as the budget still pays for; charged.
    std::string_view Affordable(std::string_view text)
    {
        // Converts the rest of the budget into units at the current cost of one unit. In the first
        // pass the budget is infinite and so is this. It may be negative when the page is already
        // over, which the max below turns into 0.
        const double left = (budget_ - cost_.Cost(nesting_)) / cost_.UnitCost(nesting_);
        std::size_t end = 0;
        const double units = TextUnits(text, std::max(0.0, left), &end);
        Charge(units);
        if (end < text.size())
            cut_ = true;
        return text.substr(0, end);
    }

    // Counts the cost of what is about to be written; false once the page is
    // over its budget (nothing more is written then).
    bool Charge(double units)
    {
        // The units are added before the comparison, so a refused charge still counts, and every
        // later one is refused as well.
        cost_.Add(units);
        if (cost_.Cost(nesting_) > budget_)
            cut_ = true;
        return !cut_;
    }

    // Tells apart what a '<' begins, looking at no more than the next few characters.
    void Markup()
    {
        const char next = At(pos_ + 1);
        if (IsAsciiLetter(next)) {
            StartTag();
        } else if (next == '/' && IsAsciiLetter(At(pos_ + 2))) {
            EndTag();
        } else if (next == '!' && text_.substr(pos_, 4) == "<!--") {
            Comment();
        } else if (next == '!' || next == '?' || next == '/') {
            // Doctypes, processing instructions and malformed end tags are dropped up to the next
            // '>'. The search starts at the third character, so "</>" is skipped as a whole.
            SkipPast(">", pos_ + 2);
        } else {
            // A '<' that begins no tag is text: "a < b" comes out as "a &lt; b".
            out_ += "&lt;";
            ++pos_;
        }
    }

    // When the end is missing, the rest of the page is skipped.
    void SkipPast(std::string_view end, std::size_t from)
    {
        const std::size_t found = text_.find(end, from);
        pos_ = found == std::string_view::npos ? text_.size() : found + end.size();
    }

    void Comment()
    {
        // HTML counts "<!-->" and "<!--->" as complete comments. The general search starts after
        // the fourth character, would miss their ends and swallow the page up to the next "-->".
        if (text_.substr(pos_, 5) == "<!-->") {
            pos_ += 5;
        } else if (text_.substr(pos_, 6) == "<!--->") {
            pos_ += 6;
        } else {
            SkipPast("-->", pos_ + 4);
        }
    }

    // A slash ends the name too, so "<br/>" gives "br".
    std::size_t NameEnd(std::size_t p) const
    {
        while (p < text_.size() && !IsSpace(text_[p]) && text_[p] != '/' && text_[p] != '>')
            ++p;
        return p;
    }

    void StartTag()
    {
        std::size_t p = pos_ + 1;
        const std::size_t nameEnd = NameEnd(p);
        const std::string name = TagName(text_.substr(p, nameEnd - p));
        p = nameEnd;
        std::vector<HtmlAttribute> attributes;
        // When the attributes cannot be read to the end of the tag, the tag and the rest of the
        // page are dropped.
        if (!ReadAttributes(text_, p, attributes)) {
            pos_ = text_.size();
            return;
        }
        // The position must stand behind the tag before Start runs, because the raw text elements
        // read their content from pos_.
        pos_ = p;
        Start(name, SanitizedAttributes(std::move(attributes)));
    }

    void EndTag()
    {
        std::size_t p = pos_ + 2;
        const std::size_t nameEnd = NameEnd(p);
        const std::string name = TagName(text_.substr(p, nameEnd - p));
        std::vector<HtmlAttribute> ignored;
        p = nameEnd;
        // Attributes of an end tag mean nothing; they are read only to find where the tag ends.
        if (!ReadAttributes(text_, p, ignored)) {
            pos_ = text_.size();
            return;
        }
        pos_ = p;
        End(name);
    }

    // Handles a start tag in a fixed order: scripts and the page's own frame first, then the rules
    // inside a select, then whatever the tag closes by implication, and only then the element
    // itself. CloseImplied must come before Push, or the new element would end up inside the one
    // it ends.
    void Start(const std::string& name, const std::vector<HtmlAttribute>& attributes)
    {
        if (name == "script") {
            SkipRawText(name);
            return;
        }
        // Written without being put on the stack; kImplicitDepth accounts for their depth.
        if (name == "html" || name == "head" || name == "body") {
            WriteTag(name, attributes);
            return;
        }
        if (InSelect()) {
            // Inside a select only option and optgroup are let through. Those listed here end the
            // select and are then handled as usual, except a second select tag, which acts merely
            // as the end of the first. Other tags are ignored.
            const bool closesSelect = name == "select" || name == "input" || name == "keygen"
                || name == "textarea" || In(kTableParts, name);
            if (!closesSelect && name != "option" && name != "optgroup")
                return;
            if (closesSelect) {
                PopThrough(FindInScope("select", kScope));
                if (name == "select")
                    return;
            }
        }
        CloseImplied(name);
        // Forms do not nest. The inner one is recorded by Drop so that its end tag does not close
        // the outer form.
        if (name == "form" && FindInScope("form", kScope) >= 0) {
            Drop(name);
            return;
        }
        if (In(kTableParts, name) || name == "col") {
            TablePart(name, attributes);
            return;
        }
        if (In(kVoid, name)) {
            if (Charge(kTagCost))
                WriteTag(name, attributes);
            return;
        }
        const bool asBlock = name == "li" && SplitLongList();
        if (!Push(name, attributes, asBlock))
            return;
        if (In(kRawText, name))
            CopyRawText(name, false);
        else if (In(kEscapableRawText, name))
            CopyRawText(name, true);
        else if (name == "plaintext")
            CopyRest();
    }

    // Closes the elements that a new tag ends without saying so, such as the previous list item or
    // an open paragraph.
    void CloseImplied(const std::string& name)
    {
        if (name == "li") {
            CloseListItem(kListItems);
        } else if (name == "dd" || name == "dt") {
            CloseListItem(kDefinitionItems);
        }
        if (In(kClosesParagraph, name))
            PopThrough(FindInScope("p", kButtonScope));
        // Only a heading that is the innermost open element is closed; one further up stays open.
        if (In(kHeadings, name) && !stack_.empty() && In(kHeadings, stack_.back().name))
            PopThrough(static_cast<int>(stack_.size()) - 1);
        if (name == "a" || name == "nobr" || name == "button")
            PopThrough(FindInScope(name, kScope));
        if (name == "option" || name == "optgroup") {
            if (!stack_.empty() && stack_.back().name == "option")
                PopThrough(static_cast<int>(stack_.size()) - 1);
        }
        // Comes after the option has been closed, since only then can the optgroup be on top. With
        // an optgroup and an option open, a new optgroup closes both.
        if (name == "optgroup" && !stack_.empty() && stack_.back().name == "optgroup")
            PopThrough(static_cast<int>(stack_.size()) - 1);
    }

    // The engine numbers a list item by counting the items before it, so a
    // list of very many items costs their square: a long list is split into
    // lists of at most kMaxListItems. True when the item must be a block
    // instead (its parent is no list that could be split).
    bool SplitLongList()
    {
        if (stack_.empty())
            return false;
        OpenElement& list = stack_.back();
        // Up to the 1000th item nothing happens. At the 1001st the list is closed and one of the
        // same kind opened, in which that item is the first.
        if (++list.items <= kMaxListItems)
            return false;
        if (!In(kLists, list.name))
            return true;
        // Copies, because PopThrough destroys the entry that list refers to.
        const std::string name = list.name;
        const std::vector<HtmlAttribute> listAttributes = list.attributes;
        PopThrough(static_cast<int>(stack_.size()) - 1);
        if (Push(name, listAttributes, false))
            stack_.back().items = 1;
        return false;
    }

    // Closes the nearest open item of the given kinds with all that is open inside it. An open
    // div, paragraph or address does not stop the search, so an li after "<li><div>" closes both,
    // whereas the ul in "<li><ul>" stops it and the new item becomes a nested one.
    void CloseListItem(Names items)
    {
        // Spares the walk up the stack when no such item is open.
        if (std::none_of(items.begin(), items.end(),
                         [this](std::string_view item) { return OpenCount(item) > 0; }))
            return;
        for (int i = static_cast<int>(stack_.size()) - 1; i >= 0; --i) {
            const std::string& open = stack_[static_cast<std::size_t>(i)].name;
            if (In(items, open)) {
                PopThrough(i);
                return;
            }
            if (In(kSpecial, open) && open != "address" && open != "div" && open != "p")
                return;
        }
    }

    // The table parts: the parser ignores them outside a table and supplies the
    // rows and sections they imply; the filter writes those out itself.
    void TablePart(const std::string& name, const std::vector<HtmlAttribute>& attributes)
    {
        if (name == "table") {
            const int context = NearestTablePart();
            // A table that opens inside another table but not in one of its cells closes the outer
            // table first.
            if (context >= 0 && stack_[static_cast<std::size_t>(context)].name != "td"
                && stack_[static_cast<std::size_t>(context)].name != "th")
                PopThrough(Nearest("table"));
            // With nesting_ at 2, a third table inside two kept ones is flattened into blocks.
            Push(name, attributes, keptTables_ >= nesting_);
            return;
        }
        // Each turn looks at the innermost open part. If it cannot hold the new one, it is closed
        // and the next turn looks again, so the loop ends at the latest when no part is left. For
        // a tr with table, tbody, tr and td open, the td goes first, then the old tr, and the
        // tbody takes the new row.
        for (;;) {
            const int context = NearestTablePart();
            if (context < 0) {
                Drop(name);
                return;
            }
            // A copy, since the entry may be closed below while its name is still needed.
            const std::string open = stack_[static_cast<std::size_t>(context)].name;
            const bool cell = name == "td" || name == "th";
            const bool row = name == "tr";
            if (open == "td" || open == "th" || open == "caption" || open == "colgroup"
                || (open == "tr" && !cell) || (In(kSections, open) && !cell && !row)) {
                if (name == "col" && open == "colgroup") {
                    PopAbove(context);
                    if (!InFlatTable())
                        WriteTag(name, attributes);
                    return;
                }
                PopThrough(context);
                continue;
            }
            PopAbove(context);
            const bool flat = InFlatTable();
            if (name == "col") {
                if (!flat)
                    WriteTag(name, attributes);
                return;
            }
            // Runs after PopAbove, so the table or its tbody is the innermost element. If a tbody
            // was open, the split opens a new one itself; if not, open is still "table" and the
            // code below supplies it.
            if (row && !flat && (open == "table" || open == "tbody"))
                SplitLongTable();
            if (cell && !flat)
                SpanRows(attributes);
            // Writes the section, and below the row, that the page left out: a td straight in a
            // table gets a tbody and a tr. If one of them cannot be opened, the part is given up.
            if (open == "table" && (cell || row) && !Push("tbody", {}, flat))
                return;
            if ((open == "table" || In(kSections, open)) && cell && !Push("tr", {}, flat))
                return;
            Push(name, attributes, flat);
            return;
        }
    }

    // A row about to open in the body of the nearest table: once the table
    // has maxTableRows rows and no rowspan reaches below them, the rest
    // goes into a table of its own that continues this one.
    void SplitLongTable()
    {
        const int index = Nearest("table");
        OpenElement& table = stack_[static_cast<std::size_t>(index)];
        // With maxTableRows at 100, a rowspan of 3 in row 99 reaches row 101, so that row stays in
        // the table and row 102 is the first that may start a new one.
        if (++table.items <= limits_.maxTableRows || table.spannedRows >= table.items)
            return;
        // The id goes on as well: the page's rules may name the table by
        // it, and a link to it finds the first table.
        std::vector<HtmlAttribute> attributes = table.attributes;
        // Removed before it is added, so a table split several times carries the mark once.
        std::erase_if(attributes, [](const HtmlAttribute& a) { return a.name == kContinuedTable; });
        attributes.push_back({std::string(kContinuedTable), std::string(), true});
        const bool section = stack_.back().name == "tbody";
        const std::vector<HtmlAttribute> sectionAttributes = stack_.back().attributes;
        PopThrough(index);
        if (Push("table", attributes, false)) {
            // The row about to open is the first of the new table, and its rows count from there.
            stack_.back().items = 1;
            stack_.back().continued = true;
        }
        if (section)
            Push("tbody", sectionAttributes, false);
    }

    // A cell about to open: the rows its rowspan reaches stay in its table.
    void SpanRows(const std::vector<HtmlAttribute>& attributes)
    {
        const int index = Nearest("table");
        if (index < 0)
            return;
        OpenElement& table = stack_[static_cast<std::size_t>(index)];
        for (const HtmlAttribute& attribute : attributes) {
            if (attribute.name == "rowspan" && attribute.value) {
                // A cell in row 3 with a rowspan of 4 reaches row 6, that is 3 + 4 - 1.
                const int last = table.items + std::stoi(*attribute.value) - 1;
                table.spannedRows = std::max(table.spannedRows, last);
            }
        }
    }

    // Closes the matching open element and everything inside it. An end tag that matches nothing
    // in scope has no effect, apart from br and p.
    void End(const std::string& name)
    {
        if (name == "script")
            return;
        if (name == "html" || name == "head" || name == "body") {
            out_ += "</" + name + ">";
            return;
        }
        // Start tags that were dropped are paid off first, by name, so that their end tags do not
        // close an element further out.
        if (auto it = dropped_.find(name); it != dropped_.end() && it->second > 0) {
            --it->second;
            return;
        }
        // A stray end tag of br counts as a line break, as it does in HTML.
        if (name == "br") {
            out_ += "<br>";
            return;
        }
        if (InSelect() && name != "option" && name != "optgroup" && name != "select"
            && !In(kTableParts, name))
            return;
        // An end tag without an open paragraph stands for an empty one.
        if (name == "p") {
            const int open = FindInScope("p", kButtonScope);
            if (open >= 0)
                PopThrough(open);
            else
                out_ += "<p></p>";
            return;
        }
        // Table parts are searched for up to the nearest table only, so a cell's end tag in an
        // inner table cannot close a cell of the outer one.
        PopThrough(FindInScope(name, In(kTableParts, name) ? Names(kTableScope) : Names(kScope)));
    }

    // Used for scripts: neither the content nor the tags reach the output, and nothing is charged.
    void SkipRawText(const std::string& name)
    {
        pos_ = RawTextEnd(name);
        SkipPast(">", pos_);
    }

    // Copies the content of the element just pushed and closes it. Content that the budget does
    // not cover in full is left out altogether rather than cut in the middle.
    void CopyRawText(const std::string& name, bool escapable)
    {
        const std::size_t end = RawTextEnd(name);
        const std::string_view content = Affordable(text_.substr(pos_, end - pos_));
        if (cut_)
            return;
        if (escapable)
            out_ += SafeText(content, false);
        else if (name == "style") {
            const std::string safe = SafeStyleText(content);
            // The offset stays valid because the output only ever grows at its end during the
            // pass.
            styleTexts_.emplace_back(out_.size(), safe.size());
            out_ += safe;
        }
        else
            out_.append(content);
        pos_ = end;
        if (pos_ < text_.size())
            SkipPast(">", pos_);
        PopThrough(static_cast<int>(stack_.size()) - 1);
    }

    // After plaintext no tag is recognised any more, so the rest of the page is its content.
    void CopyRest()
    {
        out_.append(Affordable(text_.substr(pos_)));
        pos_ = text_.size();
    }

    // Where the end tag of a raw text element begins, or the end of the text.
    std::size_t RawTextEnd(const std::string& name) const
    {
        for (std::size_t p = text_.find("</", pos_); p != std::string_view::npos;
             p = text_.find("</", p + 2)) {
            if (p + 2 + name.size() > text_.size())
                break;
            // The name must be followed by a space, a slash, '>' or the end of the text, so
            // "</styles>" does not end a style element.
            if (LowerAscii(text_.substr(p + 2, name.size())) != name)
                continue;
            const char after = At(p + 2 + name.size());
            if (after == '\0' || IsSpace(after) || after == '/' || after == '>')
                return p;
        }
        return text_.size();
    }

    // How many elements of that name are open; most searches end here.
    int OpenCount(std::string_view name) const
    {
        const auto it = openCount_.find(std::string(name));
        return it == openCount_.end() ? 0 : it->second;
    }

    bool InSelect() const
    {
        // A quick way out that spares the walk; selects are rare and this is asked for nearly
        // every tag.
        if (OpenCount("select") == 0)
            return false;
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if (it->name == "select")
                return true;
            // A select beyond a scope boundary does not count as the surrounding one.
            if (In(kScope, it->name))
                return false;
        }
        return false;
    }

    // The nearest table decides, flattened or not, for all the parts that are written into it.
    bool InFlatTable() const
    {
        const int table = Nearest("table");
        return table >= 0 && stack_[static_cast<std::size_t>(table)].flattened;
    }

    int Nearest(std::string_view name) const
    {
        if (OpenCount(name) == 0)
            return -1;
        for (int i = static_cast<int>(stack_.size()) - 1; i >= 0; --i) {
            if (stack_[static_cast<std::size_t>(i)].name == name)
                return i;
        }
        return -1;
    }

    int NearestTablePart() const
    {
        if (OpenCount("table") == 0)
            return -1;
        for (int i = static_cast<int>(stack_.size()) - 1; i >= 0; --i) {
            if (In(kTableParts, stack_[static_cast<std::size_t>(i)].name))
                return i;
        }
        return -1;
    }

    // The open element of that name below no scope boundary, or -1.
    int FindInScope(std::string_view name, Names boundaries) const
    {
        if (OpenCount(name) == 0)
            return -1;
        for (int i = static_cast<int>(stack_.size()) - 1; i >= 0; --i) {
            const std::string& open = stack_[static_cast<std::size_t>(i)].name;
            // The name is tested before the boundary, so an element that is itself a boundary,
            // such as a table, can still be found.
            if (open == name)
                return i;
            if (In(boundaries, open))
                return -1;
        }
        return -1;
    }

    // Remembers a start tag that was not written so that End ignores one end tag of that name.
    // Void elements have no end tag to wait for.
    void Drop(const std::string& name)
    {
        if (!In(kVoid, name))
            ++dropped_[name];
    }

    // Opens an element: checks depth and budget, writes the tag and records the entry. On false
    // nothing was opened, and the caller must not go on as if the element were on the stack.
    // Whatever is counted here, PopThrough takes back.
    bool Push(const std::string& name, const std::vector<HtmlAttribute>& attributes, bool flattened)
    {
        // With a maxDepth of 100, the element is refused once 98 are open, as html and body take
        // two.
        if (static_cast<int>(stack_.size()) + kImplicitDepth >= limits_.maxDepth) {
            Drop(name);
            return false;
        }
        // A flattened table keeps a block for itself and for each cell.
        const bool hidden = flattened && In(kRowsAndSections, name);
        const double cost = In(kTableParts, name) && !flattened ? kTablePartCost * PartShare(name)
            : name == "li"                                      ? kListItemCost
                                                                : kTagCost;
        // Needs no Drop on failure, since an exceeded budget ends the whole pass.
        if (!hidden && !Charge(cost))
            return false;
        if (flattened && !hidden) {
            std::vector<HtmlAttribute> kept;
            for (const HtmlAttribute& attribute : attributes) {
                if (attribute.name == "id" || attribute.name == "align")
                    kept.push_back(attribute);
            }
            WriteTag("div", kept);
        } else if (!hidden) {
            // Written before the entry goes on the stack, because Count takes the top of the stack
            // for the parent.
            WriteTag(name, attributes);
        }
        // Parts of a kept table are not levels of their own; the cost learns of the table through
        // EnterTable instead.
        const bool level = !hidden && (flattened || !In(kTableParts, name));
        stack_.push_back({name, flattened, hidden, level, 0, 0, false, 0, {}});
        // Only elements that may have to be opened again after a split need their attributes.
        if (In(kLists, name) || name == "table" || name == "tbody")
            stack_.back().attributes = attributes;
        ++openCount_[name];
        if (level)
            cost_.EnterLevel();
        if (name == "table" && !flattened) {
            ++keptTables_;
            deepestTable_ = std::max(deepestTable_, keptTables_);
            cost_.EnterTable(std::any_of(attributes.begin(), attributes.end(),
                                         [](const HtmlAttribute& a) { return a.name == "width"; }));
        }
        return true;
    }

    // Rows and cells in a table that continues a long one cost less.
    double PartShare(const std::string& name) const
    {
        if (name != "tr" && name != "td" && name != "th")
            return 1.0;
        const int table = Nearest("table");
        const bool continued = table >= 0 && stack_[static_cast<std::size_t>(table)].continued;
        return continued ? kContinuedPartShare : 1.0;
    }

    // Keeps the element at index and closes what is inside it. The index must be one that was
    // found: -1 would close the whole stack.
    void PopAbove(int index) { PopThrough(index + 1); }

    // Closes the element at index and every element above it; a negative index
    // closes nothing.
    void PopThrough(int index)
    {
        if (index < 0)
            return;
        // Works from the innermost element outwards, so the end tags come out properly nested, and
        // undoes for each what Push did: tag, level, open count and table.
        while (static_cast<int>(stack_.size()) > index) {
            const OpenElement& open = stack_.back();
            if (!open.hidden) {
                out_ += "</";
                out_ += open.flattened ? std::string_view("div") : std::string_view(open.name);
                out_ += '>';
            }
            if (open.level)
                cost_.LeaveLevel();
            --openCount_[open.name];
            if (open.name == "table" && !open.flattened) {
                --keptTables_;
                cost_.LeaveTable();
            }
            stack_.pop_back();
        }
    }

    void WriteTag(std::string_view name, const std::vector<HtmlAttribute>& attributes)
    {
        // Counted here, so that void elements and the unstacked html, head and body enter the
        // shape along with the stacked ones.
        Count(name, attributes);
        out_ += '<';
        out_ += name;
        for (const HtmlAttribute& attribute : attributes) {
            out_ += ' ';
            out_ += attribute.name;
            if (attribute.value) {
                out_ += "=\"";
                out_ += attribute.decoded ? EscapedValue(*attribute.value)
                                          : SafeText(*attribute.value, true);
                out_ += '"';
            }
        }
        out_ += '>';
    }

    // Adds an element to the shape while its parent is still on top of the stack; topChildren_
    // stands in for the parent when the stack is empty.
    void Count(std::string_view name, const std::vector<HtmlAttribute>& attributes)
    {
        int& children = stack_.empty() ? topChildren_ : stack_.back().children;
        shape_.mostChildren = std::max(shape_.mostChildren, ++children);
        std::string_view classList;
        std::string_view id;
        for (const HtmlAttribute& attribute : attributes) {
            if (attribute.value && attribute.name == "class")
                classList = *attribute.value;
            else if (attribute.value && attribute.name == "id")
                id = *attribute.value;
        }
        shape_.AddElement(static_cast<int>(stack_.size()) + kImplicitDepth, name, classList, id);
    }

    std::string_view text_;
    const HtmlFilterLimits& limits_;
    const int nesting_;
    const double budget_;
    HtmlFilterCost cost_;
    bool cut_ = false;
    int deepestTable_ = 0;
    std::size_t pos_ = 0;
    std::string out_;
    std::vector<OpenElement> stack_;
    // Per name, how many end tags are still to be ignored.
    std::unordered_map<std::string, int> dropped_;
    // Per name, how many entries of stack_ carry it; changed only together with the stack in Push
    // and PopThrough.
    std::unordered_map<std::string, int> openCount_;
    int keptTables_ = 0;
    int topChildren_ = 0;
    HtmlPageShape shape_;
    std::vector<std::pair<std::size_t, std::size_t>> styleTexts_;
};

// The page's style elements bounded by what the whole page affords.
std::string BoundStyleTexts(std::string out, PageFilter& filter, HtmlStyleBudget& styles)
{
    // Must come before the calls of Bound, as the budget depends on the shape of the whole page.
    styles.SetShape(std::move(filter.Shape()));
    std::vector<std::string> bounded;
    for (const auto& [at, size] : filter.StyleTexts())
        bounded.push_back(styles.Bound(std::string_view(out).substr(at, size)));
    // Replaced from the last to the first: a text whose length changes moves only what follows it,
    // so the earlier offsets still hold.
    for (std::size_t i = bounded.size(); i > 0; --i) {
        const auto& [at, size] = filter.StyleTexts()[i - 1];
        out.replace(at, size, bounded[i - 1]);
    }
    return out;
}

}  // namespace

std::string FilterHtml(std::string_view html, const HtmlFilterLimits& limits, bool* cut,
                       HtmlStyleBudget* styles)
{
    HtmlStyleBudget ownStyles;
    HtmlStyleBudget& budget = styles != nullptr ? *styles : ownStyles;
    // Remembered so that a budget passed in already cut does not make this page count as cut.
    const bool stylesCut = budget.Cut();
    const auto done = [&](std::string out, PageFilter& filter) {
        out = BoundStyleTexts(std::move(out), filter, budget);
        if (cut)
            *cut = filter.Cut() || (budget.Cut() && !stylesCut);
        return out;
    };
    const std::string clean = CleanUtf8(html);
    const int maxNesting = std::max(1, limits.maxTableNesting);
    // Both this copy and the cleaned text are referred to by the filters and must live as long as
    // they do.
    HtmlFilterLimits bounded = limits;
    bounded.maxTableNesting = maxNesting;
    // An infinite budget never cuts, so this pass measures the whole page and its result can be
    // used as it is when it is cheap enough.
    PageFilter first(clean, bounded, maxNesting, std::numeric_limits<double>::infinity());
    std::string out = first.Run();
    if (first.Cost().Cost(maxNesting) <= limits.budget)
        return done(std::move(out), first);
    // Keep as many levels of tables as the budget allows.
    int nesting = std::min(maxNesting, std::max(1, first.DeepestTable()));
    while (nesting > 1 && first.Cost().Cost(nesting) > limits.budget)
        --nesting;
    // Even one level may be too costly; the real budget then cuts the page off during this pass.
    PageFilter second(clean, bounded, nesting, limits.budget);
    return done(second.Run(), second);
}

}  // namespace lectern

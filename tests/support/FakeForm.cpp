/*
 * Makes form controls from a page by a plain scan for tags, without an HTML parser. The
 * constructor goes from one "<" to the next, and for an input or select tag ScanAttributes reads
 * on from behind the name and moves the shared position to the closing ">". The form owns the
 * controls, so the pointers and references its lookups hand out are valid only while it lives.
 */
#include "support/FakeForm.h"

#include "resources/TextCodec.h"

#include <stdexcept>

namespace lectern::test {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The attributes of a tag from just behind its name up to its ">".
std::map<std::string, std::string> ScanAttributes(const std::string& page, std::size_t& pos)
{
    std::map<std::string, std::string> attributes;
    while (pos < page.size() && page[pos] != '>') {
        if (IsSpace(page[pos])) {
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        while (pos < page.size() && !IsSpace(page[pos]) && page[pos] != '=' && page[pos] != '>')
            ++pos;
        const std::string name = LowerCase(page.substr(start, pos - start));
        std::string value;
        if (pos < page.size() && page[pos] == '=') {
            ++pos;
            if (pos < page.size() && page[pos] == '"') {
                const std::size_t end = page.find('"', pos + 1);
                value = page.substr(pos + 1, end - pos - 1);
                pos = end + 1;
            } else {
                const std::size_t valueStart = pos;
                while (pos < page.size() && !IsSpace(page[pos]) && page[pos] != '>')
                    ++pos;
                value = page.substr(valueStart, pos - valueStart);
            }
        }
        // An attribute without "=", such as checked, is stored with an empty value. When a name is
        // repeated, emplace keeps the first value.
        attributes.emplace(name, value);
    }
    return attributes;
}

}  // namespace

std::string FakeControl::Attribute(std::string_view name) const
{
    // A missing attribute and an empty one both give an empty string, so With and an empty value
    // also finds controls that lack the attribute.
    const auto it = attributes_.find(LowerCase(name));
    return it == attributes_.end() ? std::string() : it->second;
}

FakeForm::FakeForm(const std::string& page)
{
    for (std::size_t pos = page.find('<'); pos != std::string::npos; pos = page.find('<', pos)) {
        ++pos;
        FormControlKind kind = FormControlKind::Other;
        // The name is matched in lower case and with the blank behind it. After a "<" at the very
        // end pos equals the page size, which compare still allows.
        if (page.compare(pos, 6, "input ") == 0) {
            pos += 6;
        } else if (page.compare(pos, 7, "select ") == 0) {
            pos += 7;
            kind = FormControlKind::Select;
        } else {
            continue;
        }
        auto attributes = ScanAttributes(page, pos);
        if (kind == FormControlKind::Other) {
            // Looking up a missing type adds it as an empty entry, and the control stays Other.
            const std::string type = LowerCase(attributes["type"]);
            kind = type == "radio" ? FormControlKind::Radio
                : type == "text"   ? FormControlKind::Text
                                   : FormControlKind::Other;
        }
        controls_.push_back(std::make_unique<FakeControl>(kind, std::move(attributes)));
    }
}

std::vector<HtmlFormControl*> FakeForm::Controls() const
{
    std::vector<HtmlFormControl*> controls;
    for (const auto& control : controls_)
        controls.push_back(control.get());
    return controls;
}

std::vector<FakeControl*> FakeForm::With(std::string_view attribute, std::string_view value) const
{
    std::vector<FakeControl*> found;
    for (const auto& control : controls_) {
        if (control->Attribute(attribute) == value)
            found.push_back(control.get());
    }
    return found;
}

// Throws both when no control has the id and when several share it.
FakeControl& FakeForm::ById(std::string_view id) const
{
    const auto found = With("id", id);
    if (found.size() != 1)
        throw std::runtime_error("not one form control with the id " + std::string(id));
    return *found.front();
}

}  // namespace lectern::test

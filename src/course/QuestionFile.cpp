/*
 * Loads a question file into an XML tree and hands out its nodes, their texts and their places in
 * the source. The constructor does all the reading: archive bytes become UTF-8, the parser builds
 * the tree, and the root's attributes name the page pieces. Any failure on the way leaves the root
 * null, and the queries then yield empty results. Texts go back to cp1251 as they leave the tree,
 * while nodes are handles into the document and must not outlive this object.
 */
#include "course/QuestionFile.h"

#include "platform/MessageSink.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

#include <algorithm>
#include <utility>

namespace lectern {
namespace {

// Walks the subtree in document order along the tree's own links, so that
// markup of any depth needs no stack.
void AppendCharacterData(pugi::xml_node node, std::string& out)
{
    pugi::xml_node current = node.first_child();
    while (current) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata)
            out += current.value();
        // An element with children is entered before its siblings, which keeps the texts in
        // document order: "x<b>y</b>z" gives "xyz".
        if (current.type() == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        // With nothing left on this level, climb to the nearest ancestor that has a next sibling.
        // Stopping at the starting node keeps the walk from running on into that node's own
        // siblings.
        while (current != node && !current.next_sibling())
            current = current.parent();
        current = current == node ? pugi::xml_node() : current.next_sibling();
    }
}

// What the reader found wrong, in the words of the player's messages.
std::string XmlErrorText(const pugi::xml_parse_result& parsed)
{
    static const std::pair<pugi::xml_parse_status, const char*> kTexts[] = {
        {pugi::status_unrecognized_tag, "неверный тег"},
        {pugi::status_bad_pi, "ошибка в объявлении <?...?>"},
        {pugi::status_bad_comment, "ошибка в комментарии"},
        {pugi::status_bad_cdata, "ошибка в разделе CDATA"},
        {pugi::status_bad_doctype, "ошибка в объявлении DOCTYPE"},
        {pugi::status_bad_pcdata, "ошибка в тексте"},
        {pugi::status_bad_start_element, "ошибка в открывающем теге"},
        {pugi::status_bad_attribute, "ошибка в атрибуте"},
        {pugi::status_bad_end_element, "ошибка в закрывающем теге"},
        {pugi::status_end_element_mismatch, "закрывающий тег не совпадает с открывающим"},
        {pugi::status_no_document_element, "в файле нет ни одного элемента"},
    };
    for (const auto& [status, text] : kTexts) {
        if (parsed.status == status)
            return Utf8ToCp1251(text);
    }
    // Any status outside the table falls back to the parser's own English description.
    return parsed.description();
}

}  // namespace

QuestionFile::QuestionFile(std::string_view name) : name_(name), document_(std::make_unique<pugi::xml_document>())
{
    const ResourceFile pack(name);
    if (pack.Empty()) {
        // Only a file that exists but came back empty is reported here; an empty name passes in
        // silence.
        if (!name.empty() && PackFileExists(name))
            Messages().Show(ToQString("Не найдена нода LISTDATA в файле вопросов "_cp + name_),
                            MessageKind::Information);
        return;
    }
    // The reader works on UTF-8; the declared encoding (windows-1251) has been
    // applied by the conversion.
    text_ = Cp1251ToUtf8(pack.Text());
    // The default options drop text made only of white space, so the indentation between tags
    // never reaches NodeText.
    const pugi::xml_parse_result parsed
        = document_->load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
    // The parser may leave a partial tree behind after an error. Returning before root_ is set
    // keeps that tree out of reach.
    if (!parsed) {
        errorPosition_ = PositionAt(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)));
        errorText_ = "Ошибка в файле вопросов "_cp + name_ + ", строка "_cp + std::to_string(errorPosition_.line)
            + ", столбец "_cp + std::to_string(errorPosition_.column) + ": " + XmlErrorText(parsed);
        Messages().Show(ToQString(errorText_), MessageKind::Information);
        return;
    }
    root_ = document_->child("LISTDATA");
    if (!root_) {
        Messages().Show(ToQString("Не найдена нода LISTDATA в файле вопросов "_cp + name_),
                        MessageKind::Information);
        return;
    }
    pieces_.title = AttributeText(root_, "title");
    pieces_.templateName = AttributeText(root_, "template");
    pieces_.repTitle = AttributeText(root_, "rep_title");
    pieces_.repBody = AttributeText(root_, "rep_body");
}

FilePosition QuestionFile::PositionOf(pugi::xml_node node) const
{
    std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0)
        return {};
    // The reader tells where an element's name begins; its tag begins before.
    if (node.type() == pugi::node_element && offset > 0 && text_[static_cast<std::size_t>(offset - 1)] == '<')
        --offset;
    return PositionAt(static_cast<std::size_t>(offset));
}

FilePosition QuestionFile::PositionAt(std::size_t offset) const
{
    offset = std::min(offset, text_.size());
    const std::size_t lineStart = offset == 0 ? 0 : text_.rfind('\n', offset - 1) + 1;
    FilePosition position;
    position.line = 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    // Columns count characters, not the bytes of their UTF-8 form.
    position.column = 1 + static_cast<int>(std::count_if(text_.begin() + static_cast<std::ptrdiff_t>(lineStart),
                                                          text_.begin() + static_cast<std::ptrdiff_t>(offset),
                                                          [](char c) { return (c & 0xC0) != 0x80; }));
    return position;
}

std::vector<pugi::xml_node> QuestionFile::Groups() const
{
    // A null root has no children, so a file that failed to load yields an empty list.
    return ElementChildren(root_);
}

pugi::xml_node QuestionFile::VariantGroup(int variant) const
{
    const std::string wanted = "variant" + std::to_string(variant);
    for (pugi::xml_node group : ElementChildren(root_)) {
        // The whole name must match: "Variant1" is found for 1, but "variant01" and "variant10"
        // are not.
        if (LowerCase(Utf8ToCp1251(group.name())) == wanted)
            return group;
    }
    return {};
}

std::vector<pugi::xml_node> ElementChildren(pugi::xml_node node)
{
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            children.push_back(child);
    }
    return children;
}

std::string NodeText(pugi::xml_node node)
{
    std::string text;
    AppendCharacterData(node, text);
    return Utf8ToCp1251(text);
}

std::string ChildText(pugi::xml_node node, const char* name)
{
    // The name is matched with case and the first such child is taken; a missing child gives an
    // empty text.
    return NodeText(node.child(name));
}

std::string AttributeText(pugi::xml_node node, const char* name)
{
    // A missing attribute reads as an empty text, the same as one that is present but empty.
    return Utf8ToCp1251(node.attribute(name).value());
}

AnswerBlock ReadAnswerBlock(pugi::xml_node block)
{
    AnswerBlock answers;
    for (pugi::xml_node child : ElementChildren(block)) {
        const std::string name = LowerCase(child.name());
        // Options keep their order in the file, which matters because the first one is the right
        // answer. Markup inside an option is flattened to its text.
        if (name == "text")
            answers.options.push_back(NodeText(child));
        else if (name == "title")
            answers.title = NodeText(child);
    }
    return answers;
}

}  // namespace lectern

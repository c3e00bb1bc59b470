#include "course/QuestionFile.h"

#include "platform/MessageSink.h"
#include "resources/ResourceArchive.h"
#include "resources/TextCodec.h"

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
        if (current.type() == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current != node && !current.next_sibling())
            current = current.parent();
        current = current == node ? pugi::xml_node() : current.next_sibling();
    }
}

}  // namespace

QuestionFile::QuestionFile(std::string_view name) : name_(name), document_(std::make_unique<pugi::xml_document>())
{
    const ResourceFile pack(name);
    if (pack.Empty()) {
        if (!name.empty() && PackFileExists(name))
            Messages().Show(ToQString("Не найдена нода LISTDATA в файле вопросов "_cp + name_),
                            MessageKind::Information);
        return;
    }
    // The reader works on UTF-8; the declared encoding (windows-1251) has been
    // applied by the conversion.
    const std::string utf8 = Cp1251ToUtf8(pack.Text());
    const pugi::xml_parse_result parsed
        = document_->load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        Messages().Show(ToQString("Ошибка в файле вопросов "_cp + name_ + ", позиция "_cp
                                  + std::to_string(parsed.offset)),
                        MessageKind::Information);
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

std::vector<pugi::xml_node> QuestionFile::Groups() const
{
    return ElementChildren(root_);
}

pugi::xml_node QuestionFile::VariantGroup(int variant) const
{
    const std::string wanted = "variant" + std::to_string(variant);
    for (pugi::xml_node group : ElementChildren(root_)) {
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
    return NodeText(node.child(name));
}

std::string AttributeText(pugi::xml_node node, const char* name)
{
    return Utf8ToCp1251(node.attribute(name).value());
}

AnswerBlock ReadAnswerBlock(pugi::xml_node block)
{
    AnswerBlock answers;
    for (pugi::xml_node child : ElementChildren(block)) {
        const std::string name = LowerCase(child.name());
        if (name == "text")
            answers.options.push_back(NodeText(child));
        else if (name == "title")
            answers.title = NodeText(child);
    }
    return answers;
}

}  // namespace lectern

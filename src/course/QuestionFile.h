// A question file: an XML document whose root LISTDATA holds question groups,
// each group holding questions. The texts it yields are cp1251.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lectern {

// The page pieces a question file names, relative to the test folder.
struct PagePieces {
    std::string title;        // title piece of the test page
    std::string templateName; // question piece of the test page
    std::string repTitle;     // title piece of the answer page
    std::string repBody;      // question piece of the answer page
};

// The options of an answer block (QUESTBLOCK2, QUESTBLOCK3).
struct AnswerBlock {
    std::vector<std::string> options;  // the first one is the right answer
    std::string title;
};

// Where a node or an error stands in a question file, from 1.
struct FilePosition {
    int line = 0;
    int column = 0;
};

class QuestionFile {
public:
    // Reads the file through the archive. A missing file has been reported by
    // the archive; a malformed one or one without LISTDATA is reported here.
    // Either way the result holds no groups.
    explicit QuestionFile(std::string_view name);

    const std::string& Name() const { return name_; }
    bool Valid() const { return static_cast<bool>(root_); }
    const PagePieces& Pieces() const { return pieces_; }
    // The question groups (the element children of LISTDATA), in order.
    std::vector<pugi::xml_node> Groups() const;
    // The first group whose lowered name is "variant" followed by the number;
    // a null node when there is none.
    pugi::xml_node VariantGroup(int variant) const;
    // The root LISTDATA (a null node when the file has none).
    pugi::xml_node Root() const { return root_; }

    // The line and column where a node of this file begins.
    FilePosition PositionOf(pugi::xml_node node) const;
    // Where the XML was found broken, and the message that said so; line 0
    // when it was not.
    const FilePosition& ErrorPosition() const { return errorPosition_; }
    const std::string& ErrorText() const { return errorText_; }

private:
    FilePosition PositionAt(std::size_t offset) const;

    std::string name_;
    std::unique_ptr<pugi::xml_document> document_;
    std::string text_;  // what the reader parsed (UTF-8), for positions
    FilePosition errorPosition_;
    std::string errorText_;
    pugi::xml_node root_;
    PagePieces pieces_;
};

// The element children of a node, in order.
std::vector<pugi::xml_node> ElementChildren(pugi::xml_node node);
// The text content of a node (all its character data, in order), as cp1251.
std::string NodeText(pugi::xml_node node);
std::string ChildText(pugi::xml_node node, const char* name);
std::string AttributeText(pugi::xml_node node, const char* name);
// The "text" children (any case) as options and the last "title" child (any
// case) as the title.
AnswerBlock ReadAnswerBlock(pugi::xml_node block);

}  // namespace lectern

// Test generation: questions drawn from the course's question files fill the
// page pieces of the test folder into two pages, the test page with its form
// controls and the answer page that grading marks up.
#pragma once

#include "course/CourseOptions.h"
#include "resources/IntList.h"
#include "resources/TextList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

namespace lectern {

class RandomSource;

// The typed-answer fields of a test: field id (decimal text) -> right answer.
class TextFieldRegistry {
public:
    // The first answer registered for an id stays.
    void Add(std::string id, std::string answer);
    // Null when the id is not registered.
    const std::string* Find(std::string_view id) const;
    void Remove(std::string_view id);
    void Clear() { fields_.clear(); }
    int Count() const { return static_cast<int>(fields_.size()); }

private:
    std::unordered_map<std::string, std::string> fields_;
};

// What one generation hands to the view and to grading.
struct GeneratedTest {
    TextList testPage;    // joined, the HTML text of the test
    TextList answerPage;  // joined, the page grading marks up
    TextFieldRegistry textFields;
    std::int32_t lastId = 0;  // ids 1 .. lastId stand in the test page
    std::int32_t questionsA = 0;
    std::int32_t questionsB = 0;
    std::int32_t questionsC = 0;
};

struct GenerationRequest {
    const OptionsRecord& options;
    const IntList& questionFiles;
    // 1 to 9 takes the whole group "variant" + number of every file; 0 draws
    // at random.
    int variant = 0;
    // Called after each question file with the number of files done and the
    // number of files, so that the caller can let the interface repaint.
    std::function<void(int done, int total)> progress;
};

GeneratedTest GenerateTest(const GenerationRequest& request, RandomSource& random);

// The messages of question files that cannot give what the options ask
// (texts cp1251, as generation shows them).
std::string MissingNodeMessage(std::string_view node);
std::string NoGroupsMessage(std::string_view file);
std::string TooFewQuestionsMessage(std::string_view file, std::string_view group, std::size_t have,
                                   std::int32_t need);

// The folder the test and result pages are loaded with: the program folder
// followed by the test folder; ends in "/".
std::string TestBaseFolder(const OptionsRecord& options);

// The kind letter of a question file: the fifth character of its name without
// folder, upper-cased; 0 when the name is shorter.
char QuestionKindLetter(std::string_view fileName);

}  // namespace lectern

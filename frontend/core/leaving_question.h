#pragma once
// The question every form asks when it is left with typing or a choice not applied (the node
// editor, the opening page's Project Information, Output Options' popup), in one wording.

#include <string>
#include <string_view>
#include <vector>

namespace hm::fe {

// The controls left on one file: typed boxes and changed choices, by their captions.
struct LeftOnFile {
    std::string file;
    std::vector<std::string> boxes, choices;
};

// "<file>: "A" and "B" are typed and not applied" for each file, "; " between them, then
// " - Yes applies them, No drops them, Cancel stays <stays>" ("on the node"); a choice changed
// "is changed", both on one file "<typed> and <changed>, not applied". Files with nothing left
// are left out.
std::string TypingLeftQuestion(const std::vector<LeftOnFile>& files, std::string_view stays);

}  // namespace hm::fe

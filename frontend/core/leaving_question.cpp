/*
 * Builds the question in one pass over the files: `quotedList` joins the captions, `part` adds the
 * verb that fits their number, and the loop joins the files while counting captions for the
 * closing words.
 */
#include "frontend/core/leaving_question.h"

namespace hm::fe {

namespace {

// "A", "B" and "C", each in quotes.
std::string quotedList(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
        out += "\"" + names[i] + "\"";
    }
    return out;
}

}  // namespace

std::string TypingLeftQuestion(const std::vector<LeftOnFile>& files, std::string_view stays) {
    const auto part = [](const std::vector<std::string>& names, const char* done) {
        return names.empty() ? std::string() : quotedList(names) + (names.size() == 1 ? " is " : " are ") + done;
    };
    std::string out;
    std::size_t count = 0;
    for (const LeftOnFile& f : files) {
        if (f.boxes.empty() && f.choices.empty()) continue;
        const std::string typed = part(f.boxes, "typed"), changed = part(f.choices, "changed");
        // The skip above leaves at least one of the two texts filled, so an empty `typed` means
        // `changed` is not.
        const std::string left = typed.empty() ? changed + " and not applied"
                                 : changed.empty() ? typed + " and not applied"
                                                   : typed + " and " + changed + ", not applied";
        out += (out.empty() ? "" : "; ") + f.file + ": " + left;
        count += f.boxes.size() + f.choices.size();
    }
    // Counts captions over all files, not files: two boxes on one file already make it "them".
    const bool one = count == 1;
    return out + " - Yes applies " + (one ? "it" : "them") + ", No drops " + (one ? "it" : "them") + ", Cancel stays " +
           std::string(stays);
}

}  // namespace hm::fe

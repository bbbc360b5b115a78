#include "platform/core/feature_list.h"

#include <exception>

#include "platform/core/file_limits.h"
#include "platform/core/kind_words.h"
#include "platform/core/line_names.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"

namespace hm {

FeatureList ReadFeatureList(const TextLines& features) {
    FeatureList list;
    if (features.size() <= kFeatureCountLine) {
        list.Refusal = FileLine("features.txt", kFeatureCountLine) + ": the count of node files is missing";
        return list;
    }
    try {
        // Read as every single-value line is, without the blanks at its ends.
        list.Count = strToInt(TrimBlanks(features.at(kFeatureCountLine)));
    } catch (const std::exception& e) {
        list.Refusal = "Error in " + FileLine("features.txt", kFeatureCountLine) + ": " + e.what();
        return list;
    }
    std::size_t last = kFeatureCountLine;
    for (std::size_t i = kFeatureCountLine + 1; i < features.size(); ++i)
        if (!TrimBlanks(features.lines()[i]).empty()) last = i;
    std::vector<std::size_t> fileLines;
    for (std::size_t i = kFeatureCountLine + 1; i <= last; ++i) {
        const std::string& name = features.lines()[i];
        // A blank line would be a node without a file, and would move every later node's
        // number if it were dropped.
        if (TrimBlanks(name).empty()) {
            list.Refusal = FileLine("features.txt", i) +
                           ": a blank line among the node file names - every line from " +
                           LineName(kFeatureCountLine + 1) + " to the last names the node file of its node";
            return list;
        }
        // A node file is a plain file of the project folder: a path leading elsewhere is
        // refused before anything is looked up or read.
        if (!plainFileName(name)) {
            list.Refusal = FileLine("features.txt", i) + ": Node file name not allowed in features.txt - " + name;
            return list;
        }
        fileLines.push_back(i);
        list.Files.push_back(name);
    }
    // One file listed on two lines would make two nodes that share it.
    if (auto text = repeatedNodeFileMessage(features, fileLines)) {
        list.Refusal = std::move(text);
        return list;
    }
    const std::size_t listed = fileLines.size();
    if (list.Count < 0 || static_cast<std::size_t>(list.Count) != listed)
        list.CountMessage = formatPrintf("%s: the count of node files is %i but %zu node file%s below it - "
                                         "every node file below it is read",
                                         FileLine("features.txt", kFeatureCountLine).c_str(), list.Count, listed,
                                         listed == 1 ? " stands" : "s stand");
    return list;
}

std::string UnknownKindWordMessage(std::string_view word) {
    std::string words;
    for (const KindWord& k : kKindWords) words += (words.empty() ? "" : ", ") + std::string(k.word);
    return "the kind word '" + std::string(word) +
           "' is no kind of node - the word is one of these, exactly as written here: " + words;
}

}  // namespace hm

// A word stored where a number belongs, met when a page is opened: the page is filled with
// this opening's values before any message shows, and the one message names the box that
// shows the field by its caption.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/core/number_text.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/node_editor.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

constexpr const char* kWordMessage = "Non-numeric entered - Possible Error!!";

// The page each tool-bar button of a node opens, and the node page, once per node file.
std::vector<NoOpCase> openedPageCases() {
    std::vector<NoOpCase> out;
    std::set<std::pair<std::string, std::string>> seen;
    for (const NoOpCase& c : noOpCases())
        if (c.problem.empty() && seen.insert({c.file, c.presses.size() > 1 ? c.presses.front() : std::string()}).second)
            out.push_back(c);
    return out;
}

using ShownTexts = std::map<const QLineEdit*, QString>;

// Keeps each message with the texts of the boxes the editor shows when it comes.
class WordOpeningSink : public hm::MessageSink {
public:
    explicit WordOpeningSink(std::function<ShownTexts()> shown) : shown_(std::move(shown)) {}
    hm::MessageAnswer show(std::string_view text, hm::MessageButtons buttons) override {
        said.push_back({std::string(text), shown_()});
        return buttons == hm::MessageButtons::Ok ? hm::MessageAnswer::Ok : hm::MessageAnswer::Yes;
    }
    struct Said {
        std::string text;
        ShownTexts boxes;
    };
    std::vector<Said> said;

private:
    std::function<ShownTexts()> shown_;
};

class FrontendOpeningWords : public NoOpPageDriver, public ::testing::WithParamInterface<NoOpCase> {
protected:
    // The boxes of the editor shown (every box, on any tab, with `hidden`) and their texts.
    ShownTexts shownBoxes(bool hidden = false) const {
        ShownTexts out;
        for (const QLineEdit* e : nodeEditor->findChildren<const QLineEdit*>())
            if (hidden || e->isVisible()) out[e] = e->text();
        return out;
    }
    // The case's page opened from the file with `lines`; the messages of the opening.
    std::vector<WordOpeningSink::Said> openWith(const NoOpCase& c, const std::vector<std::string>& lines) {
        writeLines(project_ / c.file, lines);
        WordOpeningSink sink([this] { return shownBoxes(); });
        const hm::ScopedMessageSink keep(sink);
        open(c.file, c.number);
        // A page reached by a button: what its own opening says (the node page names its
        // own words as the node opens).
        if (c.presses.size() > 1) {
            sink.said.clear();
            press(c.presses.front());
        }
        return sink.said;
    }
};

// The page opened from the node file with a word in the first bounded number line it reads
// by a message: after an opening of the same page with other values (each such line
// doubled), the message comes once the page shows this opening's values, and names the box
// whose text a number in that line changes by its caption.
TEST_P(FrontendOpeningWords, AWordIsNamedByItsBoxOnceThePageIsFilled) {
    const NoOpCase& c = GetParam();
    placeFile(c);
    const std::vector<std::string> original = lines(c.file);
    namespace nf = hm::nodefile;
    ASSERT_GT(original.size(), nf::head::keyword.index);
    const nf::KindLayout* layout = nf::LayoutForKeyword(original[nf::head::keyword]);
    if (!layout) GTEST_SKIP() << "no layout for " << original[nf::head::keyword];
    std::vector<std::size_t> numberLines;
    std::vector<std::string> doubled = original;
    for (std::size_t i = nf::head::positionX; i < original.size(); ++i) {
        const nf::NodeLine* line = nf::BoundedLineAt(*layout, i);
        const std::optional<double> v = hm::fe::ReadNumberText(original[i]);
        if (!line || line->kind != nf::FieldKind::Number || !v) continue;
        numberLines.push_back(i);
        doubled[i] = hm::formatPrintf("%.15g", 2.0 * *v);
    }
    for (std::size_t i : numberLines) {
        std::vector<std::string> worded = original;
        worded[i] = "abc";
        std::vector<WordOpeningSink::Said> said = openWith(c, worded);
        const auto words = std::count_if(said.begin(), said.end(), [](const WordOpeningSink::Said& s) {
            return s.text.find(kWordMessage) != std::string::npos;
        });
        if (words == 0) continue;
        SCOPED_TRACE(c.file + " line " + std::to_string(i));
        // The box that shows the line: the one a number there changes.
        const ShownTexts withWord = shownBoxes(true);
        std::vector<std::string> numbered = original;
        numbered[i] = "7777";
        openWith(c, numbered);
        const QLineEdit* box = nullptr;
        for (const auto& [e, text] : shownBoxes(true))
            if (withWord.contains(e) && withWord.at(e) != text && (!box || (e->isVisible() && !box->isVisible())))
                box = e;
        ASSERT_TRUE(box) << "no box shows the line";
        // Another opening first, then the one with the word.
        openWith(c, doubled);
        said = openWith(c, worded);
        std::string texts;
        for (const WordOpeningSink::Said& s : said) texts += s.text + "\n";
        ASSERT_EQ(said.size(), 1u) << texts;
        // Named by the caption of the box that shows the line, or of a box declared for it (a
        // field two boxes show is named by the first that shows it).
        std::set<std::string> captions{hm::fe::fieldName(box)};
        for (const hm::fe::BoxDeclaration& d : nodeEditor->boxDeclarations().all()) {
            const std::optional<hm::fe::BoxField> where = d.box ? d.fieldFor(nodeEditor->contentShownBy(d.box)) : std::nullopt;
            if (where && where->file == hm::fe::BoxFile::Node && where->line == i) captions.insert(d.shownCaption());
        }
        EXPECT_NE(said[0].text.find(kWordMessage), std::string::npos) << said[0].text;
        EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [&](const std::string& caption) {
            return said[0].text.find("\"" + caption + "\"") != std::string::npos;
        })) << said[0].text;
        const ShownTexts filled = shownBoxes();
        EXPECT_EQ(said[0].boxes.size(), filled.size()) << "the page was not shown whole at the message";
        for (const auto& [e, text] : filled) {
            const auto at = said[0].boxes.find(e);
            EXPECT_TRUE(at != said[0].boxes.end() && at->second == text)
                << e->objectName().toStdString() << " showed '"
                << (at == said[0].boxes.end() ? std::string("<hidden>") : at->second.toStdString())
                << "' at the message, then '" << text.toStdString() << "'";
        }
        return;
    }
    GTEST_SKIP() << "the page reads no bounded number line with a message";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendOpeningWords, ::testing::ValuesIn(openedPageCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

}  // namespace
}  // namespace hmtest

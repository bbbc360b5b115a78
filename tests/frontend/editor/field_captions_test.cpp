// The captions the engine's messages name fields by (platform/core/field_captions.h) are the
// captions of the declared boxes that show and write those fields: every page of every
// example node and node template, for each box its page declares and shows, on every
// content (element) it can show.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/core/number_text.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/runoff_models.h"
#include "platform/core/field_captions.h"
#include "platform/core/node_layout.h"
#include "platform/core/text_lines.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

namespace nf = hm::nodefile;
namespace cap = hm::captions;

// The contents a box of elements can show: the one shown now and every element number.
std::vector<std::string> contentsOf(const hm::fe::BoxDeclaration& d, const std::string& shown) {
    std::vector<std::string> contents{shown};
    if (d.fieldForContent)
        for (int e = 0; e < 64; ++e) contents.push_back(std::to_string(e));
    return contents;
}

class FrontendFieldCaptions : public NoOpPageDriver {
protected:
    // The model of catch.txt line `line` of the project; nothing where it has none.
    std::optional<std::int32_t> catchModel(std::size_t line) {
        hm::TextLines catchRows;
        if (!catchRows.load(project_ / "catch.txt") || line >= catchRows.size()) return std::nullopt;
        const std::optional<std::string> model =
            hm::fe::FieldTextOf(catchRows.at(line), hm::fe::BoxField{hm::fe::BoxFile::Catch, line, 0, {}, nullptr});
        const std::optional<double> v = model ? hm::fe::ReadNumberText(*model) : std::nullopt;
        return v ? std::optional<std::int32_t>(static_cast<std::int32_t>(*v)) : std::nullopt;
    }
    // The caption row of a field of the node of `keyword`; nothing where none names it.
    std::optional<std::string> rowOf(const std::string& keyword, const hm::fe::BoxField& where,
                                     const std::vector<std::string>& stored) {
        switch (where.file) {
            case hm::fe::BoxFile::Node:
                if (auto c = cap::CaptionOfNodeField(keyword, where.line, where.field,
                                                     where.line < stored.size() ? stored[where.line] : std::string()))
                    return std::string(*c);
                return std::nullopt;
            case hm::fe::BoxFile::Catch: {
                const std::optional<std::int32_t> model = catchModel(where.line);
                if (!model || where.field == 0) return std::nullopt;
                if (auto c = cap::CaptionOfCatchParameter(*model, where.field - 1)) return std::string(*c);
                return std::nullopt;
            }
            case hm::fe::BoxFile::UseDistribution:
                for (const cap::UseDistributionCaption& row : cap::UseDistributionCaptions())
                    if (where.line >= row.firstLine && where.line < row.firstLine + 10)
                        return cap::CaptionOfUseDistributionMonth(row.firstLine, where.field);
                return std::nullopt;
            case hm::fe::BoxFile::Source: return std::nullopt;
        }
        return std::nullopt;
    }
};

// A field two pages show (a month of the aquifer's recharge on its page and on the monthly
// panel) is named by the caption of one of the boxes that write it.
TEST_F(FrontendFieldCaptions, EachCaptionIsTheCaptionOfTheBoxThatWritesItsField) {
    struct Seen {
        std::string row;
        std::set<std::string> boxes;
    };
    std::map<std::string, Seen> fields;  // by node file, line and field
    for (const NoOpCase& c : noOpCases()) {
        if (!c.problem.empty()) continue;
        placeFile(c);
        if (!openPage(c)) continue;
        QWidget* page = pageOf(c.presses.back());
        if (!page) continue;
        const std::vector<std::string> stored = lines(c.file);
        if (stored.size() <= nf::head::keyword) continue;
        const std::string& keyword = stored[nf::head::keyword];
        for (const hm::fe::BoxDeclaration* d : nodeEditor->boxDeclarations().on(*page)) {
            if (d->isText || (d->shows && !d->shows())) continue;
            for (const std::string& content : contentsOf(*d, nodeEditor->contentShownBy(d->box))) {
                const std::optional<hm::fe::BoxField> where = d->fieldFor(content);
                if (!where) continue;
                const std::optional<std::string> caption = rowOf(keyword, *where, stored);
                if (!caption) continue;
                Seen& seen = fields[c.file + ": " + keyword + " line " + std::to_string(where->line) + " field " +
                                    std::to_string(where->field) + " file " +
                                    std::to_string(static_cast<int>(where->file))];
                seen.row = *caption;
                seen.boxes.insert(d->shownCaption());
            }
        }
    }
    EXPECT_FALSE(fields.empty());
    for (const auto& [field, seen] : fields)
        EXPECT_TRUE(seen.boxes.contains(seen.row))
            << field << ": the caption row \"" << seen.row << "\" is no box's caption; the boxes say "
            << testing::PrintToString(seen.boxes);
}

// Until the runoff model page and the set editor declare their boxes, their captions are held
// to what those pages show: a catch.txt parameter by the stored model's name of it (where the
// page shows it), a water-use set's month by the set editor's title of its kind and its month.
TEST(FrontendFieldCaptionSources, CatchAndUseDistributionCaptionsAreThePagesNames) {
    std::size_t shown = 0;
    for (const cap::CatchParameterCaption& row : cap::CatchParameterCaptions()) {
        const hm::fe::RunoffModelRow* model = hm::fe::runoffModel(row.model);
        ASSERT_TRUE(model && model->stored) << "model " << row.model;
        if (row.parameter >= static_cast<std::size_t>(model->stored->count)) continue;
        EXPECT_EQ(model->stored->names.at(row.parameter), row.caption)
            << "model " << row.model << " parameter " << row.parameter + 1;
        ++shown;
    }
    EXPECT_GT(shown, 0u);
    for (const cap::UseDistributionCaption& row : cap::UseDistributionCaptions()) {
        int kind = 0;
        while (kind < hm::fe::kDistributionKindCount && hm::fe::distributionLine(kind, 1) != row.firstLine) ++kind;
        const hm::fe::DistributionKind* k = hm::fe::distributionKind(kind);
        ASSERT_TRUE(k) << "usedistribution.txt line " << row.firstLine << " starts no kind's sets";
        for (std::size_t month = 0; month < 12; ++month)
            EXPECT_EQ(cap::CaptionOfUseDistributionMonth(row.firstLine, month),
                      std::string(k->titles[0]) + " " + hm::fe::distributionPeriodNames(kind).at(month));
    }
}

}  // namespace
}  // namespace hmtest

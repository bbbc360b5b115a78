#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <span>
#include <set>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "platform/core/field_judge.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/domains.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/urban.h"
#include "support/test_support.h"

namespace nf = hm::nodefile;

namespace {

const std::filesystem::path kDocPath = std::filesystem::path(HM_FIXTURES) / ".." / ".." / "docs" / "node-files.md";
// The kinds' own headers: each names one kind's lines and lists them in its layout.
const std::filesystem::path kKindHeaders =
    std::filesystem::path(HM_FIXTURES) / ".." / ".." / "platform" / "core" / "node_layouts";

// A name that only repeats its line number ("line22") says nothing of what the line holds.
bool namesOnlyTheNumber(std::string_view name) {
    if (name.substr(0, 4) != "line") return false;
    for (char c : name.substr(4))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Lines are listed in order, never overlap, carry a real name and a description; every kind
// lists the lines every node file has (0 to 8).
TEST(NodeLayout, EveryKindListsItsLinesInOrderOnce) {
    ASSERT_FALSE(nf::NodeFileLayouts().empty());
    for (const nf::KindLayout& layout : nf::NodeFileLayouts()) {
        SCOPED_TRACE(std::string(layout.title));
        ASSERT_FALSE(layout.keywords.empty());
        ASSERT_FALSE(layout.lines.empty());
        std::set<std::string_view> names;
        std::set<std::size_t> indices;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const nf::NodeLine& line = layout.lines[i];
            SCOPED_TRACE(std::string(line.name));
            EXPECT_GE(line.count, 1u);
            EXPECT_FALSE(line.holds.empty());
            EXPECT_FALSE(namesOnlyTheNumber(line.name));
            EXPECT_TRUE(names.insert(line.name).second) << "name listed twice";
            if (i > 0) {
                EXPECT_LT(layout.lines[i - 1].last(), line.index) << "out of order or overlapping";
            }
            for (std::size_t k = line.index; k <= line.last(); ++k) indices.insert(k);
        }
        for (std::size_t k = 0; k <= nf::head::iconCode.index; ++k) EXPECT_TRUE(indices.count(k)) << "line " << k;
    }
}

// Every line a kind's header names is a line (or a bounded part) of the kind's layout in the
// table of layouts, which the header's first keyword finds: a line named but left out of the
// kind's list, or a kind's layout left out of the table, fails naming the kind and the line.
TEST(NodeLayout, EveryNamedLineIsInItsKindsLayout) {
    const std::regex firstKeyword(R"re(kKeywords\{std::string_view\("([^"]+)"\))re");
    const std::regex namedLine(R"(constexpr NodeLine (\w+))");
    std::size_t kindHeaders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kKindHeaders)) {
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        const std::string text = hmtest::readFile(entry.path());
        std::smatch keyword;
        if (!std::regex_search(text, keyword, firstKeyword)) {
            // The links' lines name lines of other kinds, none of their own.
            EXPECT_FALSE(std::regex_search(text, namedLine)) << "names lines but lists no keywords (kKeywords)";
            continue;
        }
        ++kindHeaders;
        const nf::KindLayout* layout = nf::LayoutForKeyword(keyword[1].str());
        ASSERT_NE(layout, nullptr) << "no layout of the table takes keyword " << keyword[1]
                                   << ": add the kind's kLayout to node_layout.cpp";
        std::set<std::string, std::less<>> listed;
        for (const nf::NodeLine& line : layout->lines) listed.emplace(line.name);
        for (const nf::NodeLine& line : layout->boundedParts) listed.emplace(line.name);
        std::size_t named = 0;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), namedLine); it != std::sregex_iterator(); ++it) {
            ++named;
            EXPECT_TRUE(listed.count((*it)[1].str()))
                << layout->title << ": line " << (*it)[1] << " is named but not listed in the kind's kLines";
        }
        EXPECT_GT(named, 0u);
    }
    EXPECT_EQ(kindHeaders, nf::NodeFileLayouts().size()) << "a layout of the table has no header of its own";
}

// A line that holds a volume (its quantity given in kL) has a bound: without one set-up
// would hand a reader a negative capacity or store as it stands, and a store would give
// water it never held.
TEST(NodeLayout, EveryVolumeLineHasItsBound) {
    for (const hm::nodefile::KindLayout& layout : hm::nodefile::NodeFileLayouts()) {
        if (!layout.engineModel) continue;
        for (const hm::nodefile::NodeLine& line : layout.lines) {
            const bool volume = line.kind == hm::nodefile::FieldKind::Number && line.holds.size() > 4 &&
                                line.holds.substr(line.holds.size() - 4) == ", kL";
            if (!volume || !line.readByEngine) continue;
            EXPECT_NE(hm::nodefile::BoundedLineAt(layout, line.index), nullptr)
                << layout.title << " line " << line.index << " (" << line.holds
                << ") holds a volume but has no bound: give it one with Bounded(..., bounds::volume)";
        }
    }
}

// Every list line of the layout (a line, or a part of a run of lines) with a quantity among
// its domains, with the quantity of each field: an area, a capacity, a rate or a demand is
// bounded as what it is, and a field of another meaning on the same line (a salinity, a
// factor, a share) by its own quantity, or by a domain that is no quantity (a code, a count,
// a kept value). The lines are found from the layout, so a list line bounded anew fails here
// until its fields are listed; a line whose name two kinds give differently is listed by
// "<kind title>/<name>".
TEST(NodeLayout, EachBoundedListLineBoundsTheFieldsItHolds) {
    using Q = nf::Quantity;
    using Fields = std::map<std::size_t, Q>;
    // Fields 0 to 19, each of quantity q.
    auto every = [](Q q) {
        Fields f;
        for (std::size_t field = 0; field < 20; ++field) f[field] = q;
        return f;
    };
    Fields rateThenFactors{{0, Q::Rate}};
    for (std::size_t month = 1; month <= 12; ++month) rateThenFactors[month] = Q::Factor;
    Fields shareThenFactors = rateThenFactors;
    shareThenFactors[0] = Q::Share;
    Fields evapFactors;
    for (std::size_t month = 0; month < 12; ++month) evapFactors[month] = Q::EvapFactor;
    Fields monthRates{{0, Q::Rate}};
    Fields monthShares;
    for (std::size_t month = 0; month < 12; ++month) monthShares[month] = Q::Share;
    for (std::size_t month = 1; month <= 12; ++month) monthRates[month] = Q::Rate;
    Fields cropFactors;
    for (std::size_t month = 0; month < 12; ++month) cropFactors[month] = Q::EvapFactor;
    const std::map<std::string, Fields, std::less<>> expected{
        // A store's and a wetland's evaporation factor of each month: 0 or more.
        {"evapMonthFactors", evapFactors},
        {"divertRate", rateThenFactors},
        {"maxDivertRate", rateThenFactors},
        // The base flow passed on and a store's limits of a day, then each month's factor.
        {"baseflow", rateThenFactors},
        {"baseflowToPass", rateThenFactors},
        {"supplyInLimit", rateThenFactors},
        {"supplyOutLimit", rateThenFactors},
        // The share of the flow diverted, then each month's factor.
        {"divertFraction", shareThenFactors},
        // A store's target of each month, shares of the whole; an external store's offer of each month, a factor.
        {"targetVolume", every(Q::Share)},
        {"monthFractions", every(Q::MonthFactor)},
        // Volume-area: method, coefficient, exponent, base area, coefficient and exponent
        // above the break volume, the break volume.
        {"volumeArea", {{2, Q::Exponent}, {5, Q::Exponent}, {6, Q::Volume}}},
        // Scheduled release: a year's release (times full), set, mode, switch, salinity.
        {"scheduledRelease", {{0, Q::Factor}, {4, Q::Salinity}}},
        // Spill: method, then its three factors (the second a power).
        {"spillOutlet", {{2, Q::Exponent}}},
        // An urban surface: connected fraction, initial loss, runoff fraction, retention; the
        // pervious surface has no connected fraction.
        {"roofLosses", {{0, Q::Share}, {1, Q::Depth}, {2, Q::Share}}},
        {"pavedLosses", {{0, Q::Share}, {1, Q::Depth}, {2, Q::Share}}},
        {"perviousLosses", {{0, Q::Depth}, {1, Q::Share}}},
        // Roofs and paves: area, connected fraction, initial loss, ongoing fraction,
        // antecedent index, runoff salinity, quality code.
        {"surfaceElementLines",
         {{1, Q::PerDwelling}, {2, Q::Share}, {3, Q::Depth}, {4, Q::Share}, {5, Q::Share}, {6, Q::Salinity},
          {7, Q::QualityCode}}},
        // Tanks: capacity, fill-to fraction, fill rate, retained fraction, release rate,
        // salinity, quality code, starting volume (below 0: the tank starts empty).
        {"tankElementLines",
         {{1, Q::PerDwelling}, {2, Q::Share}, {3, Q::PerDwelling}, {4, Q::Share}, {5, Q::PerDwelling},
          {6, Q::Salinity}, {7, Q::QualityCode}, {8, Q::SignedPerDwelling}}},
        // Uses: a kept field, demand, distribution set, salinity, quality code, outflow
        // salinity factor, loss fraction, the quality code of the water leaving, internal
        // fraction.
        {"useElementLines",
         {{2, Q::PerDwelling}, {4, Q::Salinity}, {5, Q::QualityCode}, {6, Q::Factor}, {7, Q::Share},
          {8, Q::QualityCode}, {9, Q::Share}}},
        // Industry: a kept field, area, demand (a year's), distribution set, salinity, quality
        // code, initial loss, ongoing fraction, antecedent index, loss fraction, outflow
        // salinity factor.
        {"industryElementLine",
         {{2, Q::Area}, {3, Q::Volume}, {5, Q::Salinity}, {6, Q::QualityCode}, {7, Q::Depth}, {8, Q::Share},
          {9, Q::Share}, {10, Q::Share}, {11, Q::Factor}}},
        // Pervious area: area, house pervious area, runoff set, a kept field, the two factors
        // of the salinity-flow relation (either sign), the highest salinity, quality code.
        {"perviousElementValues",
         {{1, Q::Area}, {2, Q::PerDwelling}, {5, Q::Factor}, {6, Q::Factor}, {7, Q::Salinity}, {8, Q::QualityCode}}},
        // Routing: method, RF1, RF2 (a power), RF3, lag.
        {"routing", {{2, Q::Exponent}}},
        // Seepage: method, the most seeped a day, a factor, a power, a level.
        {"seepageLine", {{1, Q::Rate}, {2, Q::Factor}, {3, Q::Exponent}, {4, Q::Elevation}}},
        // A treatment plant's recovery and yield efficiencies, in percent.
        {"fractions", {{0, Q::Percent}, {1, Q::Percent}}},
        // A factor, then the most asked, given or injected a day in each month.
        {"Wetland/supplyInLimit", monthRates},
        {"Wetland/supplyOutLimit", monthRates},
        {"injectionTarget", monthRates},
        // The offer depth, then the extraction limit of each month.
        {"extractionCap", [&] {
             Fields f = monthRates;
             f[0] = Q::Volume;
             return f;
         }()},
        // Each month's target or fraction of the capacity.
        {"Wetland/targetVolume", monthShares},
        {"Aquifer/monthFractions", monthShares},
        // The wetland's volume-area method, the power function's coefficient, power, base
        // area, second coefficient and power, and the break volume.
        {"volumeArea", {{2, Q::Exponent}, {5, Q::Exponent}, {6, Q::Volume}}},
        // A year's extraction: a factor of the wetland's capacity; the aquifer's in kL.
        {"Wetland/scheduledExtraction", {{0, Q::Factor}}},
        {"Aquifer/scheduledExtraction", {{0, Q::Volume}}},
        // The recharge method, base recharge, recharge fraction, wetness reduction, draining
        // factor.
        {"rechargeLine", {{1, Q::Rate}, {2, Q::Share}, {3, Q::Share}, {4, Q::Share}}},
        // An industry's crop factor of each month, and its effluent's salinity added and factor.
        {"cropFactors", cropFactors},
        {"effluent", {{1, Q::Salinity}, {2, Q::Factor}}},
    };
    std::set<std::string_view> seen;
    for (const nf::KindLayout& layout : nf::NodeFileLayouts())
        for (const std::span<const nf::NodeLine> lines : {layout.lines, layout.boundedParts})
            for (const nf::NodeLine& line : lines) {
                const bool quantities = std::any_of(line.bounds.begin(), line.bounds.end(), [](const nf::FieldBound& b) {
                    return b.domain == nf::Domain::Quantity;
                });
                if (line.kind != nf::FieldKind::List || !quantities) continue;
                SCOPED_TRACE(std::string(layout.title) + ": " + std::string(line.name));
                auto listed = expected.find(std::string(layout.title) + "/" + std::string(line.name));
                if (listed == expected.end()) listed = expected.find(line.name);
                ASSERT_NE(listed, expected.end()) << "a bounded list line this test does not list";
                seen.insert(listed->first);
                for (const nf::FieldBound& b : line.bounds) EXPECT_FALSE(nf::FieldName(line, b).empty());
                for (std::size_t field = 0; field < 20; ++field) {
                    const nf::FieldBound* b = nf::QuantityDomain(nf::FieldBoundOf(line, field));
                    const auto want = listed->second.find(field);
                    if (want == listed->second.end()) {
                        EXPECT_EQ(b, nullptr) << "field " << field << " has a quantity of its own";
                    } else {
                        ASSERT_NE(b, nullptr) << "field " << field << " has no quantity";
                        EXPECT_EQ(b->holds, want->second) << "field " << field;
                    }
                }
            }
    EXPECT_EQ(seen.size(), expected.size()) << "a listed line is no bounded list line of the layout";
}

TEST(NodeLayout, KeywordsFindTheirKindAndNoOther) {
    std::set<std::string_view> seen;
    for (const nf::KindLayout& layout : nf::NodeFileLayouts())
        for (std::string_view keyword : layout.keywords) {
            SCOPED_TRACE(std::string(keyword));
            EXPECT_TRUE(seen.insert(keyword).second) << "keyword in two layouts";
            EXPECT_EQ(nf::LayoutForKeyword(keyword), &layout);
        }
    for (const char* other : {"", "Rural", "rural ", "groundwater", "town"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(nf::LayoutForKeyword(other), nullptr);
    }
}

TEST(NodeLayout, NamesConvertToTheirLineIndex) {
    EXPECT_EQ(static_cast<std::size_t>(nf::store::fullVolume), 22u);
    EXPECT_EQ(nf::town::elementLines + 13, 60u);
    EXPECT_EQ(nf::town::elementLines.last(), 60u);
    EXPECT_EQ(nf::power::panelSets.last() + 1, nf::power::panelCosts.index);
}

// A line only the front end's pages use says so in the document, and a line the engine reads
// never does.
TEST(NodeLayout, TheDocumentMarksTheLinesOnlyPagesUse) {
    const std::string doc = nf::NodeFilesDocument();
    std::size_t pagesOnly = 0;
    for (const nf::KindLayout& layout : nf::NodeFileLayouts())
        for (const nf::NodeLine& line : layout.lines) {
            SCOPED_TRACE(std::string(layout.title) + ": " + std::string(line.name));
            const std::string row = "`" + std::string(line.name) + "` | " + std::string(nf::FieldKindName(line.kind)) +
                                    " | " + std::string(line.holds);
            EXPECT_NE(doc.find(row + (line.readByEngine ? " |" : " (pages only) |")), std::string::npos);
            if (!line.readByEngine) ++pagesOnly;
        }
    EXPECT_GT(pagesOnly, 0u);
    EXPECT_FALSE(nf::PagesOnly(nf::store::fullVolume).readByEngine);
    EXPECT_TRUE(nf::store::fullVolume.readByEngine);
}

// docs/node-files.md is written from the layout; the committed file must be the one the
// layout writes now.
TEST(NodeFilesDoc, CommittedFileMatchesTheLayout) {
    const std::string expected = nf::NodeFilesDocument();
    if (std::getenv("HM_WRITE_NODE_FILES_DOC")) {
        std::ofstream out(kDocPath, std::ios::binary | std::ios::trunc);
        out << expected;
        ASSERT_TRUE(out.good()) << "cannot write " << kDocPath;
    }
    ASSERT_TRUE(std::filesystem::exists(kDocPath)) << kDocPath << " is missing";
    EXPECT_TRUE(hmtest::readFile(kDocPath) == expected)
        << "docs/node-files.md differs from the node-file layout (platform/core/node_layout.cpp). Write it anew "
           "with: HM_WRITE_NODE_FILES_DOC=1 build/tests/core_tests --gtest_filter='NodeFilesDoc.*'";
}

// One judge of a field's text for both programs: the run takes a value as its field's reading
// makes it (named when moved by more than 0.01) and refuses a value outside its domain, the
// value quoted as written and kept apart from a caption that ends in a digit; a page refuses
// any fraction in a whole-number field and a quantity below its lowest.
TEST(FieldJudge, ARunAndAPageJudgeAFieldByItsDomain) {
    using O = nf::FieldVerdict::Outcome;
    struct Case {
        const nf::NodeLine* line;
        std::size_t field;
        std::string text;
        nf::Judging judging;
        O outcome;
        std::string said;
    };
    const nf::Judging run = nf::Judging::Run;
    const nf::Judging page = nf::Judging::Page;
    const Case cases[] = {
        {&nf::catchment::routing, 0, "5.995", run, O::Fits, ""},
        {&nf::catchment::routing, 0, "5.995", page, O::Refused, "routing method 5.995 is no whole number"},
        {&nf::catchment::routing, 0, "3", page, O::Fits, ""},
        {&nf::catchment::routing, 4, "1.5", run, O::ReadAs, "lag in sub-steps 1.5 is read as 1"},
        {&nf::catchment::routing, 4, "1.5", page, O::Refused, "lag in sub-steps 1.5 is no whole number"},
        {&nf::store::seepageLine, 0, "1.95", run, O::ReadAs, "seepage model 1.95 is read as 2"},
        {&nf::store::volumeArea, 0, "1.99995", run, O::Fits, ""},
        {&nf::store::volumeArea, 0, "3", run, O::Refused, "volume-area method 3 is none of its codes (0, 1 or 2)"},
        {&nf::catchset::line, 0, "1.5", run, O::ReadAs, "model 1.5 is read as 2"},
        // Converted strictly: a fraction is no whole number in the run too.
        {&nf::head::dataFileFlags, 0, "4.5", run, O::Refused, "calibration switch 4.5 is no whole number from 0 to 15"},
        {&nf::head::dataFileFlags, 0, "12", run, O::Fits, ""},
        {&nf::head::dataFileFlags, 0, "16", page, O::Refused, "calibration switch 16 is no whole number from 0 to 15"},
        {&nf::head::dataFileFlags, 1, "9", run, O::Fits, ""},
        {&nf::head::rainFactor, 0, "1000.001", run, O::Refused,
         "multiplier of the station rainfall 1000.001 is beyond the largest a project can hold (1000)"},
        {&nf::head::rainFactor, 0, "-1", run, O::Fits, ""},
        {&nf::head::rainFactor, 0, "-1", page, O::Refused,
         "multiplier of the station rainfall -1 is below the lowest it can take (0)"},
        {&nf::rural::secondNode, 0, "12.5", page, O::Refused, "node 12.5 is no node number"},
        {&nf::rural::secondNode, 0, "9999", page, O::Fits, ""},
        // A lenient line's reading takes the decimal number: 1.9 + 0.1 is 2, and 10.9 is 11.
        {&nf::industry::shareSet, 0, "1.9", run, O::ReadAs, "distribution set 1.9 is read as 2"},
        {&nf::industry::shareSet, 0, "10.9", run, O::Refused,
         "distribution set 10.9 is read as 11, which is no whole number from 0 to 10"},
        // A node link is read as its reader reads it: cut, + 0.1, or strictly (the reader refuses
        // a fraction itself, naming the line).
        {&nf::junction::drainTo, 0, "6.95", run, O::ReadAs, "node 6.95 is read as 6"},
        {&nf::store::drainTo, 0, "5.95", run, O::ReadAs, "node 5.95 is read as 6"},
        {&nf::store::drainTo, 0, "5.995", run, O::Fits, ""},
        {&nf::rural::secondNode, 0, "6.95", run, O::Fits, ""},
        {&nf::junction::drainTo, 0, "6.95", page, O::Refused, "node 6.95 is no node number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line->name) + " field " + std::to_string(c.field) + " '" + c.text + "'");
        const nf::FieldBound* bound = nf::FieldBoundOf(*c.line, c.field);
        ASSERT_NE(bound, nullptr);
        const nf::FieldVerdict verdict = nf::JudgeField(*c.line, *bound, c.text, c.judging);
        EXPECT_EQ(verdict.outcome, c.outcome);
        EXPECT_EQ(verdict.text, c.said);
    }
}

// An urban set replaces the urban runoff node's model type: the node's own 0 is judged by the
// set, and refused only where no set replaces it.
TEST(FieldJudge, AFieldAnotherLineReplacesIsJudgedByThatLine) {
    const nf::FieldBound& model = nf::urban::runoffModelDomain[0];
    std::vector<std::string> lines(nf::urban::urbanSet.index + 1, "0");
    lines[nf::urban::urbanSet] = "1";
    EXPECT_FALSE(nf::JudgeField(nf::urban::runoffModel, model, "0", nf::Judging::Run, lines).refused());
    lines[nf::urban::urbanSet] = "0";
    EXPECT_TRUE(nf::JudgeField(nf::urban::runoffModel, model, "0", nf::Judging::Run, lines).refused());
    EXPECT_FALSE(nf::JudgeField(nf::urban::runoffModel, model, "99", nf::Judging::Run, lines).refused());
}

// The reading of each whole-number field: its addend, then cut toward zero, the value taken as
// the 32-bit float the readers hold.
TEST(FieldJudge, EachReadingCutsAfterItsAddend) {
    struct Case {
        nf::WholeReading reading;
        double value;
        std::int32_t read;
    };
    const Case cases[] = {
        {nf::WholeReading::Truncated, 2.7, 2},          {nf::WholeReading::Truncated, -2.7, -2},
        {nf::WholeReading::PlusTenThousandth, 1.99995, 2}, {nf::WholeReading::PlusThousandth, 2.9, 2},
        {nf::WholeReading::PlusHundredth, 5.995, 6},    {nf::WholeReading::PlusHundredth, 2.995, 3},
        {nf::WholeReading::PlusTenth, 2.95, 3},         {nf::WholeReading::PlusTenth, 2.85, 2},
        {nf::WholeReading::PlusHalf, 1.5, 2},           {nf::WholeReading::PlusHalf, 1.49, 1},
        {nf::WholeReading::PlusHundredth, 1.0e12, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(nf::WholeReadingOf(nf::ReadWith(c.reading, nf::AnyWholeField(0, "x")), c.value), c.read);
    }
    EXPECT_EQ(nf::WholeReadingOf(nf::AnyWholeField(0, "x"), std::nan("")), 0);
    // A lenient line's reading adds 0.1 to the decimal number, with no 32-bit float between.
    const struct {
        double value;
        std::int32_t float32, decimal;
    } precisions[] = {{1.9, 1, 2}, {10.9, 10, 11}, {2.95, 3, 3}, {2.85, 2, 2}, {-1.9, -1, -1}};
    for (const auto& c : precisions) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(nf::WholeReadingOf(nf::ReadWith(nf::WholeReading::PlusTenth, nf::AnyWholeField(0, "x")), c.value),
                  c.float32);
        EXPECT_EQ(nf::WholeReadingOf(nf::ReadLeniently(nf::AnyWholeField(0, "x")), c.value), c.decimal);
        EXPECT_EQ(nf::WholeReadingOf(nf::kLenientWhole, c.value), c.decimal);
    }
}

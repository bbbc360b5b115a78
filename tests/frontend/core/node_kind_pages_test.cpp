// The tool bar a node opens with in the node editor, chosen from its keyword (line 5), kind
// word (line 6) and type code (line 7): every example node and every node template as the
// editor has always shown them, and the order in which keywords and the stores' kind word
// "dam" are tested, on lines that pit one against the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "frontend/core/node_kind_pages.h"
#include "frontend/core/node_types.h"
#include "platform/core/feature_list.h"
#include "platform/core/node_layout.h"

namespace {

using namespace hm::fe;
namespace nf = hm::nodefile;

// A view written out: the buttons in order, then the tab (N none, R rain, D data file), the
// rainfall factor and the zone (+ shown, - not).
std::string viewText(const NodeKindView& view) {
    std::string text;
    for (const std::string& b : view.buttons) text += b + " ";
    text += view.tab == NodeFileTab::Rain ? "R" : view.tab == NodeFileTab::DataFile ? "D" : "N";
    text += view.rainFactor ? "+" : "-";
    text += view.zone ? "+" : "-";
    return text;
}

hm::TextLines headLines(const std::string& keyword, const std::string& kindWord, const std::string& code) {
    hm::TextLines lines;
    for (std::size_t i = 0; i < 22; ++i) lines.add("0");
    lines.at(nf::head::keyword) = keyword;
    lines.at(nf::head::kindWord) = kindWord;
    lines.at(nf::head::typeCode) = code;
    return lines;
}

const std::string kCatchment = "TBlayout TBcalibrate TBsurcharge R++";
const std::string kJunction = "TBsurcharge TBcalibrate R+-";
const std::string kStore = "TBvolume TBcost TBdemand TBvolarea TBdivert TBcalibrate TBsurcharge R++";
const std::string kExternal = "TBvolume TBcost R++";
const std::string kNone = "N--";

// Every node the example project and the node templates hold, with the tool bar it opens
// with.
TEST(FrontendNodeKindPages, EveryExampleNodeAndTemplateOpensWithItsToolBar) {
    const std::filesystem::path data = std::filesystem::path(HM_EXAMPLES) / "data";
    struct Case {
        const char* file;
        std::string view;
    };
    const Case cases[] = {
        {"example/jn_conf.txt", kJunction},
        {"example/jn_north.txt", kJunction},
        {"example/jn_south.txt", kNone},  // keyword "controller": a routing node has no bar
        {"example/ct_rural.txt", kCatchment},
        {"example/dv_weir.txt", "TBdivert TBcalibrate N--"},
        {"example/rs_main.txt", kStore},
        {"example/wt_marsh.txt", "TBvolume TBdemand TBvolarea TBtreat TBcalibrate TBcost R++"},
        {"example/tk_town.txt", kStore},
        {"example/aq_bore.txt", "TBvolume TBdemand TBvolarea TBtreat TBcost TBcalibrate R-+"},
        {"example/in_works.txt", "TBdemand TBcalibrate TBelec R++"},
        {"example/tp_works.txt", "TBtreat TBcost N-+"},  // a plant is never calibrated
        {"example/twn2_town.txt", "TBlayout TBelec TBhousesolar R++"},
        {"example/elc_grid.txt", "TBelec TBcalibrate R--"},
        {"files/asr_base.txt", "TBvolume TBdemand TBvolarea TBtreat TBcost TBcalibrate R-+"},
        {"files/cat_base.txt", kCatchment},
        {"files/con_base.txt", kJunction},
        {"files/dam_base.txt", kStore},
        {"files/div_base.txt", "TBdivert TBcalibrate N--"},
        {"files/elc_base.txt", "TBelec TBcalibrate R--"},
        {"files/env_base.txt", kJunction},
        {"files/ext_base.txt", kExternal},
        {"files/fop_base.txt", "TBdemand TBelec D++"},
        {"files/ind_base.txt", "TBdemand TBcalibrate TBelec R++"},
        {"files/ops_base.txt", kNone},
        {"files/str_base.txt", kNone},
        {"files/stw_base.txt", "TBtreat TBcost N-+"},
        {"files/tan_base.txt", kStore},
        {"files/twn2_base.txt", "TBlayout TBelec TBhousesolar R++"},
        {"files/txt_base.txt", "TBlayout D++"},
        {"files/urb_base.txt", kCatchment},
        {"files/wet_base.txt", "TBvolume TBdemand TBvolarea TBtreat TBcalibrate TBcost R++"},
    };
    std::set<std::string> listed;
    for (const Case& c : cases) {
        listed.insert(c.file);
        hm::TextLines lines;
        ASSERT_TRUE(lines.load(data / c.file)) << c.file;
        ASSERT_GT(lines.size(), nf::head::typeCode.index) << c.file;
        EXPECT_EQ(viewText(nodeKindView(lines)), c.view) << c.file;
    }
    // Every template a row places from is listed above.
    for (const NodeType& t : nodeTypes()) {
        if (!t.templateName().empty()) {
            EXPECT_TRUE(listed.count("files/" + std::string(t.templateName())))
                << t.name << ": its template files/" << t.templateName() << " has no case here with the tool bar it opens with";
        }
    }
    // Every node the example's features.txt lists is listed above.
    hm::TextLines features;
    ASSERT_TRUE(features.load(data / "example" / "features.txt"));
    const hm::FeatureList example = hm::ReadFeatureList(features);
    ASSERT_FALSE(example.Refusal) << *example.Refusal;
    for (std::size_t node = 1; node < example.Files.size(); ++node)
        EXPECT_TRUE(listed.count("example/" + example.Files[node]))
            << "node " << node << " of the example, example/" << example.Files[node]
            << ", has no case here with the tool bar it opens with";
}

// A keyword tested before the stores' kind word wins over it, one tested after it loses to
// it; among the stores an external source is known by its code text alone; keywords and
// code texts are compared exactly.
TEST(FrontendNodeKindPages, KeywordsAndTheStoresKindWordAreTestedInTheirOrder) {
    struct Case {
        const char* keyword;
        const char* kindWord;
        const char* code;
        std::string view;
    };
    const Case cases[] = {
        {"rural", "dam", "105", kCatchment},
        {"splitter", "dam", "105", kJunction},
        {"total_urban", "dam", "106", "TBlayout TBelec TBhousesolar R++"},
        {"textinflow", "dam", "106", "TBlayout D++"},
        {"wetland", "dam", "105", kStore},
        {"power", "dam", "106", kExternal},
        {"treatment", "dam", "1", kStore},
        {"external", "dam", "106", kExternal},
        {"external", "dam", "105", kStore},
        {"reservoir", "dam", " 106", kStore},
        {"external", "weir", "106", "TBcost TBvolume N--"},
        {"instream", "catchment", "0", "TBvolume TBvolarea TBcalibrate TBsurcharge R++"},
        {"tank", "catchment", "102", kNone},
        {"reservoir", "reservoir", "105", kNone},
        {"offstream", "store", "153", kNone},
        {"controller", "environment", "31", kNone},
        {"operation", "operation", "401", kNone},
        {"Rural", "catchment", "7", kNone},
        {"rural ", "catchment", "7", kNone},
        {"", "", "", kNone},
        {"diversion", "weir", "155", "TBdivert TBcalibrate N--"},
        {"indust", "town", "6", "TBdemand TBcalibrate TBelec R++"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewText(nodeKindView(headLines(c.keyword, c.kindWord, c.code))), c.view)
            << c.keyword << " / " << c.kindWord << " / " << c.code;
    // Lines cut short before the keyword show no bar.
    EXPECT_EQ(viewText(nodeKindView(hm::TextLines())), kNone);
}

}  // namespace

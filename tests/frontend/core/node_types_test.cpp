// The front end's type table: every row agrees with the node file template it places, with
// the engine's kinds, and with the tables that are keyed by its rows; and the questions the
// windows ask (icons, link lines, supply and output groups) are answered from the rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "engine/kinds/node_kinds.h"
#include "frontend/core/node_kind_pages.h"
#include "frontend/core/network_edit.h"
#include "frontend/core/node_files.h"
#include "frontend/core/output_catalogue.h"
#include "frontend/core/supply_links.h"
#include "frontend/core/node_table.h"
#include "frontend/core/node_types.h"
#include "platform/core/kind_words.h"
#include "platform/core/node_layout.h"

namespace {

using namespace hm::fe;

std::vector<std::string> templateLines(std::string_view name) {
    std::ifstream in(std::filesystem::path(HM_EXAMPLES) / "data" / "files" / std::string(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The number of pictures in the layout's image lists.
constexpr std::int32_t kIconCount = 22;

TEST(FrontendNodeTypes, RowsAreWholeAndCodesUnique) {
    std::set<std::int32_t> codes;
    std::set<std::string_view> keywords;
    for (const NodeType& t : nodeTypes()) {
        SCOPED_TRACE(std::string(t.name));
        EXPECT_TRUE(codes.insert(t.code).second) << "code twice";
        EXPECT_NE(t.code, kNoType);
        EXPECT_EQ(nodeType(t.code), &t);
        EXPECT_FALSE(t.name.empty());
        if (!t.keyword.empty()) {
            EXPECT_TRUE(keywords.insert(t.keyword).second) << "keyword twice";
        }
        EXPECT_GE(t.icon, 0);
        EXPECT_LT(t.icon, kIconCount);
        // A file of the lines its keyword's engine reader reads holds the lines the node
        // table reads (0 to 21) and the link lines a renumbering rewrites.
        EXPECT_GE(nodeFileLinesNeeded(t.keyword), 22u);
        EXPECT_GE(nodeFileLinesNeeded(t.keyword), linkLinesNeeded(t.code));
        EXPECT_EQ(t.links.sewers, t.secondOutlet == "Roof Runoff");
        EXPECT_EQ(t.links.drain, !t.secondOutlet.empty());
        // The editor's "Layout" button opens the type's main page: shown where there is one.
        const auto& bar = t.toolBar.buttons;
        EXPECT_EQ(std::find(bar.begin(), bar.end(), "TBlayout") != bar.end(), !t.mainPage.empty());
    }
    EXPECT_EQ(nodeType(kNoType), nullptr);
    EXPECT_EQ(nodeType(9999), nullptr);
}

// The rule of a type's code: a store source (a type other nodes draw supply from as from a
// store) takes a code from 101 to 199, which sets the node record's storage flag when a
// project opens; and no row takes the code of a type of older projects.
TEST(FrontendNodeTypes, TypeCodesFollowTheirRule) {
    for (const NodeType& t : nodeTypes()) {
        // A treatment plant supplies what it treats without holding water as a store: the one
        // source outside the store codes.
        if (typeSupplies(t.code) && t.code != kTypeTreatment) {
            EXPECT_TRUE(isStorageType(t.code))
                << t.name << " (code " << t.code << "): a store source takes a code from 101 to 199";
        }
        EXPECT_GT(t.code, 0) << t.name;
        // A code older projects hold is drawn as the type that replaced it: pictureIcon of
        // a row's own code is its own icon.
        EXPECT_EQ(pictureIcon(t.code).value_or(t.icon), t.icon) << t.name << " (code " << t.code << ")";
    }
}

// Each type that can be placed has its template, and the template holds the type's own
// keyword, kind word and code; a type placed from another type's template (the off-stream
// store from the dam's) becomes itself on its page.
TEST(FrontendNodeTypes, TemplatesHoldTheirTypesKeywordKindWordAndCode) {
    for (const NodeType& t : nodeTypes()) {
        SCOPED_TRACE(std::string(t.name));
        if (t.prefix.empty()) {
            EXPECT_EQ(nodeFileTemplate(t.code), nullptr);
            continue;
        }
        EXPECT_EQ(nodeFileTemplate(t.code), &t);
        EXPECT_EQ(t.prefix.back(), '_');
        const std::vector<std::string> lines = templateLines(t.templateName());
        ASSERT_GT(lines.size(), 11u) << t.templateName();
        const NodeType* owner = nodeType(std::stoi(lines.at(7)));
        ASSERT_NE(owner, nullptr) << "line 7 " << lines.at(7);
        EXPECT_EQ(owner->templateName(), t.templateName());
        EXPECT_EQ(lines.at(5), owner->keyword);
        EXPECT_EQ(lines.at(6), owner->kindWord);
        // A type whose page chooses the icon: a new node draws the icon that opening the
        // project reads from line 8, so it does not change at the next opening.
        if (owner->iconOnLine8) {
            EXPECT_EQ(std::stoi(lines.at(8)), owner->icon) << "line 8";
        }
        EXPECT_EQ(newNodeIconIndex(owner->code, -1), openedIcon(owner->code, [&] { return std::stoi(lines.at(8)); }));
        // The node editor opens a new node of the type with the type's tool bar.
        hm::TextLines opened;
        for (const std::string& l : lines) opened.add(l);
        const NodeKindView view = nodeKindView(opened);
        std::vector<std::string> buttons;
        for (std::string_view b : owner->toolBar.buttons)
            if (!b.empty()) buttons.emplace_back(b);
        EXPECT_EQ(view.buttons, buttons);
        EXPECT_EQ(view.tab, owner->toolBar.tab);
        EXPECT_EQ(view.rainFactor, owner->toolBar.rainFactor);
        EXPECT_EQ(view.zone, owner->toolBar.zone);
        for (const std::string& b : buttons)
            EXPECT_NE(std::find(toolbarButtonNames().begin(), toolbarButtonNames().end(), b), toolbarButtonNames().end()) << b;
        // Lines 10 and 11 as placing fills them.
        hm::TextLines file;
        for (const std::string& l : lines) file.add(l);
        setCreationLines(file, 4, 10, 20, t.code, "rain.rai", "evap.evp");
        EXPECT_EQ(file.at(10), t.files == CreationFiles::None ? "none" : "rain.rai");
        EXPECT_EQ(file.at(11), t.files == CreationFiles::RainAndEvaporation ? "evap.evp" : "none");
    }
}

// The layout's palette: each button places from its type's template, names a button and a
// place of its own, and stands with the other buttons of its group.
TEST(FrontendNodeTypes, PaletteButtonsPlaceFromTemplatesAndStandTogetherByGroup) {
    std::set<std::string_view> names, groups;
    std::set<int> places;
    std::string_view group;
    for (const NodeType* t : paletteTypes()) {
        SCOPED_TRACE(std::string(t->name));
        EXPECT_FALSE(t->prefix.empty());
        EXPECT_FALSE(t->palette.group.empty());
        EXPECT_TRUE(names.insert(t->palette.name).second) << "object name twice";
        EXPECT_TRUE(places.insert(t->palette.place).second) << "place twice";
        if (t->palette.group != group) {
            EXPECT_TRUE(groups.insert(t->palette.group).second) << "group split: " << t->palette.group;
            group = t->palette.group;
        }
    }
    EXPECT_FALSE(names.empty());
}

// Every kind the engine builds can be placed on the layout: a type row of one of its keywords
// has a palette button. (A type may have none, as the routing controller has, when another
// type of its kind is placed.)
TEST(FrontendNodeTypes, EveryBuiltKindHasAPaletteButton) {
    int built = 0;
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows()) {
        if (!row->Create) continue;
        ++built;
        const std::vector<const NodeType*> placed = paletteTypes();
        const bool button = std::any_of(row->Keywords.begin(), row->Keywords.end(), [&](std::string_view keyword) {
            return !keyword.empty() && std::any_of(placed.begin(), placed.end(),
                                                   [&](const NodeType* t) { return t->keyword == keyword; });
        });
        EXPECT_TRUE(button) << row->Name << ": no type row of its keywords has a palette button (NodeType::palette)";
    }
    EXPECT_GT(built, 0);
}

TEST(FrontendNodeTypes, KeywordsRoundTripAndEveryEngineKeywordHasARow) {
    for (const NodeType& t : nodeTypes()) {
        if (t.keyword.empty()) continue;
        const NodeType* back = nodeTypeForKeyword(t.keyword);
        ASSERT_NE(back, nullptr) << t.keyword;
        EXPECT_EQ(back->code, t.code) << t.keyword;
    }
    EXPECT_EQ(nodeTypeForKeyword(""), nullptr);
    EXPECT_EQ(nodeTypeForKeyword("Reservoir"), nullptr);  // the engine compares exactly

    std::size_t engineKeywords = 0;
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows()) {
        for (std::string_view keyword : row->Keywords) {
            if (keyword.empty()) continue;
            ++engineKeywords;
            EXPECT_NE(nodeTypeForKeyword(keyword), nullptr) << "engine keyword " << keyword << " (" << row->Name << ")";
        }
    }
    EXPECT_GT(engineKeywords, 0u);
}

// The icon a node is drawn with is the same whether it was placed, opened or drawn in the
// layout picture; only the types whose page chooses the icon read line 8 when opened.
TEST(FrontendNodeTypes, OneIconPerType) {
    for (const NodeType& t : nodeTypes()) {
        SCOPED_TRACE(std::string(t.name));
        EXPECT_EQ(newNodeIconIndex(t.code, -1), t.icon);
        const std::int32_t opened = iconIndexForKind(t.code, [] { return 23; });
        EXPECT_EQ(opened, t.iconOnLine8 ? 23 : t.icon);
        EXPECT_EQ(pictureIcon(t.code).value_or(-1), t.inPicture ? t.icon : -1);
    }
    // A code that is no type keeps icon 0 when opened and draws none in the picture; the
    // older codes draw as the types that replaced them.
    EXPECT_EQ(iconIndexForKind(302, [] { return 23; }), 0);
    EXPECT_FALSE(pictureIcon(302));
    EXPECT_EQ(pictureIcon(104).value_or(-1), nodeType(kTypeTank)->icon);
    EXPECT_EQ(pictureIcon(99).value_or(-1), nodeType(kTypeSplitter)->icon);
}

TEST(FrontendNodeTypes, LinkLinesFollowTheRows) {
    for (const NodeType& t : nodeTypes()) {
        SCOPED_TRACE(std::string(t.name));
        const LinkLines l = linkLinesOfKind(t.code);
        EXPECT_EQ(l.power, t.links.power);
        EXPECT_EQ(l.storm, t.links.storm);
        EXPECT_EQ(l.drain, t.links.drain);
        EXPECT_EQ(l.sewers, t.links.sewers);
    }
    // A code that is no type keeps its power and stormwater lines.
    const LinkLines other = linkLinesOfKind(302);
    EXPECT_TRUE(other.power && other.storm && !other.drain && !other.sewers);
}

// A node file must hold the lines its keyword's engine reader reads, up to the last one the
// kind's layout marks as read: a power node's 40 (its hydro node lines after them are the
// power page's own) and an external store's 31. A keyword no engine reader reads (a kind
// only the pages open, or none) needs the lines the node table reads, 0 to 21.
// (Layouts/EveryDomain.AFileOfTheLinesTheEngineReadsRuns sets up each kind's file so cut.)
TEST(FrontendNodeTypes, LinesNeededAreTheLinesTheEngineReads) {
    namespace nf = hm::nodefile;
    for (const nf::KindLayout& layout : nf::NodeFileLayouts())
        for (std::string_view keyword : layout.keywords)
            EXPECT_EQ(nodeFileLinesNeeded(keyword), layout.engineModel ? nf::LinesTheEngineReads(layout) : 22u)
                << keyword;
    EXPECT_EQ(nodeFileLinesNeeded("power"), 40u);
    EXPECT_EQ(nodeFileLinesNeeded("external"), 31u);
    EXPECT_EQ(nodeFileLinesNeeded("operation"), 22u);
    EXPECT_EQ(nodeFileLinesNeeded(""), 22u);
}

TEST(FrontendNodeTypes, OutputGroupsHaveTheirListsAndHelpTopics) {
    for (const NodeType& t : nodeTypes()) {
        SCOPED_TRACE(std::string(t.name));
        const OutputItemList list = ItemListForKind(t.code);
        EXPECT_EQ(list.group, t.outputGroup) << "output group " << t.outputGroup
                                             << " has no offer in kOffers (platform/core/result_items.cpp)";
        EXPECT_EQ(list.codes.empty(), t.outputGroup == 0);
        EXPECT_EQ(PresetGroupOfKind(t.code), t.presetGroup);
        if (t.outputGroup == 0) continue;
        EXPECT_EQ(outputGroupHelpTopic(t.outputGroup), t.outputHelpTopic);
        // Types of one group offer one list.
        for (const NodeType& u : nodeTypes()) {
            if (u.outputGroup == t.outputGroup) {
                EXPECT_EQ(ItemListForKind(u.code).codes.data(), list.codes.data()) << u.name;
            }
        }
    }
    EXPECT_EQ(ItemListForKind(kTypeOperation).group, 0);
    EXPECT_EQ(ItemListForKind(302).group, 0);
}

// The window offers a supply link where the kind-word table both programs share takes its two
// ends, and only there (the engine passes over the rest): a source that supplies, onto a node
// that draws supply. The table's `drawsSupply` is held to the engine's kind rows by
// NodeKindTable.EveryKindWordDrawsSupplyAsItsRowDraws.
TEST(FrontendNodeTypes, SupplyOffersFollowTheKindWordsOfBothEnds) {
    for (const NodeType& from : nodeTypes()) {
        for (const NodeType& to : nodeTypes()) {
            SCOPED_TRACE(std::string(from.name) + " -> " + std::string(to.name));
            SupplyOffer expected = SupplyOffer::Offered;
            if (!hm::KindWordSupplies(from.keyword)) {
                expected = SupplyOffer::RefusedSource;
            } else if (!hm::KindWordDrawsSupply(to.keyword)) {
                expected = SupplyOffer::RefusedTarget;
            }
            EXPECT_EQ(supplyOffer(from.code, to.code), expected);
            // A refusal gives its reason; an offer none.
            EXPECT_EQ(supplyRefusalText(expected, to.code).empty(), expected == SupplyOffer::Offered);
        }
    }
    // An older store code supplies as the stores do.
    EXPECT_EQ(supplyOffer(104, kTypeTown), SupplyOffer::Offered);
    EXPECT_EQ(supplyOffer(120, kTypeTown), SupplyOffer::Offered);
    EXPECT_EQ(supplyOffer(104, kTypePower), SupplyOffer::RefusedTarget);
    EXPECT_EQ(supplyOffer(302, kTypeTown), SupplyOffer::RefusedSource);
}

}  // namespace

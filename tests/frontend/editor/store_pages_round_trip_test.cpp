// Every page of the storage, routing, demand, diversion and treatment group, opened on each
// node kind it serves and applied without an edit: at display factors of 1 the node file
// is byte for byte as it was; at the start-up factors every value reads back within the
// decimals it was shown with.

#include <QPushButton>

#include <cmath>

#include "frontend/gui/editor/aquifer_page.h"
#include "frontend/gui/editor/demand_page.h"
#include "frontend/gui/editor/diversion_page.h"
#include "frontend/gui/editor/loss_modifier_page.h"
#include "frontend/gui/editor/routing_page.h"
#include "frontend/gui/editor/storage_page.h"
#include "frontend/gui/editor/treatment_page.h"
#include "frontend/gui/editor/volume_area_page.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "tests/frontend/editor/store_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

struct KindRow {
    const char* file;
    std::vector<const char*> tools;
};

const std::vector<KindRow>& kindRows() {
    static const std::vector<KindRow> rows{
        {"st_res.txt", {"TBvolume", "TBvolarea", "TBdemand", "TBdivert", "TBsurcharge"}},
        {"st_tank.txt", {"TBvolume", "TBvolarea", "TBdemand", "TBdivert", "TBsurcharge"}},
        {"st_off.txt", {"TBvolume", "TBvolarea", "TBdemand", "TBdivert", "TBsurcharge"}},
        {"st_ext.txt", {"TBvolume"}},
        {"st_wet.txt", {"TBvolume", "TBvolarea", "TBdemand", "TBtreat"}},
        {"is_stream.txt", {"TBvolume", "TBvolarea", "TBsurcharge"}},
        {"st_aq.txt", {"TBvolume", "TBvolarea", "TBdemand", "TBtreat"}},
        {"dv_w.txt", {"TBdivert"}},
        {"ct_r.txt", {"TBsurcharge"}},
        {"ur_u.txt", {"TBsurcharge"}},
        {"jn_split.txt", {"TBsurcharge"}},
        {"jn_conf2.txt", {"TBsurcharge"}},
        {"in_ind.txt", {"TBdemand"}},
        {"fd_file.txt", {"TBdemand"}},
        {"tp_t.txt", {"TBtreat"}},
    };
    return rows;
}

class FrontendStorePagesRoundTrip : public JunctionEditorTest {
protected:
    // Clicks the apply button of the page the toolbar button opened.
    void applyShownPage(const std::string& where) {
        NodeEditor& e = *nodeEditor;
        const std::pair<QWidget*, QPushButton*> pages[] = {
            {e.storagePage, e.storagePage->applyButton},           {e.volumeAreaPage, e.volumeAreaPage->applyButton},
            {e.aquiferPage, e.aquiferPage->applyButton},     {e.demandPage, e.demandPage->applyButton},
            {e.diversionPage, e.diversionPage->applyButton}, {e.routingPage, e.routingPage->applyButton},
            {e.lossModifierPage, e.lossModifierPage->acceptButton}, {e.treatmentPage, e.treatmentPage->applyButton}};
        for (const auto& [page, apply] : pages)
            if (page->isVisible()) {
                click(apply);
                EXPECT_FALSE(page->isVisible()) << where;
                return;
            }
        ADD_FAILURE() << "no page opened: " << where;
    }
    void openAndApply(const std::string& file, const char* tool) {
        open(file);
        click(nodeEditor->toolButton(tool));
        applyShownPage(file + " " + tool);
    }
};

TEST_F(FrontendStorePagesRoundTrip, ApplyWithoutEditsIsByteIdenticalAtFactorOne) {
    unitFactorsOne();
    for (const KindRow& row : kindRows()) {
        for (const char* tool : row.tools) {
            SCOPED_TRACE(std::string(row.file) + " " + tool);
            const std::string before = bytes(row.file);
            openAndApply(row.file, tool);
            expectNoMessages();
            EXPECT_EQ(bytes(row.file), before);
        }
    }
}

// A number of a line field, or nothing when it is no number.
std::vector<double> numbersOf(const std::string& line) {
    std::vector<double> out;
    for (const hm::LineField& each : hm::FieldsOfLine(line)) {
        const std::string field(each.text);
        char* end = nullptr;
        const double v = std::strtod(field.c_str(), &end);
        if (!field.empty() && end && *end == '\0') out.push_back(v);
        else out.push_back(NAN);
    }
    return out;
}

TEST_F(FrontendStorePagesRoundTrip, StartUpFactorsReadBackWithinTheShownDecimals) {
    unitFactorsStartUp();
    for (const KindRow& row : kindRows()) {
        for (const char* tool : row.tools) {
            SCOPED_TRACE(std::string(row.file) + " " + tool);
            const std::vector<std::string> before = lines(row.file);
            openAndApply(row.file, tool);
            expectNoMessages();
            const std::vector<std::string> after = lines(row.file);
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t l = 0; l < before.size(); ++l) {
                if (after[l] == before[l]) continue;
                const std::vector<double> a = numbersOf(after[l]), b = numbersOf(before[l]);
                ASSERT_EQ(a.size(), b.size()) << "line " << l << ": " << before[l] << " -> " << after[l];
                for (std::size_t i = 0; i < a.size(); ++i) {
                    if (std::isnan(b[i])) continue;
                    // A value shown in ML or GL with two decimals (or in ha with four) comes
                    // back within that step of the display unit.
                    EXPECT_NEAR(a[i], b[i], std::max(1e-4 * std::fabs(b[i]), 10.0))
                        << "line " << l << ": " << before[l] << " -> " << after[l];
                }
            }
        }
    }
}

}  // namespace
}  // namespace hmtest

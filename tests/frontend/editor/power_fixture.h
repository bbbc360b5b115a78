#pragma once
// A power node with every energy source and a town with its domestic energy lines, their
// lines in the formats the power page writes (values the shown formats carry exactly), and
// the editor fixture with them in the example project.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <map>
#include <string>
#include <vector>

#include "frontend/gui/editor/cost_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/town_set_panel.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {

inline std::vector<std::string> withLineChanges(std::vector<std::string> lines, const std::map<int, std::string>& changes) {
    for (const auto& [line, text] : changes) {
        if (static_cast<std::size_t>(line) >= lines.size()) lines.resize(static_cast<std::size_t>(line) + 1);
        lines[static_cast<std::size_t>(line)] = text;
    }
    return lines;
}

// A power node (type 500): panel sets 1 and 2, battery, wind and pumped hydro included,
// hydrogen, natural gas, diesel and potential energy not; the grid network; supply order.
inline std::vector<std::string> powerNodeLines(const std::map<int, std::string>& changes = {}) {
    return withLineChanges(
        {"21", "2020", "5600", "5100", "60", "power", "power", "500", "20", "271",
         "example.rai", "none", "none", "0", "0",
         "tp0.28,ts0.22,to0.15,et0.00,tm1.20,xt0.08,of2207,sh717,ed0:", "1:", "0;0;", "-33.900,151.200:",
         "on01,sw1.00,eo18.5,dr150.00,is4,ar1000.00,ag15.0,tl30.0,sa1-30-45-20-5,sb0,sc0,sd0:",
         "on01,sw0.80,eo15.0,dr50.00,is0,ar200.00,tl20.0,sa0,sb1-90-30-10-2,sc0,sd0,ht1.0:",
         "on00,sw0.00,is4,sa0,sb0,sc0,sd0:",
         "on00,sw0.00,is4,sa0,sb0,sc0,sd0:",
         "ii5.00,cc250000,cl25,rc0,rl0,mn2500,em300.00:",
         "on01,ti400,ei95.0,eo95.0,li0.010,rr100.0,dr100.0,mf10.000,gi0.5,gr2.5,gt7,bn2048,gm4095,bm0:",
         "ii5.00,cc160000,cl12,rc80000,rl12,mn1000,em0.00:",
         "on01,ds00,ti2,ap95.5,ar1250.0,eo35.5,mx25.0,hd7.0,mf10.0,fnpow_turbine.txt:",
         "ii5.00,cc300000,cl20,rc0,rl0,mn3000,em0.00:",
         "on00,rr50,ti100,ei70.0,dr20,eo55.5,fe33.3:",
         "ii5.00,cc100000,cl20,rc0,rl0,mn500,em0.00:",
         "on01,ds00,hw3,tw4,ti50,eo2,mf0.1,rr300,ei3,hd100.0,sg1.0,hc130.0,pd300.0,pl1000.0,fnhydro_eff.txt:",
         "ii5.00,cc500000,cl40,rc0,rl0,mn5000,em0.00:",
         "on00,dr200,eo35.0,fe13.1,gg2.75,fc0.80:",
         "ii5.00,cc80000,cl20,rc0,rl0,mn800,em0.00:",
         "on00,dr150.0,eo30.0,fe10.70,gg2.68,fc1.50:",
         "ii5.00,cc60000,cl15,rc0,rl0,mn600,em0.00:",
         "on00:",
         "ii5.00,cc0,cl10,rc0,rl0,mn0,em0.00:",
         "tp0.30,ts0.22,to0.12,tm1.50,xt0.06,gg0.85,of2207,sh717,ii5.00,cc0,cl10,rc0,rl5,mn0,em0.00:",
         "4,9:", "0", "3", "4"},
        changes);
}

// A town (type 1, kind word "town") with its domestic lines: panel set 1 and the battery
// included, a reference price.
inline std::vector<std::string> townPowerLines(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines(69, "0");
    const std::map<int, std::string> base{
        {0, "22"}, {1, "2020"}, {2, "420"}, {3, "180"}, {4, "3.5"}, {5, "total_urban"}, {6, "town"}, {7, "1"},
        {8, "2"}, {10, "example.rai"}, {11, "example.evp"}, {12, "none"}, {17, "0;0;"}, {22, "200"},
        {23, "n"}, {26, "-34.900,138.600:"}, {28, "2.5"},
        {61, "on01,sw1.00,eo17.0,dr5.00,is4,ar20.00,ag10.0,tl25.0,sa1-60-30-15-3,sb0,sc0,sd0:"},
        {62, "on00,sw0.00,is4,sa0,sb0,sc0,sd0:"},
        {63, "on01,sw1.00,eo16.0,dr3.00,is0,ar10.00,sa0,sb0,sc0,sd0:"},
        {64, "on00,sw0.00,is4,sa0,sb0,sc0,sd0:"},
        {65, "ii5.00,cc8000,cl20,rc0,rl0,mn50,em0.00:"},
        {66, "on01,ti10,ei90.0,eo90.0,li0.020,rr5.0,dr5.0,mf20.000,gt0,bn0,gm0,bm0:"},
        {67, "ii5.00,cc9000,cl10,rc0,rl0,mn0,em0.00:"},
        {68, "tp0.300,ts0.200,to0.100,et0.000,tm1.000,xt0.050,of2207,sh717,ed0:"}};
    for (const auto& [n, t] : base) lines[static_cast<std::size_t>(n)] = t;
    return withLineChanges(lines, changes);
}

// On the node editor, or, for a fixture that sets pagesAlone_, on the power page made alone
// with the cost and town pages it writes into.
class PowerEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        writeLines(project_ / "elc_all.txt", powerNodeLines());
        writeLines(project_ / "twn2_power.txt", townPowerLines());
        if (pagesAlone_) {
            // The town page ties itself to the runoff model and salinity pages it opens.
            makePage(&hm::fe::EditorContext::runoffModelPage);
            makePage(&hm::fe::EditorContext::salinityPage);
            makePage(&hm::fe::EditorContext::costPage);
            pageContext_->addPage(makePage(&hm::fe::EditorContext::townPage)->setPanel);
            makePage(&hm::fe::EditorContext::powerPage);
            hm::fe::linkPowerPage(*context);
        }
    }
    hm::fe::PowerPage& page() { return *context->powerPage; }
    void tool(const char* name) { click(nodeEditor->toolButton(name)); }
    // The "Power" button on a power node, and the "House power" button on a town.
    void openPower(const std::string& file = "elc_all.txt") {
        open(file, 13);
        if (pageContext_) {
            context->HideAllPanels();
            page().openPowerNode();
        } else {
            tool("TBelec");
        }
    }
    void openTown(const std::string& file = "twn2_power.txt") {
        open(file, 12);
        if (pageContext_) page().openHouseSolar();
        else tool("TBhousesolar");
    }
    // A click on a source's box, a tab, a panel set and the save button.
    void box(QCheckBox* b) { b->click(); }
    void tab(int index) { emit page().sourceTabs->tabBar()->tabBarClicked(index); }
    void save() { page().saveSourceButton->click(); }
    static std::string text(const QLineEdit* e) { return e->text().toStdString(); }
};

}  // namespace hmtest

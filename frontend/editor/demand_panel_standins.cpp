/*
 * Provides two panels that open over the demand page, one with twelve monthly values and one with
 * a distribution set. attachDemandPanelStandIns makes both, adds them to the editor and fills the
 * demand page's two callbacks, through which that page opens them. Each opener sizes the editor to
 * its panel and raises it; the close buttons go through backToDemand, which restores the demand
 * page.
 */
#include "frontend/editor/demand_panel_standins.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frontend/editor/demand_page.h"
#include "frontend/editor/editor_numbers.h"
#include "frontend/editor/node_editor.h"
#include "frontend/main/qt_text.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// The editor was resized for the panel, so it has to be sized to the demand page again before that
// is shown below PanelTop.
void backToDemand(NodeEditor& editor, QWidget& panel, DemandPage& demand) {
    panel.hide();
    editor.sizeToPanel(demand);
    demand.move(0, editor.metrics.PanelTop);
    demand.show();
}

}  // namespace

MonthValuesStandIn::MonthValuesStandIn(NodeEditor& editor, DemandPage& demand)
    : EditorPage(editor, "Panelpanfac", 289, 260), demand_(demand) {
    Lpanfac = label("Lpanfac", "Monthly values", QRect(8, 4, 200, 18));
    button("Bpanfacclose", "X", QRect(262, 4, 22, 22), [this] { backToDemand(editor_, *this, demand_); });
    Lfillunit = label("Lfillunit", "", QRect(8, 24, 240, 18));
    Lmaxsupply = label("Lmaxsupply", "", QRect(8, 46, 80, 18));
    Lmaxsupply2 = label("Lmaxsupply2", "", QRect(90, 46, 60, 18));
    Emaxsupply = edit("Emaxsupply", "0", QRect(150, 44, 60, 22));
    Lumaxsupply = label("Lumaxsupply", "", QRect(214, 46, 30, 18));
    Lperday3 = label("Lperday3", "/day", QRect(246, 46, 30, 18));
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m) {
        // Two columns of six months. August is m = 7, so column 1, row 1: its label is at 148, 100
        // and its edit, Epan8, at 182, 98. Names count from 1, the Epan array from 0.
        const int col = m / 6, row = m % 6;
        label((std::string("Lpan") + std::to_string(m + 1)).c_str(), months[m], QRect(8 + col * 140, 74 + row * 26, 30, 18));
        Epan[static_cast<std::size_t>(m)] =
            edit((std::string("Epan") + std::to_string(m + 1)).c_str(), "1", QRect(42 + col * 140, 72 + row * 26, 70, 22));
    }
    label("Lpanall", "All", QRect(8, 232, 30, 18));
    Epanall = edit("Epanall", "1", QRect(42, 230, 70, 22));
}

void MonthValuesStandIn::openCropFactors() {
    Lpanfac->setText("Crop Usage Factors");
    Lfillunit->setText("Soil evapotranspiration factors");
    Lfillunit->show();
    use = 2;
    // The list type is spelled out because labels and edits are different pointer types, from
    // which none could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{Lmaxsupply, Lmaxsupply2, Lumaxsupply, Lperday3, Emaxsupply})
        w->hide();
    const std::vector<std::string> fields = SplitFields(editor_.nodeFileLines.at(24));
    // Stops at the shorter of the two: with nine fields, the last three months keep the text they
    // had, and fields past the twelfth are ignored.
    for (std::size_t m = 0; m < 12 && m < fields.size(); ++m)
        setEditText(Epan[m], std::string(hm::TrimBlanks(fields[m])));
    editor_.sizeToPanel(*this);
    move(0, editor_.metrics.PanelTop);
    // The demand page is not hidden here, so the panel has to be raised above it.
    raise();
    show();
}

DistributionStandIn::DistributionStandIn(NodeEditor& editor, DemandPage& demand)
    : EditorPage(editor, "PanelDist", 289, 200), demand_(demand) {
    label("Ldisttitle", "Water use distribution", QRect(8, 4, 200, 18));
    button("Bdistclose", "X", QRect(262, 4, 22, 22), [this] { backToDemand(editor_, *this, demand_); });
    label("Ldist", "Distribution set", QRect(8, 32, 110, 18));
    EDist = edit("EDist", "0", QRect(120, 30, 40, 22));
    label("Lsetpos", "Position", QRect(8, 58, 110, 18));
    Esetpos = edit("Esetpos", "0", QRect(120, 56, 40, 22));
    label("Lmodify", "Set to modify", QRect(8, 84, 110, 18));
    Emodify = edit("Emodify", "0", QRect(120, 82, 40, 22));
}

// The set is taken as text and put in both edits as given: "4" shows 4 in EDist and in Emodify,
// with position 0.
void DistributionStandIn::openSet(const std::string& set) {
    editor_.sizeToPanel(*this);
    move(0, editor_.metrics.PanelTop);
    raise();
    show();
    Esetpos->setText("0");
    setEditText(EDist, set);
    setEditText(Emodify, set);
    BBsavedistTag = 3;
}

// Meant to be called once per editor: another call would add a second pair of panels and point the
// callbacks at them. The panels keep a reference to demand, so it must outlive them.
void attachDemandPanelStandIns(NodeEditor& editor, DemandPage& demand) {
    auto* months = new MonthValuesStandIn(editor, demand);
    auto* distribution = new DistributionStandIn(editor, demand);
    editor.addPage(months);
    editor.addPage(distribution);
    // Captures the pointer by value, as the local variable ends with this function; the panel must
    // still exist whenever the callback runs.
    demand.openCropFactors = [months] { months->openCropFactors(); };
    demand.openDistribution = [distribution](const std::string& set) { distribution->openSet(set); };
}

}  // namespace hm::fe

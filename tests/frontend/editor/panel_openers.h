#pragma once
// The panels and parts of the node editor that a page's buttons open beyond the ways to the
// pages' applies (page_cases.h): the set editor from an industry's Demand page and from a
// plant's Cost page, a diversion's month table, the town's drawing and its component list, a
// power node's supply order panel. Each with a node that shows it and the steps that open it as
// the user opens it. The leaving-question rows change each one (typed_edits_test.cpp); the
// input guard walks the editor after each step (page_choices_setup_test.cpp).

#include <QLineEdit>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/gui/editor/node_editor.h"

namespace hmtest {

struct PanelOpener {
    std::string name;
    std::string control;  // the object name of what it opens
    std::string file;     // a node of the example that shows it
    std::vector<std::string> steps;
};

// The industry's set 1 opened from its Demand page (it follows set 0 as stored).
inline std::vector<std::string> setFromDemand() { return {"TBdemand", "Einddist=1", "BBdistribution", "BBuddist"}; }

inline const std::vector<PanelOpener>& panelOpeners() {
    static const std::vector<PanelOpener> rows{
        {"setCellFromDemand", "SGdist", "in_works.txt", setFromDemand()},
        {"setCellFromCost", "SGdist", "tp_works.txt", {"TBcost", "Einfmthvar=1", "BBinfmthvar"}},
        {"monthTable", "SGtake", "dv_weir.txt", {"TBdivert"}},
        {"townDrawing", "PaintBox1", "twn2_town.txt", {"TBlayout"}},
        {"townComponents", "CLBurbsee", "twn2_town.txt", {"TBlayout", "BBhcl"}},
        {"supplyOrder", "Peorder", "elc_grid.txt", {"TBelec", "BBeorder"}},
    };
    return rows;
}

inline const PanelOpener& panelOpener(const std::string& name) {
    for (const PanelOpener& row : panelOpeners())
        if (row.name == name) return row;
    throw std::out_of_range("no panel opener " + name);
}

// The step of a walk to a control: a button pressed by name (`press`), or "<box>=<text>" typed
// into a box shown.
inline bool takeStep(hm::fe::NodeEditor& editor, const std::string& step,
                     const std::function<bool(const std::string&)>& press) {
    if (const std::size_t eq = step.find('='); eq != std::string::npos) {
        for (QLineEdit* e : editor.findChildren<QLineEdit*>(QString::fromStdString(step.substr(0, eq))))
            if (e->isVisible()) {
                e->setText(QString::fromStdString(step.substr(eq + 1)));
                return true;
            }
        return false;
    }
    return press(step);
}

}  // namespace hmtest

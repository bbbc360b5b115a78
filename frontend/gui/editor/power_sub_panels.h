#pragma once
// The four sub-panels of the power page, which lie in one place over its cost panel, and
// the page buttons that open them:
//
//   panel        object name    opened by                               writes
//   supply order Peorder        "supply order" (BBeorder)               line 39 itself
//   sale price   Psaleprice     "update supply price" (BBaddsupplyprice) line 15 or 68 itself
//   PV shading   Pshade         "shading input" (BBshadeinput)          Epanshade1-4 (page save)
//   grid timing  Pgridsupply    "utilise cheap energy" (BBcheapnrg)     four mask edits (page save)
//
// Opening the supply order, sale price or grid timing panel hides the other three; the
// shading button shows or hides only its own panel. The power page makes one of these with
// itself as the parent and connects its buttons to the four openers; choosing a source,
// saving the page and the openers of the page hide the panels (hideAll and friends).

#include "frontend/gui/editor/grid_timing_panel.h"
#include "frontend/gui/editor/sale_price_panel.h"
#include "frontend/gui/editor/shade_panel.h"
#include "frontend/gui/editor/supply_order_panel.h"

namespace hm::fe {

class PowerSubPanels {
public:
    PowerSubPanels(EditorContext& editor, QWidget* powerPage);

    // "supply order": the other three hidden, line 39 read and shown.
    void showSupplyOrder();
    // "update supply price" / "Add a reference price": hides the panel when it is open,
    // otherwise hides the other three and shows it.
    void toggleSalePrice();
    // "shading input": shows or hides the shading panel alone.
    void toggleShade();
    // "utilise cheap energy": as the price button, for the grid timing panel.
    void toggleGridTiming();
    // Hides all four.
    void hideAll();

    SupplyOrderPanel* supplyOrderPanel = nullptr;
    SalePricePanel* salePricePanel = nullptr;
    ShadePanel* shadePanel = nullptr;
    GridTimingPanel* gridTimingPanel = nullptr;
};

}  // namespace hm::fe

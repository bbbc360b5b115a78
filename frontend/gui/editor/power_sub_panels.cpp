/*
 * Switches the power page between four panels that share one place by hiding the others before one
 * is shown. No field records which is open: the toggles ask the panel's own hidden state, so it
 * may be hidden from elsewhere without upsetting them.
 */
#include "frontend/gui/editor/power_sub_panels.h"

namespace hm::fe {

PowerSubPanels::PowerSubPanels(EditorContext& editor, QWidget* powerPage)
    : supplyOrderPanel(new SupplyOrderPanel(editor, powerPage)),
      salePricePanel(new SalePricePanel(editor, powerPage)),
      shadePanel(new ShadePanel(editor, powerPage)),
      gridTimingPanel(new GridTimingPanel(editor, powerPage)) {}

void PowerSubPanels::showSupplyOrder() {
    shadePanel->hide();
    gridTimingPanel->hide();
    salePricePanel->hide();
    supplyOrderPanel->openOrder();
}

void PowerSubPanels::toggleSalePrice() {
    // isHidden() is Qt's explicit hide flag, so a panel left open still counts as open while its
    // parent page is out of sight.
    if (!salePricePanel->isHidden()) {
        salePricePanel->hide();
        return;
    }
    shadePanel->hide();
    gridTimingPanel->hide();
    supplyOrderPanel->hide();
    salePricePanel->showPlaced();
}

void PowerSubPanels::toggleShade() { shadePanel->toggleShade(); }

void PowerSubPanels::toggleGridTiming() {
    if (!gridTimingPanel->isHidden()) {
        gridTimingPanel->hide();
        return;
    }
    salePricePanel->hide();
    supplyOrderPanel->hide();
    shadePanel->hide();
    gridTimingPanel->showPlaced();
}

void PowerSubPanels::hideAll() {
    supplyOrderPanel->hide();
    salePricePanel->hide();
    shadePanel->hide();
    gridTimingPanel->hide();
}

}  // namespace hm::fe

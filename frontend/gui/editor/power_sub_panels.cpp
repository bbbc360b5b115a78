#include "frontend/gui/editor/power_sub_panels.h"

namespace hm::fe {

PowerSubPanels::PowerSubPanels(NodeEditor& editor, QWidget* powerPage)
    : Peorder(new SupplyOrderPanel(editor, powerPage)),
      Psaleprice(new SalePricePanel(editor, powerPage)),
      Pshade(new ShadePanel(editor, powerPage)),
      Pgridsupply(new GridTimingPanel(editor, powerPage)) {}

void PowerSubPanels::BBeorderMouseUp() {
    Pshade->hide();
    Pgridsupply->hide();
    Psaleprice->hide();
    Peorder->BBeorderMouseUp();
}

void PowerSubPanels::BBaddsupplypriceClick() {
    if (!Psaleprice->isHidden()) {
        Psaleprice->hide();
        return;
    }
    Pshade->hide();
    Pgridsupply->hide();
    Peorder->hide();
    Psaleprice->showPlaced();
}

void PowerSubPanels::BBshadeinputClick() { Pshade->BBshadeinputClick(); }

void PowerSubPanels::BBcheapnrgClick() {
    if (!Pgridsupply->isHidden()) {
        Pgridsupply->hide();
        return;
    }
    Psaleprice->hide();
    Peorder->hide();
    Pshade->hide();
    Pgridsupply->showPlaced();
}

void PowerSubPanels::hideAll() {
    Peorder->hide();
    Psaleprice->hide();
    Pshade->hide();
    Pgridsupply->hide();
}

}  // namespace hm::fe

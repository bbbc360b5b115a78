// The power page of the node editor, made and attached to the energy and house-solar
// toolbar buttons.

#include "frontend/gui/editor/node_editor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "frontend/gui/editor/cost_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/town_page.h"

namespace hm::fe {

void NodeEditor::addPowerPages() {
    powerPage = new PowerPage(*this);
    addPage(powerPage);
    // The energy button (TBelec, set with the cost page) opens the page on a power node.
    setToolOpener("TBhousesolar", [this] { powerPage->openHouseSolar(); });
    // The cost page's type code and help topic as the power page leaves them.
    powerPage->setCostPageTag = [this](int tag) {
        costPage->typeCode = tag;
        costPage->helpTag = 4;
    };
    // The town page's dwellings and the cost page's copy: the domestic page writes them,
    // and a change of persons per dwelling shows them again.
    powerPage->setDwellings = [this](const QString& dwellings) {
        if (townPage->dwellingCountEdit->text() != dwellings) townPage->dwellingCountEdit->setText(dwellings);
        costPage->costDwellingsEdit->setText(dwellings);
    };
    connect(townPage->personsPerDwellingEdit, &QLineEdit::textChanged, this, [this] { powerPage->showDwellings(townPage->dwellingCountEdit->text()); });
}

}  // namespace hm::fe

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
    Ppower = new PowerPage(*this);
    addPage(Ppower);
    // The energy button (TBelec, set with the cost page) opens the page on a power node.
    setToolOpener("TBhousesolar", [this] { Ppower->openHouseSolar(); });
    // The cost page's type code and help topic as the power page leaves them.
    Ppower->setCostPageTag = [this](int tag) {
        Pcost->typeCode = tag;
        Pcost->helpTag = 4;
    };
    // The town page's dwellings and the cost page's copy: the domestic page writes them,
    // and a change of persons per dwelling shows them again.
    Ppower->setDwellings = [this](const QString& dwellings) {
        if (Panelhouse->dwellingCountEdit->text() != dwellings) Panelhouse->dwellingCountEdit->setText(dwellings);
        Pcost->costDwellingsEdit->setText(dwellings);
    };
    connect(Panelhouse->personsPerDwellingEdit, &QLineEdit::textChanged, this, [this] { Ppower->showDwellings(Panelhouse->dwellingCountEdit->text()); });
}

}  // namespace hm::fe

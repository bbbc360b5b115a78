// The power page of the node editor, made and attached to the energy and house-solar
// toolbar buttons, and tied to the cost and town pages; what the energy button opens.

#include "frontend/gui/editor/node_editor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include "frontend/gui/editor/cost_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/town_page.h"
#include "platform/core/node_layout.h"

namespace nf = hm::nodefile;

namespace hm::fe {

void linkPowerPage(EditorContext& editor) {
    PowerPage* power = editor.powerPage;
    // The cost page's type code and help topic as the power page leaves them.
    power->setCostPageTag = [&editor](int tag) {
        editor.costPage->typeCode = tag;
        editor.costPage->helpTag = 4;
    };
    // The town page's dwellings and the cost page's copy: the domestic page writes them,
    // and a change of persons per dwelling shows them again.
    power->setDwellings = [&editor](const QString& dwellings) {
        // The town page's count the user typed stays typed.
        QLineEdit* townDwellings = editor.townPage->dwellingCountEdit;
        if (townDwellings->text() != dwellings && !editor.controlEdited(townDwellings, false))
            townDwellings->setText(dwellings);
        editor.costPage->costDwellingsEdit->setText(dwellings);
    };
    TownPage* town = editor.townPage;
    QObject::connect(town->personsPerDwellingEdit, &QLineEdit::textChanged, power,
                     [power, town] { power->showDwellings(town->dwellingCountEdit->text()); });
}

void openEnergyPage(EditorContext& editor) {
    editor.HideAllPanels();
    const std::string kind = editor.nodeFileLines.size() > nf::head::kindWord
                                 ? editor.nodeFileLines.at(nf::head::kindWord)
                                 : std::string();
    if (kind == "industry" || kind == "town") editor.costPage->openEnergyDemand();
    else if (kind == "power") editor.powerPage->openPowerNode();
}

void NodeEditor::addPowerPages() {
    powerPage = new PowerPage(*this);
    addPage(powerPage);
    // The energy button (TBelec, set with the cost page) opens the page on a power node.
    setToolOpener("TBhousesolar", [this] { powerPage->openHouseSolar(); });
    linkPowerPage(*this);
}

}  // namespace hm::fe

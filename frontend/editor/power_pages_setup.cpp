// The power page of the node editor, made and attached to the energy and house-solar
// toolbar buttons.

#include "frontend/editor/node_editor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "frontend/editor/power_page.h"
#include "frontend/editor/town_page.h"

namespace hm::fe {

void NodeEditor::addPowerPages() {
    Ppower = new PowerPage(*this);
    addPage(Ppower);
    // The energy button: the power page on a power node; on a town or an industry the cost
    // page's energy demand.
    setToolOpener("TBelec", [this] {
        HideAllPanels();
        const std::string kind = nodeFileLines.size() > kTownKindLine ? nodeFileLines.at(kTownKindLine) : "";
        if (kind == "power") Ppower->openPowerNode();
    });
    setToolOpener("TBhousesolar", [this] { Ppower->TBhousesolarClick(); });
    // The town page's dwellings: the domestic page writes them, and a change of persons
    // per dwelling shows them again.
    Ppower->setDwellings = [this](const QString& dwellings) {
        if (Panelhouse->Edwell->text() != dwellings) Panelhouse->Edwell->setText(dwellings);
    };
    connect(Panelhouse->Eppd, &QLineEdit::textChanged, this, [this] { Ppower->EppdChange(Panelhouse->Edwell->text()); });
    for (QWidget* w : Ppower->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            const QSize need = w->sizeHint();
            if (need.width() > w->width() || need.height() > w->height())
                w->resize(std::max(w->width(), need.width()), std::max(w->height(), need.height()));
        }
}

}  // namespace hm::fe

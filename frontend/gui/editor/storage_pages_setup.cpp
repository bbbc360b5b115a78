// The storage, volume-area, aquifer, demand, routing, diversion and treatment pages of the
// node editor, made and attached to their toolbar buttons.

#include "frontend/gui/editor/node_editor.h"
#include "frontend/core/node_types.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <initializer_list>

#include "frontend/gui/editor/aquifer_page.h"
#include "frontend/gui/editor/demand_page.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/monthly_value_panel.h"
#include "frontend/gui/editor/diversion_page.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/loss_modifier_page.h"
#include "frontend/gui/editor/routing_page.h"
#include "frontend/gui/editor/storage_page.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/gui/editor/treatment_page.h"
#include "frontend/gui/editor/volume_area_page.h"
#include "platform/core/node_layout.h"

namespace nf = hm::nodefile;

namespace hm::fe {

void NodeEditor::addStoragePages() {
    Panelstore = new StoragePage(*this);
    addPage(Panelstore);
    setToolOpener("TBvolume", [this] {
        RefreshUnitFactors();
        Panelstore->TBvolumeClick();
    });
    PanelTreat = new TreatmentPage(*this);
    addPage(PanelTreat);
    setToolOpener("TBtreat", [this] {
        RefreshUnitFactors();
        PanelTreat->TBtreatClick();
    });
    Panelvar = new DiversionPage(*this);
    addPage(Panelvar);
    setToolOpener("TBdivert", [this] {
        RefreshUnitFactors();
        Panelvar->TBdivertClick();
    });
    Panelrout = new RoutingPage(*this);
    addPage(Panelrout);
    setToolOpener("TBsurcharge", [this] {
        RefreshUnitFactors();
        Panelrout->TBsurchargeClick();
    });
    Panelldm = new LossModifierPage(*this);
    addPage(Panelldm);
    Panelrout->openLossPage = [this] { Panelldm->open(); };
    PanelVolarea = new VolumeAreaPage(*this);
    addPage(PanelVolarea);
    PanelAq = new AquiferPage(*this);
    addPage(PanelAq);
    PanelVolarea->openAquiferPage = [this] { PanelAq->open(); };
    PanelVolarea->fevaFileChosen = [this](const std::string& file) {
        Panelrout->Efevafile2->setText(QString::fromStdString(file));
    };
    Paneldem = new DemandPage(*this);
    addPage(Paneldem);
    // The shared panels: the industry's crop factors and distribution set, a store's fill
    // levels and filling rate, and the storage page's pan factors and supply limit.
    Paneldem->openCropFactors = [this] { Panelpanfac->BBstressClick(*Paneldem); };
    Paneldem->openDistribution = [this](const std::string& set) {
        DistributionCaller caller;
        caller.page = Paneldem;
        caller.returnPage = kReturnDemand;
        caller.kind = 0;
        caller.accepted = [this](const std::string& chosen) { Paneldem->Einddist->setText(QString::fromStdString(chosen)); };
        PanelDist->open(caller, set);
    };
    // A store's or an aquifer's internal use follows a monthly use set of its own.
    Paneldem->openStoreDistribution = [this](const std::string& set) {
        DistributionCaller caller;
        caller.page = Paneldem;
        caller.returnPage = kReturnDemand;
        caller.kind = 0;
        // An aquifer keeps the set as the line of its pattern beside its yearly kilolitres;
        // a store's scheduled release line takes the use fraction typed on the demand page (shown again with
        // two decimals), the chosen set and the spill tick as they stand on the page.
        if (nodeFileLines.size() > nf::head::typeCode &&
            TextToIntRounded(nodeFileLines.at(nf::head::typeCode), 0) == kTypeAquifer) {
            caller.writeLines = [](ApplyDraft& draft, int chosen) {
                draft.set(nf::aquifer::scheduledExtraction,
                          AquiferLineWithSet(draft.get(nf::aquifer::scheduledExtraction), chosen));
            };
        } else {
            caller.writeLines = [this](ApplyDraft& draft, int chosen) {
                const std::string fraction = FormatDecimals(editText(Paneldem->ESd), 2);
                draft.setEdit(Paneldem->ESd, fraction);
                draft.set(nf::store::scheduledRelease,
                          storeInternalUseLine(draft.get(nf::store::scheduledRelease), fraction, chosen,
                                               Paneldem->CBusedivert->isChecked()));
            };
        }
        caller.accepted = [this](const std::string& chosen) { Paneldem->EId->setText(QString::fromStdString(chosen)); };
        PanelDist->open(caller, set);
    };
    connect(Paneldem->BBdml, &QPushButton::clicked, this, [this] { Panelpanfac->BBdmlClick(*Paneldem); });
    connect(Paneldem->BBfillrate, &QPushButton::clicked, this, [this] { Panelpanfac->BBfillrateClick(*Paneldem); });
    connect(Panelstore->BBpan, &QPushButton::clicked, this, [this] { Panelpanfac->BBpanClick(*Panelstore); });
    connect(Panelstore->BitBtn6, &QPushButton::clicked, this, [this] { Panelpanfac->BitBtn6Click(*Panelstore); });
    setToolOpener("TBdemand", [this] {
        RefreshUnitFactors();
        Paneldem->TBdemandClick();
    });
    setToolOpener("TBvolarea", [this] {
        RefreshUnitFactors();
        PanelVolarea->TBvolareaClick();
    });
}

}  // namespace hm::fe

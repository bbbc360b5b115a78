// The storage, volume-area, aquifer, demand, routing, diversion and treatment pages of the
// node editor, made and attached to their toolbar buttons.

#include "frontend/gui/editor/node_editor.h"
#include "frontend/core/number_text.h"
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
#include "platform/core/numbers.h"
#include "frontend/gui/editor/treatment_page.h"
#include "frontend/gui/editor/volume_area_page.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/store.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

void NodeEditor::addStoragePages() {
    storagePage = new StoragePage(*this);
    addPage(storagePage);
    setToolOpener("TBvolume", [this] {
        RefreshUnitFactors();
        storagePage->open();
    });
    treatmentPage = new TreatmentPage(*this);
    addPage(treatmentPage);
    setToolOpener("TBtreat", [this] {
        RefreshUnitFactors();
        treatmentPage->open();
    });
    diversionPage = new DiversionPage(*this);
    addPage(diversionPage);
    setToolOpener("TBdivert", [this] {
        RefreshUnitFactors();
        diversionPage->open();
    });
    routingPage = new RoutingPage(*this);
    addPage(routingPage);
    setToolOpener("TBsurcharge", [this] {
        RefreshUnitFactors();
        routingPage->open();
    });
    lossModifierPage = new LossModifierPage(*this);
    addPage(lossModifierPage);
    routingPage->openLossPage = [this] { lossModifierPage->open(); };
    volumeAreaPage = new VolumeAreaPage(*this);
    addPage(volumeAreaPage);
    aquiferPage = new AquiferPage(*this);
    addPage(aquiferPage);
    volumeAreaPage->openAquiferPage = [this] { aquiferPage->open(); };
    volumeAreaPage->fevaFileChosen = [this](const std::string& file) {
        routingPage->fevaFileEdit->setText(QString::fromStdString(file));
    };
    demandPage = new DemandPage(*this);
    addPage(demandPage);
    // The shared panels: the industry's crop factors and distribution set, a store's fill
    // levels and filling rate, and the storage page's pan factors and supply limit.
    demandPage->openCropFactors = [this] { monthlyValuePanel->openCropFactors(*demandPage); };
    demandPage->openDistribution = [this](const std::string& set) {
        DistributionCaller caller;
        caller.page = demandPage;
        caller.returnPage = kReturnDemand;
        caller.kind = 0;
        caller.accepted = [this](const std::string& chosen) {
            demandPage->industryDistributionEdit->setText(QString::fromStdString(chosen));
        };
        distributionView->open(caller, set);
    };
    // A store's or an aquifer's internal use follows a monthly use set of its own.
    demandPage->openStoreDistribution = [this](const std::string& set) {
        DistributionCaller caller;
        caller.page = demandPage;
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
                // The typed fraction written whole, shown again with two decimals.
                const std::optional<double> typed = ReadNumberText(editText(demandPage->internalUseEdit));
                if (!typed)
                    throw hm::ConversionError("'" + editText(demandPage->internalUseEdit) + "' is not a number");
                draft.setEdit(demandPage->internalUseEdit, hm::formatPrintf("%.2f", *typed));
                draft.set(nf::store::scheduledRelease,
                          storeInternalUseLine(draft.get(nf::store::scheduledRelease), StoredNumberText(*typed, 1.0), chosen,
                                               demandPage->spillInsteadCheck->isChecked()));
            };
        }
        caller.accepted = [this](const std::string& chosen) {
            demandPage->useSetEdit->setText(QString::fromStdString(chosen));
        };
        distributionView->open(caller, set);
    };
    connectGuarded(demandPage->fillLevelsButton, &QPushButton::clicked, this,
                   [this] { monthlyValuePanel->openFillLevels(*demandPage); });
    connectGuarded(demandPage->fillRateButton, &QPushButton::clicked, this,
                   [this] { monthlyValuePanel->openSupplyTo(*demandPage); });
    connectGuarded(storagePage->panFactorsButton, &QPushButton::clicked, this,
                   [this] { monthlyValuePanel->openPanFactors(*storagePage); });
    connectGuarded(storagePage->supplyLimitButton, &QPushButton::clicked, this,
                   [this] { monthlyValuePanel->openSupplyFrom(*storagePage); });
    setToolOpener("TBdemand", [this] {
        RefreshUnitFactors();
        demandPage->open();
    });
    setToolOpener("TBvolarea", [this] {
        RefreshUnitFactors();
        volumeAreaPage->open();
    });
}

}  // namespace hm::fe

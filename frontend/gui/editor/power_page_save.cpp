// "Save page showing": the lines of the source shown, the sources bitmask, the location and
// the hydro node lines, built and checked whole before anything is written.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/sale_price_panel.h"
#include "frontend/gui/editor/value_checks.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

// Appends the items of one line; formatted texts go back into their edits once the save
// has gone through.
class ItemWriter {
public:
    ItemWriter(ApplyDraft& draft, std::string& out) : draft_(draft), out_(out) {}

    // Judges each item the user changed against the bound of its field in `line` (a
    // bounded line of the node file) before it is written.
    void judgeAgainst(const EditorContext& editor, const hm::nodefile::NodeLine* line) {
        editor_ = &editor;
        line_ = line;
    }

    // The edit's text with `decimals`; appended when `always` or its value is over 0.00001.
    // Returns the value (the whole number plus 0.0001 for 0 decimals).
    double formatted(const char* tag, QLineEdit* e, int decimals, bool always, bool first = false) {
        if (editor_ && line_) refuseBeyondLineBound(*editor_, e, *line_, itemCount(), 1.0, tag);
        double value = 0.0;
        const std::string text = format(e, decimals, value);
        draft_.setEdit(e, text);
        if (always || value > 0.00001) append(tag, text, first);
        return value;
    }
    // The value as formatting reads it; the edit keeps its text.
    double value(QLineEdit* e, int decimals) {
        double value = 0.0;
        format(e, decimals, value);
        return value;
    }
    // The edit formatted and written back, its value returned, nothing appended.
    double formattedOnly(QLineEdit* e, int decimals, std::string* text = nullptr) {
        double value = 0.0;
        const std::string t = format(e, decimals, value);
        draft_.setEdit(e, t);
        if (text != nullptr) *text = t;
        return value;
    }
    void append(const char* tag, const std::string& text, bool first = false) {
        if (!first) out_ += ',';
        out_ += tag;
        out_ += text;
    }

private:
    static std::string format(QLineEdit* e, int decimals, double& value) {
        const std::string typed = fieldNumberText(e);
        // An item typed with more decimals than the page writes keeps them.
        std::string text = FormatDecimalsAsTyped(typed, decimals, value);
        if (decimals == 0 && text.empty())
            throw ApplyRefused("\"" + typed + "\" is too large for a whole number - nothing was changed");
        return text;
    }
    std::size_t itemCount() const {
        return out_.empty() ? 0 : static_cast<std::size_t>(std::count(out_.begin(), out_.end(), ',')) + 1;
    }
    ApplyDraft& draft_;
    std::string& out_;
    const EditorContext* editor_ = nullptr;
    const hm::nodefile::NodeLine* line_ = nullptr;
};

// A text written raw into a line: one that holds a delimiter would split the item.
std::string rawItem(QLineEdit* e, const std::string& what) {
    const std::string text = editText(e);
    if (HasItemDelimiter(text))
        throw ApplyRefused(what + " \"" + text +
                           "\" holds a \",\", \";\", \":\" or \"/\", which would split the node line - nothing was "
                           "changed");
    return text;
}

// The settings items of a solar panel set, and the location line it shares with the others.
void writeSolarItems(const PowerPage& p, ApplyDraft& draft, ItemWriter& S) {
    const std::string lat = FormatDecimals(fieldNumberText(p.latitudeEdit), 3);
    const std::string lon = FormatDecimals(fieldNumberText(p.longitudeEdit), 3);
    draft.setEdit(p.latitudeEdit, lat);
    draft.setEdit(p.longitudeEdit, lon);
    draft.set(p.mode == kPowerNodePage ? kLocationLine : kTownLocationLine, lat + "," + lon + ":");
    S.formatted("sw", p.solarRadiationEdit, 2, true);
    S.formatted("eo", p.panelEfficiencyEdit, 1, false);
    S.formatted("dr", p.inverterEdit, 2, false);
    if (p.shareRadios[0]->isChecked()) {
        S.append("is", "4");
    } else {
        for (std::size_t i = 1; i < 4; ++i)
            if (p.shareRadios[i]->isChecked()) {
                S.append("is", hm::formatPrintf("%i", p.shareTags[i - 1]));
                break;
            }
    }
    S.formatted("ar", p.panelAreaEdit, 2, false);
    S.formatted("ag", p.panelFacingEdit, 1, false);
    S.formatted("tl", p.panelTiltEdit, 1, false);
    const char* shadeTags[] = {"sa", "sb", "sc", "sd"};
    for (std::size_t i = 0; i < 4; ++i)
        S.append(shadeTags[i], rawItem(p.panelShadeEdits[i], "Shade entry " + std::to_string(i + 1)));
    S.formatted("ht", p.horizontalTrackingEdit, 1, false);
    S.formatted("vt", p.verticalTrackingEdit, 1, false);
}

void writeBatteryItems(const PowerPage& p, ItemWriter& S) {
    S.formatted("ti", p.batterySizeEdit, 0, true);
    const double ei = std::min(S.formattedOnly(p.rechargeEfficiencyEdit, 1), 100.0);
    if (ei > 0.00001) S.append("ei", hm::formatPrintf("%0.1f", ei + 0.0001));
    const double eo = std::min(S.formattedOnly(p.dischargeEfficiencyEdit, 1), 100.0);
    if (eo > 0.00001) S.append("eo", hm::formatPrintf("%0.1f", eo));
    S.formatted("li", p.batteryLossEdit, 3, false);
    S.formatted("rr", p.rechargeRateEdit, 1, false);
    S.formatted("dr", p.dischargeRateEdit, 1, false);
    const double mf = std::min(S.formattedOnly(p.lowerLimitEdit, 1), 100.0);
    if (mf > 0.00001) S.append("mf", hm::formatPrintf("%0.3f", mf));
    S.formatted("bf", p.batteryPriorityEdit, 1, false);
    S.formatted("gi", p.storeFractionEdit, 1, false);
    S.formatted("gr", p.maxRechargeEdit, 1, false);
    S.formatted("gt", p.rechargeHoursEdit, 0, false);
    S.formatted("bn", p.avoidanceHoursEdit, 0, false);
    S.formatted("gm", p.rechargeMonthsEdit, 0, false);
    S.formatted("bm", p.avoidanceMonthsEdit, 0, false);
}

void writeWindItems(const PowerPage& p, ItemWriter& S) {
    S.append("ds", p.powerCurveCheck->isChecked() ? "01" : "00");
    S.formatted("ti", p.turbineCountEdit, 0, false);
    S.formatted("ap", p.windPowerEdit, 1, false);
    S.formatted("ar", p.sweptAreaEdit, 1, false);
    S.formatted("eo", p.windEfficiencyEdit, 1, false);
    S.formatted("mx", p.cutoutSpeedEdit, 1, false);
    S.formatted("hd", p.optimumTipSpeedEdit, 1, false);
    S.formatted("mf", p.maximumTipSpeedEdit, 1, false);
    S.append("fn", rawItem(p.powerCurveFileEdit, "The file name"));
}

// The pumped hydro items and its source and tail node lines; the pipeline's head loss is
// reported (and warned of past 15 percent of the head) once everything is checked.
void writeHydroItems(const PowerPage& p, ApplyDraft& draft, ItemWriter& S,
                     std::vector<std::string>& headLossMessages) {
    S.append("ds", p.hydroFileCheck->isChecked() ? "01" : "00");
    std::string headText, tailText, sizeText;
    const double hw = S.formattedOnly(p.hydroSourceNodeEdit, 0, &headText);
    if (hw > 0.00001) S.append("hw", headText);
    const double tw = S.formattedOnly(p.tailwaterNodeEdit, 0, &tailText);
    if (tw > 0.00001) S.append("tw", tailText);
    const double size = S.formattedOnly(p.generatorSizeEdit, 0, &sizeText);
    if (size > 0.00001) S.append("ti", sizeText);
    const double eo = S.value(p.generatorEfficiencyEdit, 1);
    if (eo > 0.00001) S.append("eo", GeneralNumberText(eo));
    const double mf = S.value(p.minimumRateEdit, 2);
    if (mf > 0.00001) S.append("mf", GeneralNumberText(mf / 100.0));
    const double pump = S.formatted("rr", p.pumpSizeEdit, 0, false);
    const double ei = S.value(p.pumpEfficiencyEdit, 1);
    if (ei > 0.00001) S.append("ei", GeneralNumberText(ei));
    const double head = S.formatted("hd", p.storageHeadEdit, 1, false);
    S.formatted("sg", p.specificGravityEdit, 1, false);
    const double hc = S.formatted("hc", p.hazenWilliamsEdit, 1, false);
    const double pd = S.formatted("pd", p.pipeDiameterEdit, 1, false);
    const double pl = S.formatted("pl", p.pipeLengthEdit, 1, false);
    S.append("fn", rawItem(p.hydroFileEdit, "The file name"));
    if (!headText.empty()) draft.set(kHydroSourceNodeLine, headText);
    if (!tailText.empty()) draft.set(kHydroTailNodeLine, tailText);
    // The whole number as formatted: the presence value less its 0.0001.
    const float generator = static_cast<float>(std::trunc(size));
    const float pumpRate = static_cast<float>(std::trunc(pump));
    if (const auto loss = PipelineHeadLoss(generator, pumpRate, static_cast<float>(head),
                                           static_cast<float>(hc), static_cast<float>(pd),
                                           static_cast<float>(pl))) {
        headLossMessages.push_back(hm::formatPrintf(
            "Pipeline Headloss\nGenerating headloss = %0.1f m  Recharging headloss = %0.1f m\n Maximum "
            "pipeline loss is %0.0f percent of the available head",
            static_cast<double>(loss->generating), static_cast<double>(loss->recharging),
            static_cast<double>(loss->percent)));
        if (loss->percent > 15.0f)
            headLossMessages.push_back(hm::formatPrintf(
                "Pipeline Headloss Warning!\ngenerating headloss = %0.1f m  recharging headloss = %0.1f "
                "m\n Maximum pipeline loss is %0.0f percent of the available head\nEither reduce length "
                "or increase diameter ",
                static_cast<double>(loss->generating), static_cast<double>(loss->recharging),
                static_cast<double>(loss->percent)));
    }
}

// Hydrogen, diesel and natural gas.
void writeFuelItems(const PowerPage& p, int code, ItemWriter& S) {
    switch (code) {
        case kSourceHydrogen:
            S.formatted("rr", p.electrolyserSizeEdit, 0, true);
            S.formatted("ti", p.hydrogenStorageEdit, 0, false);
            S.formatted("ei", p.electrolyserEfficiencyEdit, 1, false);
            S.formatted("dr", p.fuelCellSizeEdit, 0, false);
            S.formatted("eo", p.fuelCellEfficiencyEdit, 1, false);
            S.formatted("fe", p.fuelEnergyEdit, 1, false);
            break;
        case kSourceDiesel:
            S.formatted("dr", p.dieselGeneratorEdit, 1, true);
            S.formatted("eo", p.dieselEfficiencyEdit, 1, false);
            S.formatted("fe", p.dieselEnergyEdit, 2, false);
            S.formatted("gg", p.dieselCo2Edit, 2, false);
            S.formatted("fc", p.dieselCostEdit, 2, false);
            break;
        default:
            S.formatted("dr", p.gasGeneratorEdit, 0, true);
            S.formatted("eo", p.gasEfficiencyEdit, 1, false);
            S.formatted("fe", p.gasEnergyEdit, 1, false);
            S.formatted("gg", p.gasCo2Edit, 2, false);
            S.formatted("fc", p.gasCostEdit, 2, false);
            break;
    }
}

void writeNetworkItems(const PowerPage& p, ItemWriter& C) {
    C.formatted("tp", p.gridPeakPriceEdit, 2, true, true);
    C.formatted("ts", p.gridShoulderPriceEdit, 2, true);
    C.formatted("to", p.gridOffPeakPriceEdit, 2, true);
    C.formatted("tm", p.gridTransmissionEdit, 2, true);
    C.formatted("xt", p.exportTariffEdit, 2, true);
    C.formatted("gg", p.gridCo2Edit, 2, true);
    C.append("of", hm::formatPrintf("%i", fieldHour(p.offPeakFromEdit) * 100 + fieldHour(p.offPeakToEdit)));
    C.append("sh", hm::formatPrintf("%i", fieldHour(p.shoulderFromEdit) * 100 + fieldHour(p.shoulderToEdit)));
}

// The cost items; returns whether the cost line is written.
bool writeCostItems(const PowerPage& p, int code, ItemWriter& C) {
    // A source shown without costs (every cost field empty) keeps its cost line.
    bool costsShown = false;
    for (QLineEdit* e : p.costEdits())
        costsShown = costsShown || !e->text().trimmed().isEmpty();
    if (code == kSourceNetwork) {
        C.formatted("ii", p.interestRateEdit, 2, true);
    } else if (costsShown) {
        std::string interest;
        const double ii = C.formattedOnly(p.interestRateEdit, 2, &interest);
        C.append("ii", ii > 0.00001 ? interest : std::string("0.0"), true);
    }
    if (costsShown || code == kSourceNetwork) {
        C.formatted("cc", p.capitalCostEdit, 0, true);
        C.formatted("cl", p.capitalLifeEdit, 0, true);
        C.formatted("rc", p.replaceCostEdit, 0, false);
        C.formatted("rl", p.replaceLifeEdit, 0, false);
        C.formatted("mn", p.maintenanceEdit, 0, false);
        C.formatted("em", p.embodiedEnergyEdit, 2, true);
    }
    return costsShown || code == kSourceNetwork;
}

}  // namespace

std::optional<HydroHeadLoss> PipelineHeadLoss(float generatorKw, float pumpKlPerHour, float head, float hwConstant,
                                              float diameterMm, float length) {
    if (!(head > 0.0f) || !(hwConstant > 0.0f) || !(diameterMm > 0.0f)) return std::nullopt;
    const float d = diameterMm / 1000.0f;
    const float qg = generatorKw * 3600.0f / (9.8f * head);
    const float pipe = std::pow(hwConstant, 1.852f) * std::pow(d, 4.8655f);
    HydroHeadLoss h;
    h.generating = 10.67f * length * std::pow(qg / 3600.0f, 1.852f) / pipe;
    h.recharging = 10.67f * length * std::pow(pumpKlPerHour / 3600.0f, 1.852f) / pipe;
    const float taken = pumpKlPerHour > qg ? h.recharging : h.generating;
    h.percent = taken * 100.0f / head;
    return h;
}

void PowerPage::saveSourceShown() {
    const int code = sourceShown;
    const EnergySource* source = energySourceByCode(code);
    if (source == nullptr) return;
    QCheckBox* sourceBox = code >= 1 && code <= 3 ? nullptr : box(*source);
    auto closeSubPanels = [this] {
        for (QFrame* f : {shadePanel, gridTimingPanel, salePricePanel}) f->hide();
        saveWarningLabel->hide();
        timingCover->show();
    };
    // Nothing changed since the source was shown: its lines stay as they are.
    if (unchangedSinceShown()) {
        closeSubPanels();
        return;
    }

    bool committed = false;
    const bool saved = editor_.runApply(*this, [&] {
        // Read here: the apply may be built once more with the controls as shown, where the
        // source stands included as its box was shown (the box fills the tick when clicked).
        const bool included =
            editor_.buildingAsShown() && sourceBox != nullptr ? sourceBox->isChecked() : includedCheck->isChecked();
        std::vector<std::string> headLossMessages;
        ApplyDraft draft(editor_.nodeFileLines);
        std::string s = included ? "on01" : "on00";
        std::string c;
        ItemWriter S(draft, s);
        ItemWriter C(draft, c);
        const int sLine = sourceLine(code, mode);
        const int cLine = sourceCostLine(code, mode);
        if (const hm::nodefile::KindLayout* layout = hm::nodefile::LayoutForKeyword(draft.get(hm::nodefile::head::keyword))) {
            if (sLine >= 0) S.judgeAgainst(editor_, hm::nodefile::BoundedLineAt(*layout, static_cast<std::size_t>(sLine)));
            if (cLine >= 0) C.judgeAgainst(editor_, hm::nodefile::BoundedLineAt(*layout, static_cast<std::size_t>(cLine)));
        }

        if (mode == kPowerNodePage) {
            int bitmask = 0;
            for (const EnergySource& row : kEnergySources) {
                QCheckBox* b = box(row);
                const bool ticked = b == sourceBox ? included : b->isChecked();
                if (ticked) bitmask += row.bitmask;
            }
            draft.set(kBitmaskLine, hm::formatPrintf("%i", bitmask));
        }

        switch (code) {
            case 0:
            case 1:
            case 2:
            case 3: writeSolarItems(*this, draft, S); break;
            case kSourceBattery: writeBatteryItems(*this, S); break;
            case kSourceWind: writeWindItems(*this, S); break;
            case kSourceHydro: writeHydroItems(*this, draft, S, headLossMessages); break;
            case kSourceHydrogen:
            case kSourceDiesel:
            case kSourceNatGas: writeFuelItems(*this, code, S); break;
            case kSourceNetwork: writeNetworkItems(*this, C); break;
            default: break;
        }
        const bool costLineWritten = writeCostItems(*this, code, C);
        if (costLineWritten)
            refuseIncompleteCapital(editor_, {{capitalCostEdit, capitalLifeEdit}, {replaceCostEdit, replaceLifeEdit}},
                                    interestRateEdit);
        c += ':';
        s += ':';
        if (sLine >= 0) draft.set(static_cast<std::size_t>(sLine), s);
        if (costLineWritten) draft.set(static_cast<std::size_t>(cLine), c);

        // Everything is checked: the head-loss messages are shown, then the file is saved.
        for (const std::string& m : headLossMessages) hm::showMessage(m);
        committed = editor_.commit(draft);
    });
    if (!saved || !committed) return;
    if (sourceBox != nullptr) sourceBox->setChecked(includedCheck->isChecked());
    closeSubPanels();
    rememberShown();
}

}  // namespace hm::fe

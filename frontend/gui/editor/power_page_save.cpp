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
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

// Appends the items of one line; formatted texts go back into their edits once the save
// has gone through.
class ItemWriter {
public:
    ItemWriter(ApplyDraft& draft, std::string& out) : draft_(draft), out_(out) {}

    // The edit's text with `decimals`; appended when `always` or its value is over 0.00001.
    // Returns the value (the whole number plus 0.0001 for 0 decimals).
    double formatted(const char* tag, QLineEdit* e, int decimals, bool always, bool first = false) {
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
        std::string text = FormatDecimalsTrimmed(typed, decimals, value);
        if (decimals == 0 && text.empty())
            throw ApplyRefused("\"" + typed + "\" is too large for a whole number - nothing was changed");
        return text;
    }
    ApplyDraft& draft_;
    std::string& out_;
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

// An hour of the grid network's windows: a whole number 0 to 23.
int hour(QLineEdit* e) {
    const std::string text = editText(e);
    const std::int32_t h = hm::strToInt(text);
    if (h < 0 || h > 23) throw ApplyRefused("Hours are whole numbers 0 to 23 (\"" + text + "\") - nothing was changed");
    return h;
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
    std::vector<std::string> headLossMessages;
    QCheckBox* sourceBox = code >= 1 && code <= 3 ? nullptr : box(*source);
    const bool included = includedCheck->isChecked();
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
    const bool saved = editor_.runApply([&] {
        ApplyDraft draft(editor_.nodeFileLines);
        std::string s = included ? "on01" : "on00";
        std::string c;
        ItemWriter S(draft, s);
        ItemWriter C(draft, c);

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
            case 3: {
                const std::string lat = FormatDecimals(fieldNumberText(latitudeEdit), 3);
                const std::string lon = FormatDecimals(fieldNumberText(longitudeEdit), 3);
                draft.setEdit(latitudeEdit, lat);
                draft.setEdit(longitudeEdit, lon);
                draft.set(mode == kPowerNodePage ? kLocationLine : kTownLocationLine, lat + "," + lon + ":");
                S.formatted("sw", solarRadiationEdit, 2, true);
                S.formatted("eo", panelEfficiencyEdit, 1, false);
                S.formatted("dr", inverterEdit, 2, false);
                if (shareRadios[0]->isChecked()) {
                    S.append("is", "4");
                } else {
                    for (std::size_t i = 1; i < 4; ++i)
                        if (shareRadios[i]->isChecked()) {
                            S.append("is", hm::formatPrintf("%i", shareTags[i - 1]));
                            break;
                        }
                }
                S.formatted("ar", panelAreaEdit, 2, false);
                S.formatted("ag", panelFacingEdit, 1, false);
                S.formatted("tl", panelTiltEdit, 1, false);
                const char* shadeTags[] = {"sa", "sb", "sc", "sd"};
                for (std::size_t i = 0; i < 4; ++i)
                    S.append(shadeTags[i], rawItem(panelShadeEdits[i], "Shade entry " + std::to_string(i + 1)));
                S.formatted("ht", horizontalTrackingEdit, 1, false);
                S.formatted("vt", verticalTrackingEdit, 1, false);
                break;
            }
            case kSourceBattery: {
                S.formatted("ti", batterySizeEdit, 0, true);
                const double ei = std::min(S.formattedOnly(rechargeEfficiencyEdit, 1), 100.0);
                if (ei > 0.00001) S.append("ei", hm::formatPrintf("%0.1f", ei + 0.0001));
                const double eo = std::min(S.formattedOnly(dischargeEfficiencyEdit, 1), 100.0);
                if (eo > 0.00001) S.append("eo", hm::formatPrintf("%0.1f", eo));
                S.formatted("li", batteryLossEdit, 3, false);
                S.formatted("rr", rechargeRateEdit, 1, false);
                S.formatted("dr", dischargeRateEdit, 1, false);
                const double mf = std::min(S.formattedOnly(lowerLimitEdit, 1), 100.0);
                if (mf > 0.00001) S.append("mf", hm::formatPrintf("%0.3f", mf));
                S.formatted("bf", batteryPriorityEdit, 1, false);
                S.formatted("gi", storeFractionEdit, 1, false);
                S.formatted("gr", maxRechargeEdit, 1, false);
                S.formatted("gt", rechargeHoursEdit, 0, false);
                S.formatted("bn", avoidanceHoursEdit, 0, false);
                S.formatted("gm", rechargeMonthsEdit, 0, false);
                S.formatted("bm", avoidanceMonthsEdit, 0, false);
                break;
            }
            case kSourceWind:
                S.append("ds", powerCurveCheck->isChecked() ? "01" : "00");
                S.formatted("ti", turbineCountEdit, 0, false);
                S.formatted("ap", windPowerEdit, 1, false);
                S.formatted("ar", sweptAreaEdit, 1, false);
                S.formatted("eo", windEfficiencyEdit, 1, false);
                S.formatted("mx", cutoutSpeedEdit, 1, false);
                S.formatted("hd", optimumTipSpeedEdit, 1, false);
                S.formatted("mf", maximumTipSpeedEdit, 1, false);
                S.append("fn", rawItem(powerCurveFileEdit, "The file name"));
                break;
            case kSourceHydro: {
                S.append("ds", hydroFileCheck->isChecked() ? "01" : "00");
                std::string headText, tailText, sizeText;
                const double hw = S.formattedOnly(hydroSourceNodeEdit, 0, &headText);
                if (hw > 0.00001) S.append("hw", headText);
                const double tw = S.formattedOnly(tailwaterNodeEdit, 0, &tailText);
                if (tw > 0.00001) S.append("tw", tailText);
                const double size = S.formattedOnly(generatorSizeEdit, 0, &sizeText);
                if (size > 0.00001) S.append("ti", sizeText);
                const double eo = S.value(generatorEfficiencyEdit, 1);
                if (eo > 0.00001) S.append("eo", GeneralNumberText(eo));
                const double mf = S.value(minimumRateEdit, 2);
                if (mf > 0.00001) S.append("mf", GeneralNumberText(mf / 100.0));
                const double pump = S.formatted("rr", pumpSizeEdit, 0, false);
                const double ei = S.value(pumpEfficiencyEdit, 1);
                if (ei > 0.00001) S.append("ei", GeneralNumberText(ei));
                const double head = S.formatted("hd", storageHeadEdit, 1, false);
                S.formatted("sg", specificGravityEdit, 1, false);
                const double hc = S.formatted("hc", hazenWilliamsEdit, 1, false);
                const double pd = S.formatted("pd", pipeDiameterEdit, 1, false);
                const double pl = S.formatted("pl", pipeLengthEdit, 1, false);
                S.append("fn", rawItem(hydroFileEdit, "The file name"));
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
                break;
            }
            case kSourceHydrogen:
                S.formatted("rr", electrolyserSizeEdit, 0, true);
                S.formatted("ti", hydrogenStorageEdit, 0, false);
                S.formatted("ei", electrolyserEfficiencyEdit, 1, false);
                S.formatted("dr", fuelCellSizeEdit, 0, false);
                S.formatted("eo", fuelCellEfficiencyEdit, 1, false);
                S.formatted("fe", fuelEnergyEdit, 1, false);
                break;
            case kSourceDiesel:
                S.formatted("dr", dieselGeneratorEdit, 1, true);
                S.formatted("eo", dieselEfficiencyEdit, 1, false);
                S.formatted("fe", dieselEnergyEdit, 2, false);
                S.formatted("gg", dieselCo2Edit, 2, false);
                S.formatted("fc", dieselCostEdit, 2, false);
                break;
            case kSourceNatGas:
                S.formatted("dr", gasGeneratorEdit, 0, true);
                S.formatted("eo", gasEfficiencyEdit, 1, false);
                S.formatted("fe", gasEnergyEdit, 1, false);
                S.formatted("gg", gasCo2Edit, 2, false);
                S.formatted("fc", gasCostEdit, 2, false);
                break;
            case kSourceNetwork:
                C.formatted("tp", gridPeakPriceEdit, 2, true, true);
                C.formatted("ts", gridShoulderPriceEdit, 2, true);
                C.formatted("to", gridOffPeakPriceEdit, 2, true);
                C.formatted("tm", gridTransmissionEdit, 2, true);
                C.formatted("xt", exportTariffEdit, 2, true);
                C.formatted("gg", gridCo2Edit, 2, true);
                C.append("of", hm::formatPrintf("%i", hour(offPeakFromEdit) * 100 + hour(offPeakToEdit)));
                C.append("sh", hm::formatPrintf("%i", hour(shoulderFromEdit) * 100 + hour(shoulderToEdit)));
                break;
            default:
                break;
        }

        // The cost line; a source shown without costs (every cost field empty) keeps it.
        bool costsShown = false;
        for (QLineEdit* e : {interestRateEdit, capitalCostEdit, capitalLifeEdit, replaceCostEdit, replaceLifeEdit, maintenanceEdit, embodiedEnergyEdit})
            costsShown = costsShown || !e->text().trimmed().isEmpty();
        if (code == kSourceNetwork) {
            C.formatted("ii", interestRateEdit, 2, true);
        } else if (costsShown) {
            std::string interest;
            const double ii = C.formattedOnly(interestRateEdit, 2, &interest);
            C.append("ii", ii > 0.00001 ? interest : std::string("0.0"), true);
        }
        if (costsShown || code == kSourceNetwork) {
            C.formatted("cc", capitalCostEdit, 0, true);
            C.formatted("cl", capitalLifeEdit, 0, true);
            C.formatted("rc", replaceCostEdit, 0, false);
            C.formatted("rl", replaceLifeEdit, 0, false);
            C.formatted("mn", maintenanceEdit, 0, false);
            C.formatted("em", embodiedEnergyEdit, 2, true);
        }
        c += ':';
        s += ':';
        const int sLine = sourceLine(code, mode);
        const int cLine = sourceCostLine(code, mode);
        if (sLine >= 0) draft.set(static_cast<std::size_t>(sLine), s);
        if (costsShown || code == kSourceNetwork) draft.set(static_cast<std::size_t>(cLine), c);

        // Everything is checked: the head-loss messages are shown, then the file is saved.
        for (const std::string& m : headLossMessages) hm::showMessage(m);
        committed = editor_.commit(draft);
    });
    if (!saved || !committed) return;
    if (sourceBox != nullptr) sourceBox->setChecked(included);
    closeSubPanels();
    rememberShown();
}

}  // namespace hm::fe

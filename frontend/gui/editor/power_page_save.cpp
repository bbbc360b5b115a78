// "Save page showing": the lines of the source shown, the sources bitmask, the location and
// the hydro node lines, built and checked whole before anything is written.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/number_text.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/power_sub_panels.h"
#include "frontend/gui/editor/shade_panel.h"
#include "frontend/gui/editor/supply_order_panel.h"
#include "frontend/gui/editor/sale_price_panel.h"
#include "frontend/gui/editor/value_checks.h"
#include "platform/core/grid_inclusion.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// Appends the items of one line. Each declared box's item holds its typed value written
// whole where the user changed the box (refused by its caption as every declared box is),
// and the stored item's text otherwise ("0" for an item the line lacks).
class ItemWriter {
public:
    ItemWriter(const EditorContext& editor, ApplyDraft& draft, std::string& out, std::string stored)
        : editor_(editor), draft_(draft), out_(out), working_(std::move(stored)) {}

    // The box's item, appended when `always` or its value is over 0.00001; returns the value.
    double item(const char* tag, QLineEdit* e, bool always, bool first = false) {
        const std::string text = itemText(e);
        const double value = ReadNumberText(text).value_or(0.0);
        if (always || value > 0.00001) append(tag, text, first);
        return value;
    }
    // The text of the box's item, nothing appended; a window's two hour boxes in turn give
    // the window's item with both hours.
    std::string itemText(QLineEdit* e) {
        const std::optional<EditorContext::DeclaredField> f = editor_.declaredField(e, working_);
        if (!f) return "0";
        working_ = f->line;
        if (f->shown) {
            draft_.setEdit(e, *f->shown);
            typed_ = true;
        }
        return f->text;
    }
    void append(const char* tag, const std::string& text, bool first = false) {
        if (!first) out_ += ',';
        out_ += tag;
        out_ += text;
    }
    // The item's text as the box (declared of it or of a piece of it) was typed over;
    // nothing where the box keeps the stored item.
    std::optional<std::string> typedItem(QLineEdit* e) {
        const std::optional<EditorContext::DeclaredField> f = editor_.declaredField(e, working_);
        if (!f || !f->shown) return std::nullopt;
        working_ = f->line;
        draft_.setEdit(e, *f->shown);
        typed_ = true;
        return f->text;
    }
    // The text of the item tagged `tag` in the line as it stands; nothing where it lacks one.
    std::optional<std::string> storedItem(const char* tag) const {
        return FieldTextOf(working_, BoxField{BoxFile::Node, 0, 0, tag});
    }
    // Whether a box of the line was changed.
    bool typed() const { return typed_; }
    // The stored line with each changed item written into it, every other byte kept.
    const std::string& typedInPlace() const { return working_; }

private:
    const EditorContext& editor_;
    ApplyDraft& draft_;
    std::string& out_;
    std::string working_;  // the stored line with each changed item written into it
    bool typed_ = false;
};

// A text written raw into a line: one that holds a delimiter would split the item.
std::string rawItem(QLineEdit* e, const std::string& what) {
    const std::string text = editText(e);
    RefuseLineSplittingText(what, text);
    return text;
}

// The settings items of a solar panel set; the location line it shares with the others.
void writeSolarItems(const PowerPage& p, const EditorContext& editor, ApplyDraft& draft, ItemWriter& S) {
    const std::size_t locationLine = p.mode == kPowerNodePage ? kLocationLine : kTownLocationLine;
    std::string location = draft.get(locationLine);
    for (QLineEdit* e : {p.latitudeEdit, p.longitudeEdit})
        if (const std::optional<EditorContext::DeclaredField> f = editor.declaredField(e, location); f && f->shown) {
            location = f->line;
            draft.setEdit(e, *f->shown);
        }
    draft.setWhole(locationLine, location);
    S.item("sw", p.solarRadiationEdit, true);
    S.item("eo", p.panelEfficiencyEdit, false);
    S.item("dr", p.inverterEdit, false);
    if (p.shareRadios[0]->isChecked()) {
        S.append("is", "4");
    } else {
        for (std::size_t i = 1; i < 4; ++i)
            if (p.shareRadios[i]->isChecked()) {
                S.append("is", hm::formatPrintf("%i", p.shareTags[i - 1]));
                break;
            }
    }
    S.item("ar", p.panelAreaEdit, false);
    S.item("ag", p.panelFacingEdit, false);
    S.item("tl", p.panelTiltEdit, false);
    // Each entry as typed (an accepted shade, its values typed on the entry shown), else as
    // the line holds it with what was typed over it while another entry was shown.
    const char* shadeTags[] = {"sa", "sb", "sc", "sd"};
    for (std::size_t i = 0; i < 4; ++i) {
        std::optional<std::string> text = S.typedItem(p.panelShadeEdits[i]);
        if (static_cast<int>(i) + 1 == p.subPanels->shadePanel->entryEdited)
            for (QLineEdit* e : {p.shadeStartEdit, p.shadeArcEdit, p.sunAngleEdit, p.shadeReductionEdit})
                if (std::optional<std::string> typed = S.typedItem(e)) text = *typed;
        S.append(shadeTags[i], text.value_or(S.storedItem(shadeTags[i]).value_or(editText(p.panelShadeEdits[i]))));
    }
    S.item("ht", p.horizontalTrackingEdit, false);
    S.item("vt", p.verticalTrackingEdit, false);
}

void writeBatteryItems(const PowerPage& p, ItemWriter& S) {
    S.item("ti", p.batterySizeEdit, true);
    S.item("ei", p.rechargeEfficiencyEdit, false);
    S.item("eo", p.dischargeEfficiencyEdit, false);
    S.item("li", p.batteryLossEdit, false);
    S.item("rr", p.rechargeRateEdit, false);
    S.item("dr", p.dischargeRateEdit, false);
    S.item("mf", p.lowerLimitEdit, false);
    S.item("bf", p.batteryPriorityEdit, false);
    S.item("gi", p.storeFractionEdit, false);
    S.item("gr", p.maxRechargeEdit, false);
    S.item("gt", p.rechargeHoursEdit, true);
    S.item("bn", p.avoidanceHoursEdit, true);
    S.item("gm", p.rechargeMonthsEdit, true);
    S.item("bm", p.avoidanceMonthsEdit, true);
}

void writeWindItems(const PowerPage& p, ItemWriter& S) {
    S.append("ds", p.powerCurveCheck->isChecked() ? "01" : "00");
    S.item("ti", p.turbineCountEdit, true);
    S.item("ap", p.windPowerEdit, false);
    S.item("ar", p.sweptAreaEdit, false);
    S.item("eo", p.windEfficiencyEdit, false);
    S.item("mx", p.cutoutSpeedEdit, false);
    S.item("hd", p.optimumTipSpeedEdit, false);
    S.item("mf", p.maximumTipSpeedEdit, false);
    S.append("fn", rawItem(p.powerCurveFileEdit, "The file name"));
}

// The pumped hydro items and its source and tail node lines; the pipeline's head loss is
// reported (and warned of past 15 percent of the head) once everything is checked.
void writeHydroItems(const PowerPage& p, ApplyDraft& draft, ItemWriter& S,
                     std::vector<std::string>& headLossMessages) {
    S.append("ds", p.hydroFileCheck->isChecked() ? "01" : "00");
    const std::string headText = S.itemText(p.hydroSourceNodeEdit);
    const std::string tailText = S.itemText(p.tailwaterNodeEdit);
    const bool nodesTyped = S.typed();
    S.append("hw", headText);
    S.append("tw", tailText);
    const double size = S.item("ti", p.generatorSizeEdit, true);
    S.item("eo", p.generatorEfficiencyEdit, false);
    S.item("mf", p.minimumRateEdit, false);
    const double pump = S.item("rr", p.pumpSizeEdit, true);
    S.item("ei", p.pumpEfficiencyEdit, false);
    const double head = S.item("hd", p.storageHeadEdit, false);
    S.item("sg", p.specificGravityEdit, false);
    const double hc = S.item("hc", p.hazenWilliamsEdit, false);
    const double pd = S.item("pd", p.pipeDiameterEdit, false);
    const double pl = S.item("pl", p.pipeLengthEdit, false);
    S.append("fn", rawItem(p.hydroFileEdit, "The file name"));
    // The page keeps the head and tail nodes on lines of their own as well.
    if (nodesTyped) {
        draft.setWhole(kHydroSourceNodeLine, headText);
        draft.setWhole(kHydroTailNodeLine, tailText);
    }
    if (const auto loss = PipelineHeadLoss(static_cast<float>(std::trunc(size)), static_cast<float>(std::trunc(pump)),
                                           static_cast<float>(head), static_cast<float>(hc), static_cast<float>(pd),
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
            S.item("rr", p.electrolyserSizeEdit, true);
            S.item("ti", p.hydrogenStorageEdit, true);
            S.item("ei", p.electrolyserEfficiencyEdit, false);
            S.item("dr", p.fuelCellSizeEdit, true);
            S.item("eo", p.fuelCellEfficiencyEdit, false);
            S.item("fe", p.fuelEnergyEdit, false);
            break;
        case kSourceDiesel:
            S.item("dr", p.dieselGeneratorEdit, true);
            S.item("eo", p.dieselEfficiencyEdit, false);
            S.item("fe", p.dieselEnergyEdit, false);
            S.item("gg", p.dieselCo2Edit, false);
            S.item("fc", p.dieselCostEdit, false);
            break;
        default:
            S.item("dr", p.gasGeneratorEdit, true);
            S.item("eo", p.gasEfficiencyEdit, false);
            S.item("fe", p.gasEnergyEdit, false);
            S.item("gg", p.gasCo2Edit, false);
            S.item("fc", p.gasCostEdit, false);
            break;
    }
}

void writeNetworkItems(const PowerPage& p, ItemWriter& C) {
    C.item("tp", p.gridPeakPriceEdit, true, true);
    C.item("ts", p.gridShoulderPriceEdit, true);
    C.item("to", p.gridOffPeakPriceEdit, true);
    C.item("tm", p.gridTransmissionEdit, true);
    C.item("xt", p.exportTariffEdit, true);
    C.item("gg", p.gridCo2Edit, true);
    // Each window's item holds both its hours.
    C.itemText(p.offPeakFromEdit);
    C.append("of", C.itemText(p.offPeakToEdit));
    C.itemText(p.shoulderFromEdit);
    C.append("sh", C.itemText(p.shoulderToEdit));
}

// The cost items; returns whether the cost line is written.
bool writeCostItems(const PowerPage& p, int code, ItemWriter& C) {
    // A source shown without costs (every cost field empty) keeps its cost line.
    bool costsShown = false;
    for (QLineEdit* e : p.costEdits())
        costsShown = costsShown || !e->text().trimmed().isEmpty();
    if (code == kSourceNetwork) {
        C.item("ii", p.interestRateEdit, true);
    } else if (costsShown) {
        C.item("ii", p.interestRateEdit, true, true);
    }
    if (costsShown || code == kSourceNetwork) {
        C.item("cc", p.capitalCostEdit, true);
        C.item("cl", p.capitalLifeEdit, true);
        C.item("rc", p.replaceCostEdit, true);
        C.item("rl", p.replaceLifeEdit, true);
        C.item("mn", p.maintenanceEdit, true);
        C.item("em", p.embodiedEnergyEdit, true);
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

namespace {

// The network's one line is its source line too: a tick the user changed writes its "on"
// item there, and nothing else of the line (a line without items, the template's 0, becomes
// the item alone: "on00:").
void writeNetworkInclusion(ApplyDraft& draft, std::size_t at, bool included) {
    const std::string stored = draft.get(at);
    if (hm::GridLineKeepsTheGrid(stored) != included)
        draft.setWhole(at, WithBoxField(stored, BoxField{BoxFile::Node, at, 0, "on", nullptr}, included ? "01" : "00"));
}

// "elc_grid.txt line 40: the Diesel is put on the supply order at its place (4,6,9:) - it
// supplies from the next run".
std::string supplyOrderAddedText(const std::string& nodeFile, const std::vector<int>& added, const std::string& order) {
    std::string named;
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (i > 0) named += i + 1 == added.size() ? " and " : ", ";
        named += std::string("the ") + supplyOrderName(added[i]);
    }
    return hm::FileLine(std::filesystem::path(nodeFile).filename().string(), kSupplyOrderLine) + ": " + named +
           (added.size() == 1 ? " is" : " are") + " put on the supply order at " + (added.size() == 1 ? "its" : "their") +
           " place (" + order + ") - " + (added.size() == 1 ? "it supplies" : "they supply") + " from the next run";
}

}  // namespace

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
    if (unchangedSinceShown() && !editor_.declaredTypingOverOthers(*this)) {
        closeSubPanels();
        return;
    }

    // The sources included or left out while another was shown, whose boxes follow once saved.
    std::vector<std::pair<QCheckBox*, bool>> keptBoxes;
    for (const EnergySource& row : kEnergySources)
        if (const std::optional<bool> kept = includedOverOthers(row.code); kept && box(row) != sourceBox)
            keptBoxes.emplace_back(box(row), *kept);
    bool committed = false;
    std::vector<int> addedToOrder;  // the supply codes the save puts on the supply order
    const bool saved = editor_.runApply(*this, [&] {
        // Read here: the apply may be built once more with the controls as shown, where the
        // source stands included as its box was shown (the box fills the tick when clicked).
        // Otherwise the source stands as its line holds it unless the user changed the tick:
        // values typed on a source never take it out of the system.
        const bool included = editor_.buildingAsShown() && sourceBox != nullptr ? sourceBox->isChecked()
                              : editor_.controlEdited(includedCheck, true)   ? includedCheck->isChecked()
                                                                             : includedAsRead(code);
        std::vector<std::string> headLossMessages;
        ApplyDraft draft(editor_.nodeFileLines);
        // What was typed on the other sources and panel sets is written too.
        editor_.writeDeclaredTypingOverOthers(*this, draft);
        std::string s = included ? "on01" : "on00";
        std::string c;
        const int sLine = sourceLine(code, mode);
        const int cLine = sourceCostLine(code, mode);
        ItemWriter S(editor_, draft, s, sLine >= 0 ? draft.get(static_cast<std::size_t>(sLine)) : std::string());
        ItemWriter C(editor_, draft, c, cLine >= 0 ? draft.get(static_cast<std::size_t>(cLine)) : std::string());

        if (mode == kPowerNodePage) writeInclusionLines(draft, included, addedToOrder);

        switch (code) {
            case 0:
            case 1:
            case 2:
            case 3: writeSolarItems(*this, editor_, draft, S); break;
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
        // A line is built anew where a choice of the source changed or it holds no item yet;
        // a line only typed over takes the typed items in place, its other bytes kept.
        if (sLine >= 0) {
            const auto at = static_cast<std::size_t>(sLine);
            const std::string stored = draft.get(at);
            if (!HasTaggedItem(stored) ? sourceChoicesChanged(true) || S.typed() : sourceChoicesChanged(false)) {
                draft.setWhole(at, s);
            } else if (S.typed() || sourceChoicesChanged(true)) {
                // Included or left out: the "on" item alone, the line's other items as stored.
                std::string kept = S.typedInPlace();
                if (ReadEnergyLine(stored).value_or(EnergyLineValues{}).included() != included)
                    kept = WithBoxField(kept, BoxField{BoxFile::Node, at, 0, "on", nullptr}, included ? "01" : "00");
                if (kept != stored) draft.setWhole(at, kept);
            }
        }
        // The cost line takes only the cost boxes typed over: a source included or left out
        // keeps its costs as stored, byte for byte (an item the line lacks stays lacking).
        if (costLineWritten && C.typed()) {
            const auto at = static_cast<std::size_t>(cLine);
            draft.setWhole(at, HasTaggedItem(draft.get(at)) ? C.typedInPlace() : c);
        }
        if (code == kSourceNetwork && cLine >= 0 && editor_.controlEdited(includedCheck, true))
            writeNetworkInclusion(draft, static_cast<std::size_t>(cLine), included);

        // Everything is checked: the head-loss messages are shown, then the file is saved.
        for (const std::string& m : headLossMessages) hm::showMessage(m);
        committed = editor_.commit(draft);
    });
    if (!saved || !committed) return;
    if (!addedToOrder.empty()) hm::showMessage(supplyOrderAddedText(editor_.nodeFilePath, addedToOrder, line(kSupplyOrderLine)));
    if (sourceBox != nullptr) sourceBox->setChecked(includedCheck->isChecked());
    for (const auto& [b, ticked] : keptBoxes) b->setChecked(ticked);
    closeSubPanels();
    rememberShown();
}

}  // namespace hm::fe

namespace hm::fe {

std::optional<bool> PowerPage::includedOverOthers(int code) const {
    // The build as shown has nothing changed on another source.
    if (editor_.buildingAsShown()) return std::nullopt;
    const std::map<std::string, QStringList> kept = editor_.typedOverOthersOf(includedCheck);
    const auto at = kept.find(std::to_string(mode) + ":" + std::to_string(code));
    if (at == kept.end() || at->second.isEmpty()) return std::nullopt;
    return at->second.front() == "1";
}

std::optional<bool> PowerPage::inclusionChanged(int code, bool includedShown) const {
    if (code == sourceShown) return editor_.controlEdited(includedCheck, true) ? std::optional<bool>(includedShown) : std::nullopt;
    return includedOverOthers(code);
}

bool PowerPage::includedAsRead(int code) const { return SourceIncludedInLines(editor_.nodeFileLines, code, mode); }

void PowerPage::writeInclusionLines(ApplyDraft& draft, bool includedShown, std::vector<int>& addedToOrder) const {
    if (const std::optional<std::string> bits = sourcesBitmask(includedShown)) draft.setWhole(kBitmaskLine, *bits);
    // A source included supplies: its code goes on the supply order where missing.
    std::vector<int> added;
    if (const std::optional<std::string> order = supplyOrderWithIncluded(includedShown, added))
        draft.setWhole(kSupplyOrderLine, *order);
    // The build with the controls as shown adds nothing, and says nothing of the save.
    if (!editor_.buildingAsShown()) addedToOrder = std::move(added);
}

std::optional<std::string> PowerPage::supplyOrderWithIncluded(bool includedShown, std::vector<int>& added) const {
    added.clear();
    std::vector<int> included;
    for (const EnergySource& row : kEnergySources)
        if (row.code != kSourceSolar && inclusionChanged(row.code, includedShown).value_or(false))
            included.push_back(row.supplyOrderCode);
    if (included.empty()) return std::nullopt;
    try {
        return SupplyOrderLineWithCodes(line(kSupplyOrderLine), included, added);
    } catch (const hm::ConversionError&) {
        added.clear();
        return std::nullopt;  // the run names the source off its order
    }
}

std::optional<std::string> PowerPage::sourcesBitmask(bool includedShown) const {
    const std::optional<std::int32_t> stored = hm::tryStrToInt(hm::TrimBlanks(line(kBitmaskLine)));
    int bits = stored.value_or(0);
    bool changed = false;
    for (const EnergySource& row : kEnergySources) {
        // The panels' bit stands while any panel set is included.
        std::optional<bool> now;
        if (row.code == kSourceSolar) {
            bool setChanged = false;
            bool anyIncluded = false;
            for (int set = 0; set < 4; ++set) {
                const std::optional<bool> c = inclusionChanged(set, includedShown);
                setChanged = setChanged || c.has_value();
                anyIncluded = anyIncluded || c.value_or(includedAsRead(set));
            }
            if (setChanged) now = anyIncluded;
        } else {
            now = inclusionChanged(row.code, includedShown);
        }
        changed = changed || now.has_value();
        // A bit the user did not change keeps what the line holds (where it holds a number).
        if (!now && stored) continue;
        if (now.value_or(includedAsRead(row.code))) bits |= row.bitmask;
        else bits &= ~row.bitmask;
    }
    if (!changed) return std::nullopt;
    return hm::formatPrintf("%i", bits);
}

bool PowerPage::sourceChoicesChanged(bool inclusion) const {
    std::vector<const QWidget*> choices{powerCurveCheck, hydroFileCheck, powerCurveFileEdit, hydroFileEdit};
    for (const QRadioButton* r : shareRadios) choices.push_back(r);
    for (const QLineEdit* e : panelShadeEdits) choices.push_back(e);
    if (inclusion) {
        choices.push_back(includedCheck);
        for (const QCheckBox* b : sourceChecks) choices.push_back(b);
    }
    return std::any_of(choices.begin(), choices.end(),
                       [this](const QWidget* w) { return editor_.controlEdited(w, true); });
}

}  // namespace hm::fe

// Which box of the power page shows and writes which item: the items of the shown source's
// line and its cost line, for the page's mode and the source (or panel set) shown, which the
// page's source tabs and cost panel name as their content ("mode:source"); the location's
// two fields; the grid timing panel's battery items.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/power_sub_panels.h"
#include "frontend/gui/editor/shade_panel.h"
#include "platform/core/node_layout.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// A bit mask of the grid timing rules: a bit for each of twelve hours or months.
constexpr nf::QuantityBound kTimingMaskBound{0.0, 4095.0, ""};

struct ShownSource {
    int mode;
    int code;
};

// The mode and source a content key names; the page's own where the key names none.
ShownSource shownSourceOf(const std::string& content, int mode, int code) {
    const std::size_t colon = content.find(':');
    if (colon == std::string::npos) return {mode, code};
    try {
        return {std::stoi(content.substr(0, colon)), std::stoi(content.substr(colon + 1))};
    } catch (const std::exception&) {
        return {mode, code};
    }
}

// The layout line that bounds line `line` of the page's file in a mode.
const nf::NodeLine* boundingLine(int mode, std::size_t line) {
    if (mode == kDomesticPage) return &nf::town::houseEnergyLines;
    static const nf::KindLayout* power = nf::LayoutForKeyword("power");
    return power ? nf::BoundedLineAt(*power, line) : nullptr;
}

}  // namespace

std::string PowerPage::sourceName(const std::string& content) const {
    const ShownSource shown = shownSourceOf(content, mode, sourceShown);
    if (shown.code >= 0 && shown.code <= 3) return "panel set " + std::to_string(shown.code + 1);
    for (const EnergySource& s : kEnergySources)
        if (s.code == shown.code) return s.boxCaption;
    return content;
}

std::optional<BoxField> PowerPage::itemField(const std::string& content, int code, const std::string& tag,
                                             bool costLine) const {
    const ShownSource shown = shownSourceOf(content, mode, sourceShown);
    // The cost panel writes the cost line of the source shown; a solar box the set shown.
    int source = code;
    if (costLine && code < 0) source = shown.code;
    else if (code == kSourceSolar) source = shown.code >= 0 && shown.code <= 3 ? shown.code : 0;
    const int line = costLine ? sourceCostLine(source, shown.mode) : sourceLine(source, shown.mode);
    if (line < 0) return std::nullopt;
    const auto at = static_cast<std::size_t>(line);
    return BoxField{BoxFile::Node, at, 0, tag, boundingLine(shown.mode, at)};
}

void PowerPage::declareItem(QLineEdit* box, int code, const char* tag, int decimals, bool costLine, double factor) {
    BoxDeclaration d = nodeBox(box, fieldName(box), nf::power::battery, 0, tag);
    d.forContent([this, code, tag = std::string(tag), costLine](const std::string& content) {
         return itemField(content, code, tag, costLine);
     }, [this](const std::string& content) { return sourceName(content); }).shownWith(decimals);
    if (factor != 1.0) d.inFactor([factor] { return factor; });
    editor_.declareBox(std::move(d));
}

void PowerPage::declareWholeItem(QLineEdit* box, int code, const char* tag, nf::QuantityBound bound,
                                 double partScale, double partSpan) {
    BoxDeclaration d = nodeBox(box, fieldName(box), nf::power::battery, 0, tag);
    d.forContent([this, code, tag = std::string(tag)](const std::string& content) {
         return itemField(content, code, tag, code == kSourceNetwork);
     }, [this](const std::string& content) { return sourceName(content); })
        .shownWith(0)
        .wholeNumber()
        .within(bound);
    if (partScale > 0.0) d.partOfField(partScale, partSpan);
    editor_.declareBox(std::move(d));
}

void PowerPage::declareShadeBoxes() {
    // Each shade entry's text is its item of the panel set's line; the panel's four value
    // boxes are pieces of the text of the entry they show (their content names the set and
    // the entry), the entry's flag following its arc.
    static constexpr std::array<const char*, kShadeEntries> tags{"sa", "sb", "sc", "sd"};
    for (std::size_t i = 0; i < tags.size(); ++i) {
        BoxDeclaration d =
            nodeBox(panelShadeEdits[i], "Shade entry " + std::to_string(i + 1), nf::power::battery, 0, tags[i]);
        d.forContent([this, tag = std::string(tags[i])](const std::string& content) {
             return itemField(content, kSourceSolar, tag, false);
         }, [this](const std::string& content) { return sourceName(content); })
            .textItem();
        editor_.declareBox(std::move(d));
    }
    const auto entryOf = [this](const std::string& content) {
        return ShadeEntryOf(content).value_or(subPanels->shadePanel->entryEdited);
    };
    const std::array<QLineEdit*, 4> values{shadeStartEdit, shadeArcEdit, sunAngleEdit, shadeReductionEdit};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const ShadeBound& b = kShadeBounds[i];
        BoxDeclaration d = nodeBox(values[i], b.name, nf::power::battery, 0, tags[0]);
        d.forContent([this, entryOf](const std::string& content) -> std::optional<BoxField> {
             const int entry = entryOf(content);
             if (entry < 1 || entry > kShadeEntries) return std::nullopt;
             return itemField(ShadeSetKeyOf(content), kSourceSolar, tags[static_cast<std::size_t>(entry - 1)], false);
         }, [this, entryOf](const std::string& content) {
             return "shade entry " + std::to_string(entryOf(content)) + " of " + sourceName(ShadeSetKeyOf(content));
         })
            .wholeNumber()
            .within({static_cast<double>(b.minimum), static_cast<double>(b.maximum), ""})
            .pieceOfText(i + 1, '-')
            .afterPieceWritten(ShadeTextFlagged);
        editor_.declareBox(std::move(d));
    }
}

void PowerPage::declareBoxes() {
    struct Item {
        QLineEdit* box;
        const char* tag;
        int decimals;
    };
    constexpr int kCost = -1;  // the source shown
    const auto items = [this](int code, std::initializer_list<Item> list, bool costLine = false) {
        for (const Item& i : list) declareItem(i.box, code, i.tag, i.decimals, costLine);
    };
    items(kCost,
          {{interestRateEdit, "ii", 1}, {capitalCostEdit, "cc", 0}, {capitalLifeEdit, "cl", 0},
           {replaceCostEdit, "rc", 0}, {replaceLifeEdit, "rl", 0}, {maintenanceEdit, "mn", 0},
           {embodiedEnergyEdit, "em", 2}},
          true);
    items(kSourceSolar, {{solarRadiationEdit, "sw", 2}, {panelAreaEdit, "ar", 0}, {inverterEdit, "dr", 0},
                         {panelEfficiencyEdit, "eo", 1}, {panelFacingEdit, "ag", 1}, {panelTiltEdit, "tl", 1},
                         {horizontalTrackingEdit, "ht", 1}, {verticalTrackingEdit, "vt", 1}});
    items(kSourceBattery, {{batterySizeEdit, "ti", 0}, {rechargeEfficiencyEdit, "ei", 1}, {batteryLossEdit, "li", 3},
                           {rechargeRateEdit, "rr", 1}, {dischargeRateEdit, "dr", 1},
                           {dischargeEfficiencyEdit, "eo", 1}, {lowerLimitEdit, "mf", 1},
                           {batteryPriorityEdit, "bf", 1}, {storeFractionEdit, "gi", 1}, {maxRechargeEdit, "gr", 3}});
    for (auto [box, tag] : {std::pair{rechargeHoursEdit, "gt"}, std::pair{avoidanceHoursEdit, "bn"},
                            std::pair{rechargeMonthsEdit, "gm"}, std::pair{avoidanceMonthsEdit, "bm"}})
        declareWholeItem(box, kSourceBattery, tag, kTimingMaskBound);
    declareWholeItem(turbineCountEdit, kSourceWind, "ti", nf::kAnyValueBound);
    items(kSourceWind, {{windPowerEdit, "ap", 1}, {sweptAreaEdit, "ar", 1}, {windEfficiencyEdit, "eo", 3},
                        {cutoutSpeedEdit, "mx", 1}, {optimumTipSpeedEdit, "hd", 1}, {maximumTipSpeedEdit, "mf", 1}});
    declareWholeItem(hydroSourceNodeEdit, kSourceHydro, "hw", nf::kAnyValueBound);
    declareWholeItem(tailwaterNodeEdit, kSourceHydro, "tw", nf::kAnyValueBound);
    items(kSourceHydro, {{generatorSizeEdit, "ti", 1}, {generatorEfficiencyEdit, "eo", 1}, {pumpSizeEdit, "rr", 1},
                         {pumpEfficiencyEdit, "ei", 1}, {storageHeadEdit, "hd", 1}, {specificGravityEdit, "sg", 2},
                         {hazenWilliamsEdit, "hc", 1}, {pipeDiameterEdit, "pd", 0}, {pipeLengthEdit, "pl", 0}});
    // The minimum rate is shown in percent of the generator and stored as a fraction.
    declareItem(minimumRateEdit, kSourceHydro, "mf", 1, false, 100.0);
    items(kSourceHydrogen, {{electrolyserSizeEdit, "rr", 0}, {hydrogenStorageEdit, "ti", 0},
                            {electrolyserEfficiencyEdit, "ei", 1}, {fuelCellSizeEdit, "dr", 0},
                            {fuelCellEfficiencyEdit, "eo", 3}, {fuelEnergyEdit, "fe", 1}});
    items(kSourceDiesel, {{dieselGeneratorEdit, "dr", 1}, {dieselEfficiencyEdit, "eo", 1}, {dieselEnergyEdit, "fe", 2},
                          {dieselCo2Edit, "gg", 2}, {dieselCostEdit, "fc", 2}});
    items(kSourceNatGas, {{gasGeneratorEdit, "dr", 0}, {gasEfficiencyEdit, "eo", 1}, {gasEnergyEdit, "fe", 1},
                          {gasCo2Edit, "gg", 2}, {gasCostEdit, "fc", 2}});
    items(kSourceNetwork,
          {{gridPeakPriceEdit, "tp", 3}, {gridShoulderPriceEdit, "ts", 3}, {gridOffPeakPriceEdit, "to", 3},
           {gridTransmissionEdit, "tm", 3}, {exportTariffEdit, "xt", 3}, {gridCo2Edit, "gg", 2}},
          true);
    // Each window's one item holds both hours, as from x 100 + to.
    for (auto [from, to, tag] : {std::tuple{offPeakFromEdit, offPeakToEdit, "of"},
                                 std::tuple{shoulderFromEdit, shoulderToEdit, "sh"}}) {
        declareWholeItem(from, kSourceNetwork, tag, kHourOfDayBound, 100.0);
        declareWholeItem(to, kSourceNetwork, tag, kHourOfDayBound, 1.0, 100.0);
    }
    declareShadeBoxes();
    // The file name items of the wind and hydro lines.
    for (auto [box, code] : {std::pair{powerCurveFileEdit, kSourceWind}, std::pair{hydroFileEdit, kSourceHydro}}) {
        BoxDeclaration d = nodeBox(box, fieldName(box), nf::power::battery, 0, "fn");
        d.forContent([this, code = code](const std::string& content) { return itemField(content, code, "fn", false); })
            .textItem();
        editor_.declareBox(std::move(d));
    }
    // A town's dwellings, shown (not written) beside its costs per dwelling.
    editor_.declareBox(nodeBox(dwellingsEdit, "dwellings", nf::town::dwellings).wholeNumber().shownWhen([this] {
        return mode == kDomesticPage;
    }));
    // The location: latitude and longitude, the power node's or the town's.
    for (auto [box, field] : {std::pair{latitudeEdit, std::size_t{0}}, std::pair{longitudeEdit, std::size_t{1}}}) {
        BoxDeclaration d = nodeBox(box, fieldName(box), nf::power::location, field);
        d.forContent([this, field = field](const std::string& content) {
            const ShownSource shown = shownSourceOf(content, mode, sourceShown);
            const nf::NodeLine& line = shown.mode == kDomesticPage ? nf::town::location : nf::power::location;
            return std::optional<BoxField>(BoxField{BoxFile::Node, line.index, field, {}, &line});
        });
        editor_.declareBox(std::move(d));
    }
}

void PowerPage::declareChoices() {
    // The item of a source's own line that a choice writes for a content showing `code`
    // (any panel set for the solar code); nothing for a content of another source.
    const auto itemOf = [this](int code, const char* tag) {
        return [this, code, tag](const std::string& content) -> std::optional<BoxField> {
            const ShownSource shown = shownSourceOf(content, mode, sourceShown);
            const bool solar = code == kSourceSolar && shown.code >= 0 && shown.code <= 3;
            if (!solar && shown.code != code) return std::nullopt;
            return itemField(content, code, tag, false);
        };
    };
    const auto flag = [](const std::string&, bool ticked) { return std::optional<std::string>(ticked ? "01" : "00"); };
    // "included in system": the "on" item of the source's line (the network's one line, a
    // line without items among them: "0" unticked becomes "on00:").
    editor_.declareChoice(choiceOf(
        includedCheck, "included in system",
        [this](const std::string& content) -> std::optional<BoxField> {
            const ShownSource shown = shownSourceOf(content, mode, sourceShown);
            if (shown.code == kSalePriceCode) return std::nullopt;
            if (shown.code == kSourceNetwork) {
                const int own = sourceCostLine(shown.code, shown.mode);
                if (own < 0) return std::nullopt;
                return BoxField{BoxFile::Node, static_cast<std::size_t>(own), 0, "on", nullptr};
            }
            const int line = sourceLine(shown.code, shown.mode);
            if (line < 0) return std::nullopt;
            return BoxField{BoxFile::Node, static_cast<std::size_t>(line), 0, "on", nullptr};
        },
        flag));
    // The wind's power curve and the hydro's flow file ticks: the "ds" item of their lines.
    editor_.declareChoice(choiceOf(powerCurveCheck, fieldName(powerCurveCheck), itemOf(kSourceWind, "ds"), flag));
    editor_.declareChoice(choiceOf(hydroFileCheck, fieldName(hydroFileCheck), itemOf(kSourceHydro, "ds"), flag));
    // A panel set's inverter: its own (4), or the set another share radio names, by the
    // panel set the content shows.
    for (std::size_t i = 0; i < shareRadios.size(); ++i)
        editor_.declareChoice(choiceOf(
            shareRadios[i], "inverter", itemOf(kSourceSolar, "is"),
            [this, i](const std::string& content, bool ticked) -> std::optional<std::string> {
                if (!ticked) return std::nullopt;
                if (i == 0) return "4";
                const int set = shownSourceOf(content, mode, sourceShown).code;
                std::vector<int> others;
                for (int other = 0; other < 4; ++other)
                    if (other != set) others.push_back(other);
                return std::to_string(others.at(i - 1));
            }));
}

}  // namespace hm::fe

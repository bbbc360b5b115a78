// The energy source lines of a power node: the parameter codes, what each kind of source
// takes from them, and what is derived (panel normals and shade sectors, the pumped hydro's
// pipeline and energy constants, the battery's grid charging hours).

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/input/line_messages.h"
#include "engine/models/node_costs.h"
#include "engine/models/power.h"
#include "engine/models/readers.h"
#include "engine/models/solar.h"
#include "platform/core/energy_tags.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// A value at or below this counts as not given. Slots start at 0, so a missing item and one
// written as 0 or negative are treated alike.
constexpr float kStoreThreshold = 0.00001f;
// One slot for each of the 35 codes and one spare.
constexpr std::int32_t kSlotCount = 36;
// The spare slot takes the values of unlisted tags. No source reads it, so storing there needs no
// special case.
constexpr std::int32_t kNoCodeSlot = 35;

// The codes in slot order.
constexpr std::array<std::string_view, 35> kCodes{
    "ti", "ap", "ei", "eo", "ar", "ag", "tl", "sa", "sb", "sc", "sd", "ht", "vt", "dr", "rr", "hd", "sg", "gg",
    "li", "fe", "hw", "tw", "fc", "gi", "gr", "gt", "*f", "mf", "ds", "mx", "on", "bf", "hc", "pd", "pl"};

// Positions must match kCodes entry for entry, since EnergyParamCode returns an index into that
// list: "gt" is entry 25 and so is kGt. A new code goes into both at the same place, with the
// sizes above raised.
enum Slot : std::int32_t {
    kTi = 0, kAp, kEi, kEo, kAr, kAg, kTl, kSa, kSb, kSc, kSd, kHt, kVt, kDr, kRr, kHd, kSg, kGg,
    kLi, kFe, kHw, kTw, kFc, kGi, kGr, kGt, kStarF, kMf, kDs, kMx, kOn, kBf, kHc, kPd, kPl
};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// One line split by tag, before any source has given it meaning. Shades and the curve file stay as
// text because they are not single numbers.
struct ParsedLine {
    std::array<float, kSlotCount> slot{};
    std::array<std::string, 4> shade;
    // Tells a missing shade item from one with empty text, so that only items written in the line
    // are parsed and can raise messages.
    std::array<bool, 4> shadeGiven{};
    // The curve file of a wind or hydro source, from the item "fn".
    std::string curveFile;
    bool curveFileGiven = false;
};

// Sorts the tagged items into slots, shade texts and curve file name. When a tag occurs twice, the
// later item replaces the earlier one.
ParsedLine splitLine(const std::string& line) {
    ParsedLine p;
    const OneNullMessagePerLine oneMessage;
    for (const std::string& entry : SplitTaggedItems(line)) {
        const std::string_view item(entry);
        const std::string_view code = ItemTag(item);
        const std::string_view value = ItemValue(item);
        const std::int32_t s = EnergyParamCode(code);
        // "fn" is not in kCodes and would give the spare slot, so it is caught first; otherwise a
        // file name would be parsed as a number.
        if (code.size() == 2 && lower(code[0]) == 'f' && lower(code[1]) == 'n') {
            p.curveFile = std::string(value);
            p.curveFileGiven = true;
        } else if (s >= kSa && s <= kSd) {
            p.shade[static_cast<std::size_t>(s - kSa)] = std::string(value);
            p.shadeGiven[static_cast<std::size_t>(s - kSa)] = true;
        } else {
            // A tag that neither a model nor the power page knows is named; a value that is
            // no number is held at 0, named by its tag.
            if (s == kNoCodeSlot && !code.empty() && EnergyItemTagIndex(code) == kEnergyItemTagCount)
                NameUnlistedEnergyTag(code);
            p.slot[static_cast<std::size_t>(s)] = ParseTaggedValue(item, s != kNoCodeSlot);
        }
    }
    return p;
}

// A shade text's fields; a field that is not a whole number counts as 0 with a message
// naming the shade item (led by the file and line the reader names).
std::array<std::int32_t, 5> shadeFields(const std::string& text, std::string_view tag) {
    const ShadeText shade = ParseShadeText(text);
    for (const std::string& field : shade.badFields)
        LineMessage("shade field", "shade item " + std::string(tag) + " field \"" + field +
                                       "\" is not a whole number - read as 0");
    return shade.fields;
}

void deriveShades(EnergySource& s, const ParsedLine& p) {
    for (std::size_t j = 0; j < 4; ++j) {
        // A line without this shade item has no shade there.
        const std::array<std::int32_t, 5> f =
            p.shadeGiven[j] ? shadeFields(p.shade[j], kCodes[kSa + j]) : std::array<std::int32_t, 5>{};
        float a = static_cast<float>(f[1]);
        // Brings the azimuth into the half-turn form: 270 becomes -90, while 180 stays.
        if (a > 180.0f) a -= 360.0f;
        s.shadeAzimuth[j] = a;
        s.shadeArc[j] = static_cast<float>(f[2]);
        s.shadeElevation[j] = static_cast<float>(f[3]);
        // The last field is in tenths of shading: 3 gives a transmission of 0.7, and 10 or more
        // gives 0. A shade not given has all fields 0, so an arc of 0 and full transmission.
        s.shadeTransmission[j] = std::clamp((10.0f - static_cast<float>(f[4])) / 10.0f, 0.0f, 1.0f);
    }
}

// Stores v into field when it is above the threshold; otherwise the field keeps its value.
void keep(float& field, float v, float scale = 1.0f) {
    if (v > kStoreThreshold) field = v * scale;
}

// Works out the stores, the pipeline and the energy constants. It uses s.head, so the head item
// must have been taken before the call.
void deriveHydro(PowerNode& node, EnergySource& s, const ParsedLine& p) {
    const auto store = [](float v) { return HeldWhole(static_cast<double>(v + 0.00001f)); };
    if (p.slot[kHw] > kStoreThreshold) s.upperStoreNode = store(p.slot[kHw]);
    if (p.slot[kTw] > kStoreThreshold) s.lowerStoreNode = store(p.slot[kTw]);
    node.upperStoreNode = s.upperStoreNode;
    node.lowerStoreNode = s.lowerStoreNode;
    s.specificGravity = p.slot[kSg] > kStoreThreshold ? p.slot[kSg] : 1.0f;
    float c = p.slot[kHc];
    // Also covers a missing item, whose slot is 0.
    if (c < 1.0f) c = 140.0f;
    s.pipeLossOn = false;
    const float length = p.slot[kPl];
    const float diameter = p.slot[kPd];
    // Both length and diameter are needed. Without them friction stays off, and the division by a
    // power of the diameter is not reached.
    if (length > 0.001f && diameter > 0.001f) {
        s.pipeLossOn = true;
        // From millimetres to metres: 300 gives 0.3 and an area of about 0.0707.
        const float d = diameter / 1000.0f;
        s.pipeArea = d * d * 3.142f * 0.25f;
        // The part of the Hazen-Williams loss that does not depend on flow. BuildHydroTables
        // multiplies it by the flow per second to the power 1.852, so the two exponents must stay
        // equal.
        s.pipeLossCoefficient = static_cast<float>(10.67 * length /
                                                   (std::pow(static_cast<double>(c), 1.852) *
                                                    std::pow(static_cast<double>(d), 4.8655)));
    }
    // Energy held by one cubic metre at this head: for a head of 100 and a gravity of 1 about
    // 0.272. Since 367.3469 is 3600 / 9.8, the next line gives the same head back, apart from
    // rounding.
    s.fuelEnergy = s.specificGravity * 9.8f * s.head / 3600.0f;
    s.head = static_cast<float>(s.fuelEnergy * 367.3469387755102 / s.specificGravity);
    s.energyPerMetre = s.specificGravity * 9.8f / 3600.0f;
}

// The grid charging hours are a mask of the day's twelve two-hour blocks (bit b for hours
// 2b and 2b + 1), so 0 to 4095; a value beyond is held to those twelve bits, with a message.
constexpr std::int32_t kGridHoursMask = 0xFFF;

void deriveBattery(EnergySource& s, const ParsedLine& p, std::string_view origin) {
    // A loss figure below 0.5, a missing one among them, is replaced by 1.
    if (s.batteryLoss < 0.5f) s.batteryLoss = 1.0f;
    const float given = p.slot[kGt];
    std::int32_t g = HeldWhole(static_cast<double>(given) + 0.1);
    if (g < 0 || g > kGridHoursMask) {
        // Keeps the low bits rather than the nearest limit: 4097 becomes 1, which is hours 0 and
        // 1.
        g &= kGridHoursMask;
        hm::showMessage(hm::formatPrintf("%.*s: the battery's grid charging hours (gt) %g lie outside 0 to 4095, one "
                                         "bit for each two hours of the day - only its lowest 12 bits are used (%i)",
                                         static_cast<int>(origin.size()), origin.data(), static_cast<double>(given),
                                         g));
    }
    // A mask of 3 has bits 0 and 1, so hours 0 to 3 are set. Hours are only ever switched on here,
    // so the flags must start clear.
    for (std::int32_t b = 0; b < 12; ++b)
        if ((g >> b) & 1) {
            s.gridChargeHours[static_cast<std::size_t>(2 * b)] = true;
            s.gridChargeHours[static_cast<std::size_t>(2 * b + 1)] = true;
        }
}

}  // namespace

// Slot of a two-letter tag in either case, so "EI" and "ei" are the same. Other lengths and
// unlisted tags give kNoCodeSlot, which is a valid slot index and needs no check before use.
std::int32_t EnergyParamCode(std::string_view code) {
    if (code.size() != 2) return kNoCodeSlot;
    const char a = lower(code[0]);
    const char b = lower(code[1]);
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i][0] == a && kCodes[i][1] == b) return static_cast<std::int32_t>(i);
    return kNoCodeSlot;
}

Vector3 PanelNormalOf(float azimuth, float tilt) { return PanelNormalFrom(azimuth, tilt); }

// Fills the source `code` from its line and returns whether the line's "on" item is set, which
// callers use for the mask and the costs. A source that is off still gets its values. A code out
// of range changes nothing, and a line of three characters or fewer switches the source off.
bool ParseEnergySourceLine(PowerNode& node, const std::string& line, std::int32_t code, std::string_view origin) {
    if (code < 0 || code >= static_cast<std::int32_t>(kEnergySourceCount)) return false;
    EnergySource& s = node.sources[static_cast<std::size_t>(code)];
    if (line.size() <= 3) {
        s.on = false;
        return false;
    }
    const ParsedLine p = splitLine(line);
    const float* v = p.slot.data();
    const bool on = v[kOn] > 0.5f;
    if (on) s.on = true;

    // The same tag can fill different fields: "ti" is the rated size of a battery but the upper
    // limit of hydrogen. Check each case before changing what a tag means.
    switch (code) {
        case 0:
        case 1:
        case 2:
        case 3: {
            // Efficiencies are written in percent and kept as fractions, so 20 becomes 0.2.
            keep(s.outEfficiency, v[kEo], 0.01f);
            keep(s.ratedSize, v[kAr]);
            keep(s.azimuth, v[kAg]);
            keep(s.tilt, v[kTl]);
            keep(s.azimuthTracking, v[kHt]);
            keep(s.tiltTracking, v[kVt]);
            keep(s.outRate, v[kDr]);
            s.co2Factor = 0.0f;
            deriveShades(s, p);
            // Follows the azimuth and tilt above, since it is worked out from the values the
            // source ends up with.
            node.panelNormal[static_cast<std::size_t>(code)] = PanelNormalOf(s.azimuth, s.tilt);
            break;
        }
        case kWindSource:
            keep(s.turbineSize, v[kTi]);
            keep(s.outRate, v[kAp]);
            keep(s.outEfficiency, v[kEo], 0.01f);
            keep(s.ratedSize, v[kAr]);
            keep(s.head, v[kHd]);
            keep(s.limitFactor, v[kMf]);
            // Assigned directly, not through keep, so a line without "ds" turns the curve off.
            s.useCurveFile = v[kDs] > kStoreThreshold;
            keep(s.upperLimit, v[kMx]);
            if (p.curveFileGiven) s.curveFileName = p.curveFile;
            break;
        case kHydroSource:
            keep(s.ratedSize, v[kTi]);
            keep(s.inEfficiency, v[kEi], 0.01f);
            keep(s.outEfficiency, v[kEo], 0.01f);
            keep(s.inRate, v[kRr]);
            keep(s.head, v[kHd]);
            keep(s.limitFactor, v[kMf]);
            s.useCurveFile = v[kDs] > kStoreThreshold;
            if (p.curveFileGiven) s.curveFileName = p.curveFile;
            s.co2Factor = 0.0f;
            // Last in this case, as it reads the head stored above.
            deriveHydro(node, s, p);
            break;
        case kBatterySource:
            keep(s.ratedSize, v[kTi]);
            keep(s.inEfficiency, v[kEi], 0.01f);
            keep(s.outEfficiency, v[kEo], 0.01f);
            keep(s.batteryLoss, v[kLi]);
            keep(s.inRate, v[kRr]);
            keep(s.outRate, v[kDr]);
            // Scaled from percent for the battery, whereas wind and hydro take "mf" as written.
            keep(s.limitFactor, v[kMf], 0.01f);
            keep(s.batteryPriority, v[kBf]);
            keep(s.gridChargeLevel, v[kGi]);
            keep(s.gridChargeRate, v[kGr]);
            s.co2Factor = 0.0f;
            deriveBattery(s, p, origin);
            break;
        case kHydrogenSource:
            keep(s.upperLimit, v[kTi]);
            keep(s.inEfficiency, v[kEi], 0.01f);
            keep(s.outEfficiency, v[kEo], 0.01f);
            keep(s.outRate, v[kDr]);
            // For hydrogen "rr" gives the rated size, as "ti" is taken by the upper limit.
            keep(s.ratedSize, v[kRr]);
            keep(s.fuelEnergy, v[kFe]);
            s.co2Factor = 0.0f;
            break;
        case kDieselSource:
        case kGasSource:
            keep(s.outEfficiency, v[kEo], 0.01f);
            keep(s.outRate, v[kDr]);
            // Diesel and gas take their emission factor from the line; panels, hydro, battery and
            // hydrogen set it to 0.
            keep(s.co2Factor, v[kGg]);
            keep(s.fuelEnergy, v[kFe]);
            keep(s.fuelCost, v[kFc]);
            break;
        // Kinds without a case, potential energy among them, take only the "on" item from the
        // line.
        default: break;
    }
    return on;
}

}  // namespace hm::engine

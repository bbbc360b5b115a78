/*
 * Does the calibration pages' work on numbers and text, without any widgets. Text lines from
 * catch.txt become a CatchSetTable, from which a set and parameter number yield a name, a value
 * and a default range; list files become entries and entries become lines again. Reading a list is
 * lenient and fills gaps with blanks, while writing one is strict and gives nothing if a single
 * entry is incomplete. The functions keep no state between calls apart from the constant name
 * tables.
 */
#include "frontend/gui/output/calibration_setup.h"

#include <algorithm>
#include <cmath>

#include "frontend/gui/editor/catch_sets.h"
#include "frontend/core/number_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

using Names = std::vector<const char*>;

// Kept apart from the other tables because several model codes share it and model 8 starts from a
// copy of it.
const Names& model7Names() {
    static const Names n = {"MedianSoilMoisture_MSM", "InterceptionStore_IS", "CatchmentDistribution_CD",
                            "GroundwaterDischarge_GWD", "SoilMoistureDischarge_SMD", "PanFactorSoil_PF",
                            "FractionGroundwaterLoss_FGL", "StoreReducerCoeff_SRC", "GroundwaterRecharge_GWR",
                            "Creekloss_CL"};
    return n;
}

// A name's position is its parameter number less 1, so reordering or removing a name relabels the
// values of catch.txt. The tables are static, so the returned pointer stays valid; a null pointer
// means the code has no names.
const Names* namesOf(int model) {
    static const Names m1 = {"MSM_SoilMoisture", "IS_Interception", "CD_CatchDistribution", "GWD_GWDischarge",
                             "SMD_SoilDischarge", "PF_PanFactor", "FGL_FractGWLoss", "SWM_StoreWetMultiplier",
                             "GWR_GWRecharge", "CL_Creekloss", "KS_Routing_KS", "CI_CanopyIntercept"};
    static const Names m2 = {"SoilMoisture_SMS", "Interception_IS", "Infiltration_COEFF", "Infiltration_SQ",
                             "GWrecession_K", "Interflow_SUB", "GWrecharge_CRAK", "ETfactor_EM"};
    static const Names m3 = {"C1_MaxSoilStore", "C2_MaxSoilStore", "C3_MaxSoilStore", "A1_AreaOfStoreC1",
                             "A2_AreaOfStoreC2", "PF_PanFactorSoil", "KS_RoutingConstant", "BFI_BaseflowIndex",
                             "K_BaseflowRecession"};
    static const Names m4 = {"SMS_SoilMoistureStore", "IS_InterceptionStore", "SQ_Infiltration", "ZDAY_Groundwater",
                             "COEFF_Infiltration", "SUB_Interflow", "ADS_Depression", "CPDAY_Groundwater",
                             "CRAK_Groundwater", "ARGD_Depression"};
    static const Names m5 = {"S_SurfaceStorageCapacity", "F_DailyInfiltration", "B_BaseflowFactor",
                             "NDC_NonDrainingComponent", "DPF_StorageDepletion", "ER_EvapReduction", "ME_MaxEvap"};
    static const Names m6 = {"SoilFieldCapacity_SMAX", "InitialLoss_ATHRU", "ContinuingLoss_BTHRU",
                             "SaturatedCatchConstant_WET", "SaturatedCatchVariable_WETS", "PanFactorSoil_AEP",
                             "SoilStressFactor_CEP", "InterflowFactor_KI", "BaseflowFactor_KG"};
    // Model 7's names with the 8th and 10th replaced; the indexes rely on that table's order.
    static const Names m8 = [] {
        Names n = model7Names();
        n[7] = "BaseInfiltration_COEFF";
        n[9] = "InfiltrationReducer_SQL";
        return n;
    }();
    static const Names m9 = {"LZTWM_LowerzoneTension", "UZFWM_UpperzoneFree", "UZK_UpperzoneLateral",
                             "REXP_PercolationExp", "UZTWM_UpperzoneTension", "PFREE_PercolationProportion",
                             "ZPERC_PercolationIncrease", "LZFPM_LowerzoneFree", "LZSK_LowerzoneLateral",
                             "PCTIM_PermanentImpervious", "LZFSM_LowerzoneSup", "LZPK_LowerzoneLateral",
                             "ADIMP_VariableImpervious", "RSERV_LowerzoneReserve", "POWER_EvapMultiplier"};
    // The first ten names of model 1 plus five more make 15, one for each parameter of a set.
    // Model 1's own 11th and 12th names are left out, and CI_CanopyIntercept comes back as the
    // 15th.
    static const Names m10 = [] {
        Names n(m1.begin(), m1.begin() + 10);
        for (const char* s : {"IL_InitialLoss", "OF_OngoingFraction", "ALI_AntecedentIndex", "LogNormal-Normal(1,0)",
                              "CI_CanopyIntercept"})
            n.push_back(s);
        return n;
    }();
    // The "none" entries hold places 5 and 10, so that PaveArea stays parameter 6 and RoadArea
    // parameter 11.
    static const Names m99 = {"RoofArea", "RoofConnect", "Roof_IL", "Roof_OF", "none", "PaveArea", "PaveConnect",
                              "Pave_IL", "Pave_OF", "none", "RoadArea", "Road_IL", "Road_OF"};
    switch (model) {
        case 1: return &m1;
        case 2: return &m2;
        case 3: return &m3;
        case 4: return &m4;
        case 5: return &m5;
        case 6: return &m6;
        case 7: return &model7Names();
        case 8: return &m8;
        case 9: return &m9;
        case 10: return &m10;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return &model7Names();
        case 99: return &m99;
        default: return nullptr;
    }
}

// These texts are what the page shows and what goes into the list, so digits past the fifth
// decimal are already gone there: 0.1234567 becomes "0.12346".
std::string fixed5(double v) { return hm::formatPrintf("%0.5f", v); }

// Splits at blanks (runs of blanks count once).
std::vector<std::string> blankFields(std::string_view line) {
    std::vector<std::string> out;
    std::string current;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // Storing only non-empty pieces means the blank that starts each saved entry line does
            // not produce an empty first field.
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // Takes the last field of a line that does not end in a blank.
    if (!current.empty()) out.push_back(current);
    return out;
}

// Turns a conversion error into an empty result, so callers can treat a malformed number as an
// ordinary case.
std::optional<int> wholeNumber(std::string_view text) {
    try {
        return TextToInt(text);
    } catch (const hm::ConversionError&) {
        return std::nullopt;
    }
}

// A plain number: digits, at most one point, a sign only in first place.
std::optional<float> plainNumber(std::string_view raw) {
    // Lets through forms such as "-.5" and "5.", and refuses "1e3", "1,5" and "1-2".
    std::string_view text = hm::TrimBlanks(raw);
    if (text.empty()) return std::nullopt;
    bool digit = false, point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else if (!((c == '+' || c == '-') && i == 0))
            return std::nullopt;
    }
    // Without this, a lone sign or point would pass the loop above.
    if (!digit) return std::nullopt;
    return TextToFloatPlain(text);
}

}  // namespace

// catch.txt and the calibration list begin with their count line.
constexpr std::size_t kCatchSetCountLine = 0;
constexpr std::size_t kCalibrationCountLine = 0;

void LoadCatchSetTable(const hm::TextLines& catchLines, CatchSetTable& table) {
    if (catchLines.empty()) return;
    const std::optional<int> count = wholeNumber(catchLines.at(kCatchSetCountLine));
    if (!count || (*count != 20 && *count != 15)) return;
    const int sets = *count;
    const int values = sets == 20 ? 15 : 10;
    // The count line comes on top of the set lines, so 20 sets need at least 21 lines.
    if (static_cast<int>(catchLines.size()) <= sets) return;
    // Filled as a copy and assigned back at the end, so an exception from a later row cannot leave
    // the caller's table half updated. Starting from the old table also keeps the sets and values
    // that the smaller layout does not cover.
    CatchSetTable read = table;
    for (int s = 1; s <= sets; ++s) {
        const CatchSetRow row = ReadCatchSetRow(catchLines.at(static_cast<std::size_t>(s)));
        const std::size_t i = static_cast<std::size_t>(s - 1);
        read.model[i] = row.code;
        // The row's values are numbered from 1 and the table's from 0, hence the shift.
        for (int p = 1; p <= values; ++p)
            read.values[i][static_cast<std::size_t>(p - 1)] = row.values[static_cast<std::size_t>(p)];
    }
    table = read;
}

// Model 5 has seven names: q = 6 gives "ME_MaxEvap" and q = 7 gives "none".
std::optional<std::string> ParameterName(int model, int q) {
    const Names* names = namesOf(model);
    if (!names) return std::nullopt;
    if (q < 0 || q >= static_cast<int>(names->size())) return std::string("none");
    return std::string((*names)[static_cast<std::size_t>(q)]);
}

// Covers fewer codes than the name tables: 7, 8, 11 to 15 and 99 have parameter names but no
// label, so a caller must handle the two results separately.
std::optional<std::string> ModelLabel(int model) {
    switch (model) {
        case 1: return "model - HM1";
        case 2: return "model - simhyd";
        case 3: return "model - awbm";
        case 4: return "model - hydrolog";
        case 5: return "model - SFB";
        case 6: return "model - SDI";
        case 9: return "model - Sacramento";
        case 10: return "model - HM1 subD";
        default: return std::nullopt;
    }
}

// The numbers are checked before they index the table; `valid` stays false for a pair outside it,
// and the model label is then left empty.
ParameterChoice ChooseParameter(const CatchSetTable& table, int set, int parameter) {
    ParameterChoice c;
    if (set < 1 || set > kCalibrationSets || parameter < 1 || parameter > kCalibrationParameters) {
        c.description = "none";
        c.current = c.minimum = c.maximum = fixed5(0.0);
        return c;
    }
    c.valid = true;
    const std::size_t i = static_cast<std::size_t>(set - 1);
    const int model = table.model[i];
    const double v = static_cast<double>(table.values[i][static_cast<std::size_t>(parameter - 1)]);
    c.description = ParameterName(model, parameter - 1);
    c.model = ModelLabel(model);
    c.current = fixed5(v);
    // Ordering the two products matters for negative values: -2 gives -1 and -3, so the minimum is
    // -3 and the maximum -1. A value of 0.4 gives 0.2 and 0.6, and zero gives a range of zero
    // width.
    c.minimum = fixed5(std::min(0.5 * v, 1.5 * v));
    c.maximum = fixed5(std::max(0.5 * v, 1.5 * v));
    return c;
}

std::vector<CalibrationEntry> ReadCalibrationList(const hm::TextLines& lines) {
    std::vector<CalibrationEntry> out;
    if (lines.empty()) return out;
    const int count = wholeNumber(lines.at(kCalibrationCountLine)).value_or(0);
    const int present = static_cast<int>(lines.size()) - 1;
    // Trusts neither the count nor the file length alone: a count of 12 over 5 entry lines reads
    // 5, a count of 40 over 40 lines reads 15, and a negative or malformed count reads none.
    const int n = std::clamp(std::min(count, present), 0, kCalibrationListRows);
    for (int i = 1; i <= n; ++i) {
        const std::vector<std::string> f = blankFields(lines.at(static_cast<std::size_t>(i)));
        // A short line still makes an entry, with " " for what is missing. Its maximum is then
        // blank, so the list cannot be saved until that entry is replaced.
        auto field = [&f](std::size_t k) { return k < f.size() ? f[k] : std::string(" "); };
        // The file holds no current value, so the fourth field of the line is the minimum, not the
        // current value.
        out.push_back({field(0), field(1), field(2), " ", field(3), field(4)});
    }
    return out;
}

// Stops at the first bad entry and returns none of the lines already built. `problem` is written
// only in that case, with rows counted from 1.
std::optional<hm::TextLines> CalibrationListLines(const std::vector<CalibrationEntry>& entries, std::string& problem) {
    hm::TextLines out;
    out.add(std::to_string(entries.size()));
    for (std::size_t r = 0; r < entries.size(); ++r) {
        const CalibrationEntry& e = entries[r];
        const std::optional<int> set = wholeNumber(e.set), parameter = wholeNumber(e.parameter);
        const std::optional<float> minimum = plainNumber(e.minimum), maximum = plainNumber(e.maximum);
        // A blank inside the description is refused because reading splits at blanks: "Soil store"
        // would push "store" into the set's place and shift the rest.
        const std::string description(hm::TrimBlanks(e.description));
        if (!set || *set < 1 || *set > kCalibrationSets || !parameter || *parameter < 1 ||
            *parameter > kCalibrationParameters || !minimum || !maximum || description.empty() ||
            description.find(' ') != std::string::npos) {
            problem = "Entry " + std::to_string(r + 1) + " of the list is not complete - nothing saved";
            return std::nullopt;
        }
        // A bound narrower than 8 characters is padded, so 0.5 is written as " 0.50000"; the extra
        // blanks do no harm, since runs of them count once on reading. A longer number widens its
        // field and is not cut off.
        out.add(hm::formatPrintf(" %s %i %i %8.5f %8.5f", description.c_str(), *set, *parameter,
                                 static_cast<double>(*minimum), static_cast<double>(*maximum)));
    }
    return out;
}

// Numbers outside the range go to the nearest list: 0 gives caldef1.txt and 9 gives caldef4.txt.
std::string CalibrationListName(int n) { return "caldef" + std::to_string(std::clamp(n, 1, 4)) + ".txt"; }

// The lines carry no labels, so their order alone tells them apart.
hm::TextLines CalibrationSetupLines(const std::string& programFolder, const std::string& projectName, int list) {
    return hm::TextLines({programFolder, projectName, CalibrationListName(list)});
}

}  // namespace hm::fe

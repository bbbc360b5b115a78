/*
 * Holds constant tables that tell, for a pairing of rainfall-runoff model, reader and form, which
 * of the positions P1 to P15 are read, within what bound, and how a day's value becomes that of
 * one call. FindModelTable is the lookup the other queries go through, and it takes the first row
 * that matches, so the order of kTables is part of the behaviour. ReadBound merges the bounds of a
 * model's forms, and Parameter::held brings a value into a bound. RunoffParametersDocument prints
 * the same rows, so the documented bounds follow the tables, while its prose rules are kept by
 * hand.
 */
#include "platform/core/runoff_parameters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/core/hourly_allowances.h"

namespace hm::runoff {
namespace {

// These say what becomes of a day's value when the model is called several times a day. A rate is
// divided by the calls, so 12 mm a day over 24 calls is 0.5 mm a call. Kept and lost shares are
// opposites: 0.9 kept leaves 0.9 of a store after a day, 0.9 lost leaves 0.1, so a row marked with
// the wrong one turns the model's recession round.
constexpr DayForm kSame = DayForm::Same;
constexpr DayForm kRate = DayForm::Rate;
constexpr DayForm kKept = DayForm::KeptShare;
constexpr DayForm kLost = DayForm::LostShare;

// Makers of a parameter of each kind, with its usual bound.
constexpr Parameter store(std::string_view name, std::string_view what, DayForm day = kSame) {
    // The initialiser is positional: name, text, kind, low, high, day form. A capacity does not
    // depend on the number of calls, hence the default; the canopy capacities pass kRate, because
    // a canopy dries its capacity a day.
    return {name, what, Kind::Store, 0.0f, kStoreHigh, day};
}
constexpr Parameter share(std::string_view name, std::string_view what, DayForm day = kSame) {
    // The bound is fixed at 0 to 1, but the day form is left to the row: a share of a flow stays
    // as given, while a share of a store kept or lost a day must say which it is.
    return {name, what, Kind::Share, 0.0f, 1.0f, day};
}
constexpr Parameter rate(std::string_view name, std::string_view what, float high = kRateHigh) {
    // The day form is fixed, so a value made here is always divided by the calls. A rate that must
    // stay as given has to be written out in braces, as KG is in the daily SDI table.
    return {name, what, Kind::Rate, 0.0f, high, kRate};
}
constexpr Parameter factor(std::string_view name, std::string_view what, float high = kFactorHigh) {
    // The upper bound can be widened for a factor that runs far above the usual ones, as the
    // Sacramento percolation increase does with kStoreHigh.
    return {name, what, Kind::Factor, 0.0f, high, kSame};
}
constexpr Parameter exponent(std::string_view name, std::string_view what, float low = 0.0f) {
    // Negative exponents are refused unless the row passes a lower bound, as SimHyd and Hydlog do
    // for SQ.
    return {name, what, Kind::Exponent, low, kExponentHigh, kSame};
}
constexpr Parameter signedValue(std::string_view name, std::string_view what, float low = -kSignedHigh,
                                float high = kSignedHigh, DayForm day = kSame) {
    // The day form comes last, so a row that needs one has to spell out both bounds first, even
    // when they are the usual ones.
    return {name, what, Kind::Signed, low, high, day};
}
constexpr Parameter code(std::string_view name, std::string_view what) {
    // A switch is still stored as a number between 0 and 1 rather than as a whole number; HMln's
    // DIST, for one, changes over at 0.5.
    return {name, what, Kind::Code, 0.0f, 1.0f, kSame};
}
constexpr Parameter area(std::string_view name, std::string_view what) {
    return {name, what, Kind::Area, 0.0f, kAreaHigh, kSame};
}
// Fills a position that a model does not read, so that the later parameters keep their numbers:
// with P7 unused in the town's AWBM, BFI is still P8. Leaving the filler out would shift each
// later value of the line by one.
constexpr Parameter kUnused{};

using C = Reader;

// The catchment's models. HM-1 runs at every step of its own (its shares are a step's; its
// canopy dries its capacity a day); every other model's rates and shares are a day's.
constexpr ModelTable kHm1Catchment{
    1, C::Catchment, Form::Only, "HM-1",
    {store("MSM", "median soil moisture"), store("IS", "interception capacity"),
     store("CD", "spread of the store capacities"), share("GWD", "share of the ground store discharged per step"),
     factor("SMD", "soil moisture discharge factor"), factor("PF", "pan factor"),
     share("FGL", "share of the recharge lost"), exponent("SWM", "exponent of the interception store"),
     share("GWR", "share of the excess that recharges groundwater"), factor("CL", "creek loss factor"),
     share("KS", "share of the routing store kept per step"),
     signedValue("CI", "canopy interception, 0 or less none", -kSignedHigh, kSignedHigh, kRate), kUnused, kUnused,
     kUnused}};

// Both readers share this table, so a change here reaches the catchment and the town alike. K is
// the share lost a day, the opposite of AWBM's K, which is the share kept.
constexpr Parameters kSimhydParameters{
    store("SMSC", "soil moisture capacity"), store("IS", "interception capacity"),
    rate("COEFF", "maximum infiltration loss"), exponent("SQ", "infiltration loss exponent", -kExponentHigh),
    share("K", "groundwater recession share per day", kLost), share("SUB", "interflow coefficient"),
    share("CRAK", "recharge coefficient"), rate("EM", "maximum evapotranspiration"),
    kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused};

// AWBM's routing constant: a share kept a day, or below -0.000001 minus the decay rate a day
// of the continuous form (at most 3); the model works out its per-call value by its sign.
constexpr Parameters kAwbmCatchmentParameters{
    store("C1", "capacity of store 1"), store("C2", "capacity of store 2"), store("C3", "capacity of store 3"),
    share("A1", "area share of store 1"), share("A2", "area share of store 2"), factor("PF", "pan factor"),
    signedValue("KS", "routing constant, below 0 the continuous form", -3.0f, 1.0f, kKept),
    share("BFI", "baseflow index"), share("K", "share of the groundwater store kept per day", kKept),
    store("CI", "canopy capacity", kRate), share("A3", "area share of store 3"),
    store("IL", "initial loss capacity"), share("OF", "ongoing runoff share"),
    share("ALI", "antecedent index"), factor("CL", "creek loss factor")};

// Shared by both readers. SQ may be negative but ZDAY may not. The depression store's uptake is
// also a day's amount, but it works on the store and not on one parameter, so no day form here
// shows it.
constexpr Parameters kHydlogParameters{
    store("SMSC", "soil moisture capacity"), store("IS", "interception capacity"),
    exponent("SQ", "infiltration exponent", -kExponentHigh), exponent("ZDAY", "groundwater exponent"),
    rate("COEFF", "maximum infiltration"), share("SUB", "interflow coefficient"),
    share("ADS", "depression coefficient"), rate("CPDAY", "groundwater discharge coefficient"),
    share("CRAK", "recharge coefficient"), store("ARGD", "depression store capacity"),
    kUnused, kUnused, kUnused, kUnused, kUnused};

// Shared by both readers. Of the shares, DPF alone empties a store day by day and is marked as
// lost; B and NDC are plain proportions that hold for any number of calls.
constexpr Parameters kSfbParameters{
    store("S", "surface store capacity"), rate("F", "daily infiltration"), share("B", "baseflow share"),
    share("NDC", "non-draining share of the surface store"),
    share("DPF", "groundwater depletion share", kLost), factor("ER", "evaporation factor"),
    rate("ME", "maximum evapotranspiration"), kUnused, kUnused, kUnused, kUnused, kUnused, kUnused, kUnused,
    kUnused};

// SDI once a day (a catchment with one call a day; a town's pervious area has its own
// throughfall intercept, a day's at several calls a day).
constexpr Parameter kSdiP2 = signedValue("ATHRU", "throughfall intercept");
// Used by the daily catchment table and the town table, so both keep one bound. The sub-daily
// table has a WETS at the same position too, but there it is a groundwater threshold.
constexpr Parameter kSdiP5 = signedValue("WETS", "fall of the saturated share per mm of deficit");
// This form gets one call a day, so its values are already those of a call and none carries a day
// form. That is why KG is written out here: rate() would mark it for division.
constexpr Parameters kSdiDailyCatchmentParameters{
    store("SMAX", "soil field capacity"), kSdiP2, factor("BTHRU", "throughfall slope"),
    factor("WET", "saturated share at no deficit"), kSdiP5, factor("AEP", "pan factor"),
    factor("CEP", "soil stress factor"), share("KI", "interflow factor"),
    {"KG", "baseflow rate constant", Kind::Rate, 0.0f, kFactorHigh, kSame},
    kUnused, kUnused, kUnused, kUnused, kUnused, kUnused};

// The names repeat the daily form's, but several mean something else: BTHRU is a slope there and a
// rain threshold in mm here. KI is a share kept a day and is still left as given, because the
// groundwater's daily keep acts once a day and not at each call.
constexpr Parameters kSdiSubDailyParameters{
    store("SMAX", "soil store level that drains"), signedValue("ATHRU", "rain threshold of the table runoff"),
    store("BTHRU", "rain threshold of the intensity runoff"),
    factor("WET", "intensity runoff percent per mm"), signedValue("WETS", "groundwater threshold"),
    factor("AEP", "pan factor"), factor("CEP", "drainage percent a day"),
    share("KI", "share of the groundwater store kept a day"),
    share("KG", "share of the groundwater above its threshold released a day", kLost),
    factor("CL", "creek loss factor"), factor("SCALE", "scale of the table coefficients"),
    exponent("EXP", "exponent of the table coefficients"),
    signedValue("OFFSET", "offset of the table coefficients", -1.0f, 1.0f), kUnused, kUnused};

// A1 to A3 must be signed, since a value below 0 selects the antecedent form; with a lower bound
// of 0 it would be held at 0 and the choice lost. All fifteen positions are used, so the model has
// no room for another parameter.
constexpr Parameters kVarneParameters{
    signedValue("A1", "loss factor 1, below 0 the antecedent form"),
    signedValue("A2", "loss factor 2, below 0 the antecedent form"),
    signedValue("A3", "loss factor 3, below 0 the antecedent form"), store("L1", "initial loss level 1"),
    store("L2", "initial loss level 2"), store("L3", "initial loss level 3"), share("F1", "area share 1"),
    share("F2", "area share 2"), share("F3", "area share 3"), factor("EF", "evaporation factor"),
    code("ARF", "antecedent rain switch"), factor("TV", "tanh variation factor"),
    share("GIF", "share of the runoff that recharges groundwater"),
    share("GDF", "share of the groundwater store discharged per step", kLost),
    signedValue("GPP", "preferred path, 0.1 or less none")};

// P3 is the one position in which the two HMfile forms differ: a spread in mm in the normal form,
// a weight in the table form. Both are named CD, so the name alone does not tell which is meant.
constexpr Parameter kHmFileP3Spread = store("CD", "spread of the distribution");
constexpr Parameter kHmFileP3Weight = factor("CD", "weight of the step's rain in the table index");
// Builds the table for either form around its own P3, so that the other fourteen positions cannot
// drift apart. It is constexpr because kTables is initialised from it at compile time.
constexpr Parameters HmFileCatchmentParameters(const Parameter& p3) {
    return {store("MSM", "median soil moisture"), store("IS", "interception capacity"), p3,
            share("GWSPT", "share of the recharge to groundwater store 1"),
            factor("AD", "antecedent decay factor"),
            share("GWDIS1", "share of groundwater store 1 discharged per day", kLost),
            share("GWDIS2", "share of groundwater store 2 discharged per day", kLost),
            factor("PF", "evaporation factor"),
            share("SATU", "share of the interception store kept", kKept),
            share("SPLIT", "share of the excess that recharges groundwater"),
            share("FGL", "share of the recharge lost"), factor("CL", "creek loss factor"), kUnused, kUnused,
            kUnused};
}

// The positions differ from the town's Sacramento table: P1 is the lower zone tension capacity
// here and the upper one there. A line written for one reader therefore has another meaning for
// the other.
constexpr Parameters kSacramentoCatchmentParameters{
    store("LZTWM", "lower zone tension capacity"), store("UZFWM", "upper zone free capacity"),
    share("UZK", "upper zone free water drainage per day", kLost),
    exponent("REXP", "percolation exponent"), store("UZTWM", "upper zone tension capacity"),
    share("PFREE", "percolation share to the free stores"),
    factor("ZPERC", "percolation increase", kStoreHigh), store("LZFPM", "lower zone primary free capacity"),
    share("LZSK", "supplementary drainage per day", kLost), share("PCTIM", "permanent impervious share"),
    store("LZFSM", "lower zone supplementary free capacity"),
    share("LZPK", "primary drainage per day", kLost), share("ADIMP", "variable impervious share"),
    share("RSERV", "lower zone reserve share"), factor("POWER", "evaporation factor")};

// Close to the HMfile table, but P5 weighs the groundwater in the wetness index instead of setting
// an antecedent decay, and P3 has a single meaning because there is one form.
constexpr Parameters kHmlnCatchmentParameters{
    store("MSM", "median wetness index"), store("IS", "interception capacity"),
    store("CD", "spread of the distribution"), share("GWSPT", "share of the recharge to groundwater store 1"),
    factor("GWW", "weight of the groundwater in the wetness index"),
    share("GWDIS1", "share of groundwater store 1 discharged per day", kLost),
    share("GWDIS2", "share of groundwater store 2 discharged per day", kLost),
    factor("PF", "evaporation factor"), share("SATU", "share of the interception store kept", kKept),
    share("SPLIT", "share of the excess that recharges groundwater"),
    share("FGL", "share of the recharge lost"), factor("CL", "creek loss factor"), kUnused, kUnused, kUnused};

// The urban runoff surfaces of an urban runoff catchment.
constexpr ModelTable kUrbanCatchment{
    kUrbanSurfacesModel, C::Catchment, Form::Only, "Urban",
    {store("RIL", "roof initial loss"), share("RRF", "roof runoff share"), kUnused,
     store("PIL", "paved initial loss"), share("PRF", "paved runoff share"), kUnused,
     store("GIL", "pervious initial loss"), share("GRF", "pervious runoff share"), kUnused, kUnused, kUnused,
     kUnused, kUnused, kUnused, kUnused}};

// An urban set as an urban runoff catchment reads it (lines 16 to 20 of catch.txt). The
// retention factors are switched off by the model: any value.
constexpr Parameters kUrbanSetParameters{
    area("RA", "roof area per house"), share("RC", "share of the roof area connected"),
    store("RIL", "roof initial loss"), share("RRF", "roof runoff share"), kUnused,
    area("PA", "paved area per house"), share("PC", "share of the paved area connected"),
    store("PIL", "paved initial loss"), share("PRF", "paved runoff share"), kUnused,
    area("GA", "pervious area per house"), store("GIL", "pervious initial loss"),
    share("GRF", "pervious runoff share"), kUnused, kUnused};

// The town's pervious area: every model's rates and shares are a day's.
constexpr ModelTable kHm1Town{
    1, C::Town, Form::Only, "HM-1",
    {store("MSM", "mean storage"), store("IS", "interception capacity"), store("CD", "spread of the storage"),
     share("GWD", "groundwater discharge share per day", kLost), factor("SMD", "soil discharge factor"),
     factor("PF", "evaporation factor"), share("FGL", "share of the recharge lost"),
     exponent("SWM", "exponent of the store drainage"),
     share("GWR", "share of the saturated excess that recharges"), factor("CL", "creek loss factor"),
     share("KS", "share held in the routing store"),
     signedValue("CI", "canopy capacity, 0 or less none", -kSignedHigh, kSignedHigh, kRate), kUnused, kUnused,
     kUnused}};

// P7 is not read here, while the catchment reads its routing constant KS there; a line shared by
// both readers can hold any KS as far as the town is concerned.
constexpr Parameters kAwbmTownParameters{
    store("C1", "capacity of store 1"), store("C2", "capacity of store 2"), store("C3", "capacity of store 3"),
    share("A1", "area share of store 1"), share("A2", "area share of store 2"), factor("PF", "evaporation factor"),
    kUnused, share("BFI", "baseflow index"), share("K", "baseflow recession share kept per day", kKept),
    store("CI", "canopy capacity", kRate), share("A3", "area share of store 3"),
    store("IL", "initial loss capacity"), share("OF", "ongoing runoff share"), share("ALI", "antecedent index"),
    factor("CL", "loss factor")};

// Unlike the daily catchment form, this one may be called several times a day, so ATHRU and KG are
// divided by the calls and KI is taken as a share lost a day. Copying the rows of the daily table
// would apply a whole day's interception at each call.
constexpr Parameters kSdiTownParameters{
    store("SMAX", "largest soil dryness"), signedValue("ATHRU", "throughfall intercept", -kSignedHigh, kSignedHigh, kRate), factor("BTHRU", "throughfall slope"),
    factor("WET", "saturated share at no dryness"), kSdiP5, factor("AEP", "evaporation factor"),
    factor("CEP", "soil stress factor"), share("KI", "interflow factor", kLost),
    {"KG", "groundwater factor", Kind::Rate, 0.0f, kFactorHigh, kRate},
    kUnused, kUnused, kUnused, kUnused, kUnused, kUnused};

// P5 is left unused where the catchment's table has the antecedent decay factor, which keeps the
// groundwater shares at P6 and P7 for both readers.
constexpr Parameters kHmFileTownParameters{
    store("MSM", "mean storage"), store("IS", "interception capacity"), store("CD", "spread of the storage"),
    share("GWSPT", "share of the recharge to groundwater store 1"), kUnused,
    share("GWDIS1", "discharge share of groundwater store 1 per day", kLost),
    share("GWDIS2", "discharge share of groundwater store 2 per day", kLost), factor("PF", "evaporation factor"),
    share("SWM", "share that stays in the interception store", kKept),
    share("GWR", "share of the saturated excess that recharges"), share("FGL", "share of the recharge lost"),
    factor("CL", "creek loss factor"), kUnused, kUnused, kUnused};

// The order is the town's own. P3, for example, is the percolation increase with a bound up to
// kStoreHigh, whereas the catchment reads a share of at most 1 there, so one line has to be
// checked separately for each reader.
constexpr Parameters kSacramentoTownParameters{
    store("Ut", "upper tension capacity"), store("Uf", "upper free capacity"),
    factor("Z", "percolation increase", kStoreHigh), exponent("X", "percolation exponent"),
    store("Lt", "lower tension capacity"), store("Lp", "lower free primary capacity"),
    store("Ls", "lower free supplementary capacity"), share("Ku", "upper free drainage per day", kLost),
    share("Kp", "primary drainage per day", kLost), share("Ks", "supplementary drainage per day", kLost),
    share("Pf", "share of the percolation to the free stores"), kUnused, factor("PF", "evaporation factor"),
    kUnused, kUnused};

// From P4 on the positions part from the catchment's HMln table: P4 is a groundwater discharge
// share here and the split between two groundwater stores there. SMD is a share lost a day, not a
// factor as in HM-1.
constexpr Parameters kHmlnTownParameters{
    store("MSM", "mean capacity"), store("IS", "interception capacity"), store("CD", "spread of the capacity"),
    share("GWD", "groundwater discharge share per day", kLost),
    share("SMD", "soil discharge share per day", kLost), factor("PF", "evaporation factor"),
    share("FGL", "share of the recharge lost"), share("SWM", "share of the interception store kept", kKept),
    share("GWR", "share of the saturated excess that recharges"), factor("CL", "creek loss factor"),
    store("IL", "initial loss capacity"), share("OF", "ongoing runoff share"), share("ALI", "antecedent index"),
    code("DIST", "distribution, below 0.5 normal, else log-normal"), store("CI", "canopy capacity", kRate)};

// Order matters. The first row of a model and reader is the one found when no particular form is
// asked for, and FormsOf judges by that row's form, so Daily must stay before SubDaily and Normal
// before Table. The document's sections follow this order as well.
constexpr ModelTable kTables[] = {
    kHm1Catchment,
    {2, C::Catchment, Form::Only, "Simhyd", kSimhydParameters},
    {3, C::Catchment, Form::Only, "AWBM", kAwbmCatchmentParameters},
    {4, C::Catchment, Form::Only, "Hydlog", kHydlogParameters},
    {5, C::Catchment, Form::Only, "SFB", kSfbParameters},
    {6, C::Catchment, Form::Daily, "SDI", kSdiDailyCatchmentParameters},
    {6, C::Catchment, Form::SubDaily, "SDI", kSdiSubDailyParameters},
    {7, C::Catchment, Form::Only, "V-arid", kVarneParameters},
    {8, C::Catchment, Form::Normal, "HMfile", HmFileCatchmentParameters(kHmFileP3Spread)},
    {8, C::Catchment, Form::Table, "HMfile", HmFileCatchmentParameters(kHmFileP3Weight)},
    {9, C::Catchment, Form::Only, "Sacramento", kSacramentoCatchmentParameters},
    {10, C::Catchment, Form::Only, "HMln", kHmlnCatchmentParameters},
    kUrbanCatchment,
    kHm1Town,
    {2, C::Town, Form::Only, "Simhyd", kSimhydParameters},
    {3, C::Town, Form::Only, "AWBM", kAwbmTownParameters},
    {4, C::Town, Form::Only, "Hydlog", kHydlogParameters},
    {5, C::Town, Form::Only, "SFB", kSfbParameters},
    {6, C::Town, Form::Only, "SDI", kSdiTownParameters},
    {8, C::Town, Form::Only, "HMfile", kHmFileTownParameters},
    {9, C::Town, Form::Only, "Sacramento", kSacramentoTownParameters},
    {10, C::Town, Form::Only, "HMln", kHmlnTownParameters},
};

// FormsOf returns spans over these arrays, so they must outlive the call. Each form listed needs a
// row in kTables for the models concerned, because ReadBound uses the row found without testing
// it.
constexpr Form kOnly[] = {Form::Only};
constexpr Form kSdiForms[] = {Form::Daily, Form::SubDaily};
constexpr Form kHmFileForms[] = {Form::Normal, Form::Table};

}  // namespace

// Brings a value to the nearer end of its bound: for a share, 1.3 becomes 1 and -0.2 becomes 0. A
// value already within the bound comes back unchanged.
float Parameter::held(float value) const {
    if (within(value)) return value;
    // Every comparison with NaN is false, so std::clamp would hand it back and it would spread
    // through the model's stores; the lower bound takes its place.
    if (std::isnan(value)) return low;
    return std::clamp(value, low, high);
}

std::span<const ModelTable> ModelTables() { return kTables; }

// SDI counts how far the soil is below full, so its starting value grows as the soil dries. The
// caption depends on the model alone and is the same for both readers.
std::string_view StartingSoilStoreCaption(std::int32_t model) {
    return model == kSdiModel ? "Soil Deficit" : "Soil Store";
}

// Kept apart from kTables, so FindModelTable never returns it. The set also holds areas and
// connected shares, which move the surfaces' own parameters along: the roof's initial loss is P3
// here but P1 in the urban catchment table.
const Parameters& UrbanSetParameters() { return kUrbanSetParameters; }

// Returns a pointer to a row of kTables, which stays valid for the whole run, or nullptr when
// nothing matches.
const ModelTable* FindModelTable(std::int32_t model, Reader reader, Form form) {
    for (const ModelTable& t : kTables) {
        if (t.model != model || t.reader != reader) continue;
        // Form::Only as the request accepts whatever form comes first: model 6 for a catchment
        // gives the daily row. A named form must match exactly, so asking AWBM for Daily finds
        // nothing, since its row is marked Only.
        if (form == Form::Only || t.form == form) return &t;
    }
    return nullptr;
}

// Model 7 has no town row, so this is false for a town and true for a catchment.
bool ReaderHasModel(std::int32_t model, Reader reader) { return FindModelTable(model, reader) != nullptr; }

// The first row found decides the whole list; a pair without a row gives an empty span, so a loop
// over the forms simply does not run.
std::span<const Form> FormsOf(std::int32_t model, Reader reader) {
    const ModelTable* t = FindModelTable(model, reader);
    if (!t) return {};
    // The test is on the form and not on the model code, so another model given a Daily row would
    // be reported with a sub-daily form too and would need that row.
    if (t->form == Form::Daily) return kSdiForms;
    if (t->form == Form::Normal) return kHmFileForms;
    return kOnly;
}

// Returns a reference that callers may keep, and gives one even for a model, form or reader
// without a table.
const DayForms& DayFormsOf(std::int32_t model, Reader reader, Form form) {
    // Worked out once for each table; the arrays stay where they are for the program's life.
    static const std::map<const ModelTable*, DayForms> forms = [] {
        // Keyed by the address of the row rather than by model code, since one model can have
        // several rows with different day forms.
        std::map<const ModelTable*, DayForms> m;
        for (const ModelTable& t : kTables) {
            DayForms f{};
            for (std::size_t i = 0; i < kParameterCount; ++i) f[i] = t.parameters[i].dayForm;
            m.emplace(&t, f);
        }
        return m;
    }();
    static const DayForms same{};
    const ModelTable* t = FindModelTable(model, reader, form);
    // The lookup cannot miss: t points into kTables, and the map was filled from each of its rows.
    return t ? forms.at(t) : same;
}

// Gives the bound for a line whose form is not yet known. The index counts from 0, so 2 is P3.
// Name, kind and day form come from the first form that uses the position; the later forms change
// the bound alone. An index past the last parameter, or an unknown model, returns an unused
// parameter.
Parameter ReadBound(std::int32_t model, Reader reader, std::size_t index) {
    Parameter bound;
    if (index >= kParameterCount) return bound;
    for (const Form form : FormsOf(model, reader)) {
        const Parameter& p = FindModelTable(model, reader, form)->parameters[index];
        // A form that does not read the position sets no limit. SDI's P10 is unused in the daily
        // form, so its bound is that of the sub-daily creek loss factor.
        if (!p.used()) continue;
        if (!bound.used()) {
            // The first bound is copied whole, because merging into the default parameter would
            // mix the default's own limits into the result.
            bound = p;
            continue;
        }
        // The result spans both forms, so a value can pass here and still lie outside the form
        // that runs: SDI's KG may reach kFactorHigh by the daily form although the sub-daily one
        // stops at 1.
        bound.low = std::min(bound.low, p.low);
        bound.high = std::max(bound.high, p.high);
    }
    return bound;
}

std::string_view ReaderName(Reader reader) {
    return reader == Reader::Town ? "town pervious area" : "catchment";
}

// Form::Only has no name, so a caller that builds a heading has to leave the form out in that
// case.
std::string_view FormName(Form form) {
    switch (form) {
        case Form::Only: return "";
        case Form::Daily: return "daily";
        case Form::SubDaily: return "sub-daily";
        case Form::Normal: return "normal";
        case Form::Table: return "table";
    }
    // Reached for a value outside the enumerators. With no default case in the switch, compilers
    // can warn when a new form is added without a name.
    return "";
}

// These texts fill the kind column of the document and carry the unit where the kind has one.
std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Unused: return "not used";
        case Kind::Store: return "store mm";
        case Kind::Share: return "share";
        case Kind::Rate: return "rate a day";
        case Kind::Factor: return "factor";
        case Kind::Exponent: return "exponent";
        case Kind::Signed: return "signed";
        case Kind::Code: return "code";
        case Kind::Area: return "area m2";
    }
    return "";
}

namespace {

// The classic locale keeps a decimal point and no digit grouping whatever the program's global
// locale, so the document comes out the same everywhere. The stream drops trailing zeros, giving 1
// where std::to_string would give 1.000000.
std::string boundText(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Words for the last column of the parameter tables, where a reader learns whether a value is
// divided, converted as a share or used as it stands.
std::string_view dayFormText(DayForm form) {
    switch (form) {
        case DayForm::Same: return "as given";
        case DayForm::Rate: return "the day's divided by the calls";
        case DayForm::KeptShare: return "share kept a day, taken to a call's";
        case DayForm::LostShare: return "share lost a day, taken to a call's";
    }
    return "";
}

// A table's rows of docs/node-files.md, one for each parameter read.
std::string parameterTable(const Parameters& parameters) {
    // Starts with two line breaks because the text before it ends without one, and a Markdown
    // table needs a blank line above it.
    std::string doc = "\n\n| P | name | what | kind | bound | per day |\n| --- | --- | --- | --- | --- | --- |\n";
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        const Parameter& p = parameters[i];
        if (!p.used()) continue;
        // Numbers are the P numbers of catch.txt, counted from 1, and skipped positions leave a
        // gap: the town's AWBM goes from 6 to 8. Names and descriptions go in as they are, so a
        // vertical bar in one would break the row.
        doc += "| " + std::to_string(i + 1) + " | " + std::string(p.name) + " | " + std::string(p.what) + " | " +
               std::string(KindName(p.kind)) + " | " + boundText(p.low) + " to " + boundText(p.high) + " | " +
               std::string(dayFormText(p.dayForm)) + " |\n";
    }
    return doc;
}

}  // namespace

// Joins fixed prose, the hourly allowances, one section for each row of kTables and the urban set.
// The tables follow the code by themselves, but the prose does not: a change in how a bound is
// applied or which models a reader runs has to be made in the text as well.
std::string RunoffParametersDocument() {
    std::string doc =
        "\n## catch.txt rainfall-runoff parameters\n"
        "\n"
        "A line of catch.txt holds a model code, its parameters P1 to P15 and the set's name. A rural\n"
        "catchment and a town's pervious area each read a line by their own table of the model below;\n"
        "a value beyond its bound is held at the bound's nearer end, with one message for each reader\n"
        "that reads the line, naming catch.txt, the line and the parameter (a catchment's line is held\n"
        "within the wider bound of a model's two forms). A town's pervious area runs no model 7: a set\n"
        "of it is refused; an urban runoff catchment holds its urban set by the urban set's table. A set\n"
        "that its reader cannot run (a model it does not run, a model field that holds no number, an\n"
        "empty line) ends the set-up. \"Per day\" tells what a value becomes at each of a day's calls of a model\n"
        "fed several records a day. Parameters a table does not list are not used and take any value.\n";
    // Nothing in the tables yields these rules, so a change to one of the models' stores or day
    // counts must be carried over here by hand.
    doc +=
        "\nA few per-day rules are no parameter's row, for they act on a store or a value's sign rather\n"
        "than a parameter:\n"
        "\n"
        "- Hydlog (both readers): the depression store's uptake (S0 - ADS x ARGD) x exp(-S0 / excess) is a\n"
        "  day's, divided by the calls.\n"
        "- HM-1 (both readers): the interception store's drainage (the larger of the day's demand and\n"
        "  I - I^SWM, never more than the store holds) and the soil's discharge (P5 x that drainage x the\n"
        "  soil) are the day's: each call drains and discharges what that rule gives for the day's amounts\n"
        "  so far (the store and the soil as they would hold with nothing drained or discharged yet), less\n"
        "  what the day's earlier calls took; a drainage within the day frees no room in the store for the\n"
        "  same day's rain, as the daily call drains after it fills. The soil's evapotranspiration is each\n"
        "  call's.\n"
        "- AWBM (catchment): the routing constant KS is a share kept a day when 0 or more, taken to a\n"
        "  call's; below -0.000001 it is minus the decay rate a day of the continuous form, divided by the\n"
        "  calls.\n"
        "- HM-1, SimHyd, HMfile and HMln (both readers): the interception store takes at most its capacity\n"
        "  IS of a day's rain in all, whatever the calls; so does each canopy (HM-1's and AWBM's in both\n"
        "  readers, HMln's in the town pervious area), with its own count of the day.\n"
        "- HMfile and HMln (both readers), HM-1 (town pervious area): the contributing (saturated) fraction\n"
        "  is a day's. Each call reads it at the wetness of the day's first call grown by the day's rain\n"
        "  since (weighed as the model weighs a call's rain; HMln's catchment index also by what the\n"
        "  interception store took of it), and the day's excess so far contributes that fraction of\n"
        "  itself: a fraction risen since takes its share of the day's earlier excess back from the soil,\n"
        "  never more than the soil holds.\n"
        "- SDI sub-daily (catchment), HMfile's AD (catchment), V-arid: the groundwater's daily keep, the\n"
        "  daily drainage, the antecedent decay and the loss functions act once a day on the day's water.\n";
    doc += HourlyAllowancesDocument();
    for (const ModelTable& t : kTables) {
        // Builds headings such as "SDI (model 6), catchment, sub-daily form". Reader and form are
        // both needed, because the same model appears in several sections.
        doc += "\n### " + std::string(t.caption) + " (model " + std::to_string(t.model) + "), " +
               std::string(ReaderName(t.reader));
        if (t.form != Form::Only) doc += ", " + std::string(FormName(t.form)) + " form";
        // The extra paragraph goes between the heading and the table and ends without a line
        // break, since parameterTable adds the blank line itself.
        if (t.model == kUrbanSurfacesModel)
            doc += "\n\nAn urban runoff catchment's surfaces as its model takes them, from the node's own lines or\n"
                   "an urban set of catch.txt (its lines at indexes 16 to 20; see the urban set below).";
        doc += parameterTable(t.parameters);
    }
    // The urban set is not in kTables, so the loop above does not reach it and its section is
    // written separately.
    doc += "\n### Urban set (model 99), urban runoff catchment\n\n"
           "An urban set of catch.txt as an urban runoff catchment that names it reads it, in place of the\n"
           "surfaces of its own lines.";
    doc += parameterTable(kUrbanSetParameters);
    return doc;
}

}  // namespace hm::runoff

/*
 * Holds the fixed table behind the runoff model boxes and answers three lookups on it: the row of
 * a model code, the box captions and the decimals of a shown value. A code and a box are different
 * numbers. Codes 1 to 10 tick the box of their own number and can be chosen there, code 11 has
 * neither view, and codes 12, 13 and 14 have only a stored view, which ticks box 6, 8 or 7. A
 * caller therefore goes from code to row, and from the row's view to the box. The table is
 * constant, so calls share no changing state.
 */
#include "frontend/gui/editor/runoff_models.h"

namespace hm::fe {

namespace {

using ModelView = RunoffModelView;

// One row per model code 1-14: the stored view, the marks loading adds, the view its box
// puts up, and that view's defaults.
const std::array<RunoffModelRow, 14> kModels{{
    // 1
    {1,
     ModelView{1, 12, {1, 2, 3, 10}, {1, 2, 3, 10}, false,
               {"Median soil moisture MSM", "Interception store IS", "Catchment Distribution CD", "Groundwater Discharge GWD", "Soil Moisture Discharge SMD", "Pan Factor Soil  PF", "Fraction Groundwater Loss FGL", "Store Wetness Multiplier SWM", "Groundwater Recharge GWR", "Creekloss  CL", "KS routing parameter", "Canopy Interception (CI)"}},
     {1, 2, 3, 10},
     ModelView{1, 12, {1, 2, 3}, {1, 2, 3}, false,
               {"Median soil moisture MSM", "Interception store IS", "Catchment Distribution CD", "Groundwater Discharge GWD", "Soil Moisture Discharge SMD", "Pan Factor Soil  PF", "Fraction Groundwater Loss FGL", "Store Wetness Multiplier SWM", "Groundwater Recharge GWR", "Creekloss  CL", "KS routing parameter", "Canopy Interception (CI)"}},
     {"150", "15", "25", "0.003", "0", "0.7", "0.05", "0.9", "0.2", "0.03", "0", "0", "0", "0", "0"}},
    // 2
    {2,
     ModelView{2, 8, {1, 2}, {1, 2}, false,
               {"Soil Moisture Store", "Interception Store", "Infiltration COEFF", "Infiltration SQ", "GW Recession K", "Interflow SUB", "GW Recharge CRAK", "ET factor EM"}},
     {1, 2},
     ModelView{2, 8, {1, 2}, {1, 2, 8}, false,
               {"Soil Moisture Store", "Interception Store", "Infiltration COEFF", "Infiltration SQ", "GW Recession K", "Interflow SUB", "GW Recharge CRAK", "ET factor EM"}},
     {"150", "1.5", "150", "2", "0.05", "0.2", "0.3", "10", "0", "0", "0", "0", "0", "0", "0"}},
    // 3
    {3,
     ModelView{3, 15, {1, 2, 3, 12}, {1, 2, 3, 12}, false,
               {"Max Soil Store (C1)", "Max Soil Store (C2)", "Max Soil Store (C3)", "Area of store C1 (A1)", "Area of store C2 (A2)", "Pan Factor Soil  (PF)", "Linear Rout Const(KS)", "Baseflow Index (BFI)", "Baseflow Recession (K)", "Canopy Interception (CI)", "Area of store C3 (A3)", "Initial Loss IL", "Ongoing Fraction OF", "Antecedent Index ALI", "Creekloss  CL"}},
     {1, 2, 3, 12},
     ModelView{3, 15, {1, 2, 3, 12}, {1, 2, 3, 12}, false,
               {"Max Soil Store (C1)", "Max Soil Store (C2)", "Max Soil Store (C3)", "Area of store C1 (A1)", "Area of store C2 (A2)", "Pan Factor Soil  PF", "Routing Constant (KS)", "Baseflow Index (BFI)", "Baseflow Recession (K)", "Canopy Interception (CI)", "Area of store C3 (A3)", "Initial Loss IL", "Ongoing Fraction OF", "Antecedent Index ALI", "Creekloss  CL"}},
     {"10", "120", "270", "0.05", "0.35", "0.65", "1", "0.9", "0.05", "0", "0", "50", "0.9", "0.95", "0"}},
    // 4
    {4,
     ModelView{4, 10, {1, 2, 10}, {1, 2, 10}, false,
               {"Soil Moisture Store", "Interception Store", "Infiltration SQ", "Groundwater ZDAY", "Infiltration COEFF", "Interflow SUB", "Depression ADS", "Groundwater CPDAY", "Groundwater CRAK", "Depression ARGD"}},
     {1, 2, 10},
     ModelView{4, 10, {1, 2, 10}, {1, 2, 10}, false,
               {"Soil Moisture Store", "Interception Store", "Infiltration SQ", "Groundwater ZDAY", "Infiltration COEFF", "Interflow SUB", "Depression ADS", "Groundwater CPDAY", "Groundwater CRAK", "Depression ARGD"}},
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0", "0", "0", "0", "0"}},
    // 5
    {5,
     ModelView{5, 7, {1, 2}, {1, 2}, false,
               {"Surface Storage Capacity S", "Daily Infiltration  F", "Baseflow Factor  B", "Non Draining Component NDC", "Storage Depletion DPF", "evap reduction", "max evap"}},
     {1, 2},
     ModelView{5, 7, {1, 2}, {1, 2}, false,
               {"Surface Storage Capacity S", "Daily Infiltration  F", "Baseflow Factor  B", "Non Draining Component NDC", "Storage Depletion DPF", "evap reduction", "max evap"}},
     {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0", "0", "0", "0", "0", "0", "0", "0"}},
    // 6
    {6,
     ModelView{6, 9, {1, 2, 4}, {1, 2, 4}, false,
               {"smax", "Athru", "Bthru", "wet", "wets", "pan", "cep", "ki", "kg"}},
     {1, 2, 4},
     ModelView{6, 9, {1, 2}, {1, 2}, false,
               {"Soil Field Capacity SMAX", "Initial Loss ATHRU", "Continuing Loss BTHRU", "Saturated Catch Constant WET", "Saturated Catch Variable WETS", "Pan Factor Soil  AEP", "Soil Stress Factor CEP", "Interflow Factor KI", "Baseflow Factor KG"}},
     {"107", "0.6", "1", "0.06", "0", "0.89", "0.61", "0.00002", "0.15", "0", "0", "0", "0", "0", "0"}},
    // 7
    {7,
     ModelView{7, 15, {4, 5, 6, 15}, {4, 5, 6, 15}, false,
               {"Tanh runoff factor1", "Tanh runoff factor2", "Tanh runoff factor3", "Init loss factor1", "Init loss factor2", "Init loss factor3", "Area fraction 1", "Area fraction 2", "Area fraction 3", "Evaporation multiplier", "Antecedent rain factor", "Tanh variation factor", "Ground inflow fraction", "Ground discharge fraction", "Recharge preferred path"}},
     {4, 5, 6, 15},
     ModelView{7, 15, {4, 5, 6, 15}, {4, 5, 6, 15}, false,
               {"Tanh runoff factor1", "Tanh runoff factor2", "Tanh runoff factor3", "Init loss factor1", "Init loss factor2", "Init loss factor3", "Area fraction 1", "Area fraction 2", "Area fraction 3", "Evaporation multiplier", "Antecedent rain factor", "Tanh variation factor", "Ground inflow fraction", "Ground discharge fraction", "Ground preferred path"}},
     {"40", "80", "120", "10", "20", "30", "0.33", "0.33", "0.34", "1.0", "1.0", "0", "0.5", "0.5", "0"}},
    // 8
    {8,
     ModelView{8, 15, {1, 2, 3, 13}, {1, 2, 3, 13}, true,
               {"Median soil moisture MSM", "Interception store IS", "Catchment Distribution CD", "Groundwater Split GWSPT", "GWater Contribution GWCON", "GW discharge1 GWDIS1", "GW discharge2 GWDIS2", "Soil Pan Factor PF", "Store Wetness Multiplier SWM", "Groundwater Recharge GWR", "Groundwater Loss GWR", "Creekloss  CL", "Initial Loss IL", "Ongoing Fraction OF", "Antecedent Index ALI"}},
     {1, 2, 3, 13},
     ModelView{8, 15, {1, 2, 8}, {1, 2, 12, 13}, true,
               {"Median soil moisture MSM", "Interception store IS", "Catchment Distribution CD", "GW split", "Antecedent decay AD", "GW Discharge 1", "GW discharge 2", "Evaporation Factor", "IS decay factor SATU", "SW/GW relation SPLIT", "Groundwater Loss FGL", "CreekLoss CREEKA", "Initial Loss", "Continuing Loss", "Loss Index"}},
     {"150", "15", "40", "0.6", "0.01", "0.15", "0.3", "500", "0.1", "3", "0.1", "0.02", "0.5", "6.1", "0.02"}},
    // 9
    {9,
     ModelView{9, 15, {1, 2, 5, 8, 11}, {1, 2, 5, 8, 11}, false,
               {"LZTWM Lowerzone Tension", "UZFWM Upperzone Free", "UZK Upperzone lateral", "REXP Percolation exponent", "UZTWM Upperzone Tension", "PFREE Percolation proportion", "ZPERC Percolation increase", "LZFPM Lowerzone Free", "LZSK Lowerzone Lateral", "PCTIM Permanent Impervious", "LZFSM Lowerzone Supplementary", "LZPK Lowerzone lateral", "ADIMP Variable impervious", "RSERV Lowerzone reserve", "POWER Evap multiplier"}},
     {1, 2, 5, 8, 11},
     ModelView{9, 15, {1, 2, 5, 8, 11}, {1, 2, 5, 8, 11}, false,
               {"LZTWM Lowerzone Tension", "UZFWM Upperzone Free", "UZK Upperzone lateral", "REXP Percolation exponent", "UZTWM Upperzone Tension", "PFREE Percolation proportion", "ZPERC Percolation increase", "LZFPM Lowerzone Free", "LZSK Lowerzone Lateral", "PCTIM Permanent Impervious", "LZFSM Lowerzone Supplementary", "LZPK Lowerzone lateral", "ADIMP Variable impervious", "RSERV Lowerzone reserve", "POWER Evap multiplier"}},
     {"150", "50", "0.15", "1.5", "25", "0.2", "250", "1", "0.2", "0.03", "2.2", "0.02", "0", "0.3", "0.7"}},
    // 10
    {10,
     ModelView{10, 15, {1, 2, 3, 13}, {1, 2, 3, 13}, true,
               {"Median soil moisture MSM", "Interception store IS", "Catchment Distribution CD", "Groundwater Split GWSPT", "GWater Contribution GWCON", "GW discharge1 GWDIS1", "GW discharge2 GWDIS2", "Soil Pan Factor PF", "Store Wetness Multiplier SWM", "Groundwater Recharge GWR", "Groundwater Loss GWR", "Creekloss  CL", "Initial Loss IL", "Ongoing Fraction OF", "Antecedent Index ALI"}},
     {1, 2, 3, 13},
     ModelView{10, 15, {1, 2, 3, 10}, {1, 2, 3, 11, 13}, true,
               {"Median soil moisture MSM", "Interception store IS", "Catchment Distribution CD", "Groundwater Discharge GWD", "Soil Moisture Discharge SMD", "Pan Factor Soil  PF", "Fraction Groundwater Loss FGL", "Store Wetness Multiplier SWM", "Groundwater Recharge GWR", "Creekloss  CL", "Initial Loss IL", "Ongoing Fraction OF", "Antecedent Index ALI", "Lognormal=1 Normal=0", "Canopy Interception (CI)"}},
     {"150", "15", "25", "0.003", "0", "0.7", "0.05", "0.9", "0.2", "0.03", "50", "0.9", "0.95", "0", "0"}},
    // 11
    {11,
     std::nullopt,
     {},
     std::nullopt, {}},
    // 12
    {12,
     ModelView{6, 13, {1, 2, 3, 5, 7, 10}, {1, 2, 3, 5, 7, 10}, true,
               {"Soilmoist Retention SMR", "Initial Loss IL", "Horton Sill Hs", "Horton runoff % Hro", "Maximum GW store GWmax", "Soil Panfactor PF", "Seep to GW store Sp", "Groundwater decay Gd", "Groundwater Discharge GWD", "Creekloss  CL", "Curve multiplier CM", "Curve Power  CP", "Curve intersect CI "}},
     {1, 2, 3, 5, 7, 10},
     std::nullopt, {}},
    // 13
    {13,
     ModelView{8, 15, {1, 2, 13}, {1, 2, 13}, false,
               {"Median soil moisture MSM", "Interception store IS", "Catchment Distribution CD", "GW split", "Antecedent decay AD", "GW Discharge 1", "GW discharge 2", "Evaporation Factor", "IS decay factor SATU", "SW/GW relation SPLIT", "Groundwater Loss FGL", "CreekLoss CREEKA", "Initial Loss", "Continuing Loss", "Loss Index"}},
     {1, 2, 13},
     std::nullopt, {}},
    // 14
    {14,
     ModelView{7, 14, {1, 2, 3, 5, 6, 9}, {1, 2, 3, 5, 6, 9}, true,
               {"Soilmoist Retention SMR", "Initial Loss IL", "Catchment Distribution CD", "Soil Panfactor PF", "Maximum GW store GWmax", "Seep to GW store Sp", "Groundwater decay Gd", "Groundwater Discharge GWD", "Creekloss  CL", "Creek loss reduction CR", "Creek loss decay CLd", "Curve multiplier CM", "Curve Power  CP", "Curve intersect CI "}},
     {1},
     std::nullopt, {}},
}};

}  // namespace

// Finds the row by position, not by searching for the code: the row's own code field is never
// compared. The rows must therefore stay in code order without gaps, which is why code 11 keeps a
// row although it has no view. A row that is found does not promise a view: code 11 gives a valid
// pointer whose stored and choice are both empty, and code 12 has a stored view but no choice, so
// test the optional before reading it. The pointer refers to the table itself, stays valid while
// the program runs and is not to be freed.
const RunoffModelRow* runoffModel(int code) {
    // Negative codes give nullptr as well, so a code read from a file can be passed in unchecked
    // as long as the result is tested. The upper bound repeats the size of the table: a fifteenth
    // row needs the array size and this limit raised together, or its code would still get
    // nullptr.
    if (code < 1 || code > 14) return nullptr;
    // Codes count from 1 and elements from 0, so code 1 reads element 0 and code 14 reads element
    // 13. The cast to an unsigned index relies on the test above: code 0 would otherwise become -1
    // and wrap to a huge index. The table holds strings and vectors that are built at program
    // start, so the initialiser of a static object in another source file must not call this
    // function, as the rows may not exist yet.
    return &kModels[static_cast<std::size_t>(code - 1)];
}

// Element 0 is the caption of box 1, so index the array with the view's box minus 1 and not with
// the model code. A stored set of code 12 has box 6 and comes under element 5, "SDI"; its code
// would lead to element 11, "none". The array has fifteen elements because it shares its length
// with the parameter count, though only boxes 1 to 10 have a model that can be chosen.
const std::array<const char*, kRunoffParameterCount>& runoffModelCaptions() {
    // The order must match the box numbers used in the table's views; moving a caption here
    // renames a box without changing the model it puts up. The five "none" entries fill boxes 11
    // to 15, which no view ticks. Being static, the array outlives the call, so the reference
    // returned stays good.
    static const std::array<const char*, kRunoffParameterCount> captions{
        "HM-1", "Simhyd", "AWBM", "Hydlog", "SFB", "SDI", "V-arid", "HMfile", "Sacram", "HMln",
        "none", "none", "none", "none", "none"};
    return captions;
}

// Position counts from 1, like the rain marks in the table, so a caller looping over edits from 0
// must add 1. Neither argument is checked: a code outside the table simply gets the general
// answer. The test is on the model code and not on the box, so code 12, which ticks box 6 like
// code 6, still gets 3 decimals at position 8.
int runoffParameterDecimals(int code, int position) {
    // This holds for every code, including those whose model has fewer than 13 parameters. It
    // cannot clash with the cases below, which concern positions 5 and 8, so the order of the
    // tests does not matter.
    if (position == 13) return 4;
    // These parameters can be too small for three decimals. Position 8 of code 6 has the default
    // 0.00002: with five decimals it stays 0.00002, while with three it would round to 0.000, and
    // applying the shown text could then lose the value.
    if ((code == 1 && position == 5) || (code == 6 && position == 8)) return 5;
    return 3;
}

}  // namespace hm::fe

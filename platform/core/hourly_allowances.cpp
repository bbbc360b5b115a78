#include "platform/core/hourly_allowances.h"

#include <algorithm>
#include <limits>

#include "platform/core/numbers.h"

namespace hm::runoff {

namespace {

constexpr auto kC = Reader::Catchment;
constexpr auto kT = Reader::Town;
constexpr double kAny = std::numeric_limits<double>::infinity();

constexpr std::string_view kHm1Canopy = "the soil's evapotranspiration is each call's, a canopy takes the day's first rain";
constexpr std::string_view kSimhydWets = "the soil wets through the day's calls, each call's evapotranspiration dries it";
constexpr std::string_view kAwbmOf = "the ongoing runoff share: direct runoff the model has only at several calls a day";
constexpr std::string_view kAwbmOfCanopy =
    "the ongoing runoff share: direct runoff the model has only at several calls a day, on a daily water the canopy "
    "made smaller";
constexpr std::string_view kSfb = "the surface store drains and evaporates between the calls";
constexpr std::string_view kSdi = "runoff by each call's rain intensity, a day's rain as one record far more intense";
constexpr std::string_view kVarid = "each call's evaporation before the day's rain is in";
constexpr SetValue kCanopyOff{12, 0.0f};
constexpr SetValue kEmOff{8, 0.0f};
constexpr SetValue kAwbmOfOff{13, 0.0f};
constexpr std::array<SetValue, 2> kSfbOff{SetValue{6, 0.0f}, SetValue{2, 0.0f}};

// The test sets, which the parameter-end rows below were measured on.
constexpr float kHm1Test[]{100, 5, 20, 0.05f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0.7f, 0};
constexpr float kSimhydTest[]{100, 2, 200, 1.5f, 0.3f, 0.2f, 0.1f, 5};
constexpr float kAwbmTest[]{10, 50, 100, 0.2f, 0.3f, 1, 0.5f, 0.4f, 0.9f, 0, 0, 5, 0.5f, 0.9f, 0};
constexpr float kHydlogTest[]{400, 5, 5, 2, 200, 1, 1, 0.1f, 1, 50};
constexpr float kSfbTest[]{20, 10, 1, 0.25f, 0.1f, 0.8f, 2};
constexpr float kSdiTest[]{50, 5, 2, 10, 20, 1, 10, 0.9f, 0.5f, 0.5f, 1, 1, 0};
constexpr float kVaridTest[]{10, 0, 0, 5, 0, 0, 1, 0, 0, 1, 0, 0, 0.2f, 0.1f, 0};
constexpr float kHmFileTest[]{50, 2, 10, 0.6f, 0.9f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f};
constexpr float kSacramentoTest[]{100, 40, 0.3f, 2, 50, 0.2f, 10, 200, 0.1f, 0.02f, 50, 0.01f, 0.1f, 0.3f, 1};
constexpr float kHmLnTest[]{60, 2, 10, 0.6f, 0.1f, 0.4f, 0.2f, 1, 0.5f, 0.5f, 0.1f, 0.25f};
constexpr float kUrbanTest[]{2, 0.8f, 0, 5, 0.9f, 0, 20, 0.5f};
constexpr float kTownAwbmTest[]{10, 50, 100, 0.2f, 0.3f, 1, 0, 0.4f, 0.9f, 0, 0, 5, 0.5f, 0.9f, 0};
constexpr float kTownSdiTest[]{50, 5, 2, 10, 20, 1, 10, 0.9f, 0.5f};
constexpr float kTownSacramentoTest[]{25, 50, 2, 1.5f, 150, 50, 30, 0.15f, 0.02f, 0.01f, 0.3f, 0, 1};
constexpr float kTownHmLnTest[]{60, 2, 10, 0.05f, 0.1f, 1, 0.1f, 0.5f, 0.5f, 0.25f, 5, 0.2f, 0.5f, 0, 0};
constexpr HourlyTestSet kTestSets[] = {
    {kC, 1, kHm1Test},        {kC, 2, kSimhydTest},     {kC, 3, kAwbmTest},          {kC, 4, kHydlogTest},
    {kC, 5, kSfbTest},        {kC, 6, kSdiTest},        {kC, 7, kVaridTest},         {kC, 8, kHmFileTest},
    {kC, 9, kSacramentoTest}, {kC, 10, kHmLnTest},      {kC, 99, kUrbanTest},        {kT, 3, kTownAwbmTest},
    {kT, 6, kTownSdiTest},    {kT, 9, kTownSacramentoTest}, {kT, 10, kTownHmLnTest},
};

// Measured at 24 records a day over ten years of the example's weather.
constexpr HourlySet kSets[] = {
    // HM-1's soil evapotranspiration is each call's: the calls before the day's throughfall has
    // passed the canopy find a dry soil, while the day's drainage and its discharge (P5 0.5,
    // which empties the soil once the day's drainage reaches 2 mm) come later in the day.
    {kC, 1, "MSM 150, IS 2, CD 80 and a 2 mm canopy", {150, 2, 80, 0.05f, 0.3f, 1, 0, 1, 0.5f, 0, 0.5f, 2}, 1.052,
     kHm1Canopy, {kCanopyOff}, "CI 0"},
    {kT, 1, "MSM 150, IS 2, CD 80 and a 2 mm canopy", {150, 2, 80, 0.05f, 0.3f, 1, 0, 1, 0.5f, 0, 0.5f, 2}, 1.053,
     kHm1Canopy, {kCanopyOff}, "CI 0"},
    {kC, 1, "the test set with a 3 mm canopy", {100, 5, 20, 0.05f, 0.5f, 1, 0, 0.5f, 0.5f, 0, 0.7f, 3}, 1.133,
     "the soil's evapotranspiration is each call's, a canopy takes the day's first rain, the discharge empties the soil",
     {kCanopyOff}, "CI 0"},
    // SimHyd's soil wets through the day's calls: a later call's infiltration capacity (falling
    // with the soil's wetness by SQ) and its interflow and recharge shares are read at a wetter
    // soil than the day's one call reads, which each call's evapotranspiration (EM) dries. With
    // EM 0, with or without an interception store, the sets hand on their daily water within 5 %.
    {kC, 2, "the set 80,3,80,3,0.3,0.6,0.5,10", {80, 3, 80, 3, 0.3f, 0.6f, 0.5f, 10}, 1.074, kSimhydWets, {kEmOff}, "EM 0"},
    {kC, 2, "the set 80,3,80,3,0.3,0.6,0.5,10 with IS 0", {80, 0, 80, 3, 0.3f, 0.6f, 0.5f, 10}, 1.067, kSimhydWets,
     {kEmOff}, "EM 0"},
    {kT, 2, "the set 80,3,80,3,0.3,0.6,0.5,10", {80, 3, 80, 3, 0.3f, 0.6f, 0.5f, 10}, 1.074, kSimhydWets, {kEmOff}, "EM 0"},
    {kT, 2, "the set 80,3,80,3,0.3,0.6,0.5,10 with IS 0", {80, 0, 80, 3, 0.3f, 0.6f, 0.5f, 10}, 1.067, kSimhydWets,
     {kEmOff}, "EM 0"},
    // AWBM's ongoing runoff share of its initial loss runs off only when the model runs more
    // than once a day; a canopy makes the daily water smaller, so the share larger.
    {kC, 3, "AWBM middle, OF 0.5", {25, 75, 150, 0.134f, 0.433f, 1, 0.5f, 0.35f, 0.95f, 0, 0, 0, 0.5f}, 2.574, kAwbmOf,
     {kAwbmOfOff}, "OF 0"},
    {kC, 3, "AWBM middle, OF 1", {25, 75, 150, 0.134f, 0.433f, 1, 0.5f, 0.35f, 0.95f, 0, 0, 0, 1}, 5.073, kAwbmOf,
     {kAwbmOfOff}, "OF 0"},
    {kC, 3, "AWBM middle, CI 2, OF 0.5", {25, 75, 150, 0.134f, 0.433f, 1, 0.5f, 0.35f, 0.95f, 2, 0, 0, 0.5f}, 4.751,
     kAwbmOfCanopy, {kAwbmOfOff}, "OF 0"},
    {kC, 3, "AWBM middle, CI 2, OF 1", {25, 75, 150, 0.134f, 0.433f, 1, 0.5f, 0.35f, 0.95f, 2, 0, 0, 1}, 9.457,
     kAwbmOfCanopy, {kAwbmOfOff}, "OF 0"},
    {kT, 3, "AWBM middle, OF 0.5", {25, 75, 150, 0.134f, 0.433f, 1, 0, 0.35f, 0.95f, 0, 0, 0, 0.5f}, 2.574, kAwbmOf,
     {kAwbmOfOff}, "OF 0"},
    {kT, 3, "AWBM middle, OF 1", {25, 75, 150, 0.134f, 0.433f, 1, 0, 0.35f, 0.95f, 0, 0, 0, 1}, 5.073, kAwbmOf,
     {kAwbmOfOff}, "OF 0"},
    {kT, 3, "AWBM middle, CI 2, OF 0.5", {25, 75, 150, 0.134f, 0.433f, 1, 0, 0.35f, 0.95f, 2, 0, 0, 0.5f}, 4.751,
     kAwbmOfCanopy, {kAwbmOfOff}, "OF 0"},
    {kT, 3, "AWBM middle, CI 2, OF 1", {25, 75, 150, 0.134f, 0.433f, 1, 0, 0.35f, 0.95f, 2, 0, 0, 1}, 9.457,
     kAwbmOfCanopy, {kAwbmOfOff}, "OF 0"},
    {kT, 3, "the town set CI 5, IL 20, OF 1",
     {20, 50, 100, 0.4f, 0.4f, 0.3f, 0.99f, 0.5f, 0.999f, 5, 0, 20, 1, 1, 0.1f}, 4.702, kAwbmOfCanopy, {kAwbmOfOff},
     "OF 0"},
    {kT, 3, "the town set CI 5, IL 20, OF 1 with CI 0",
     {20, 50, 100, 0.4f, 0.4f, 0.3f, 0.99f, 0.5f, 0.999f, 0, 0, 20, 1, 1, 0.1f}, 2.279, kAwbmOf, {kAwbmOfOff}, "OF 0"},
    // SFB's surface store drains and evaporates through the day and spills less.
    {kC, 5, "SFB low", {10, 5, 0.5f, 0.25f, 0.05f, 0.8f, 1}, 0.649, kSfb, kSfbOff, "ER 0 and F 0"},
    {kC, 5, "SFB middle", {20, 10, 1, 0.25f, 0.1f, 0.8f, 2}, 0.872, kSfb, kSfbOff, "ER 0 and F 0"},
    {kC, 5, "SFB high", {50, 20, 1, 0.25f, 0.2f, 1, 5}, 0.859, kSfb, kSfbOff, "ER 0 and F 0"},
    {kT, 5, "SFB low", {10, 5, 0.5f, 0.25f, 0.05f, 0.8f, 1}, 0.649, kSfb, kSfbOff, "ER 0 and F 0"},
    {kT, 5, "SFB middle", {20, 10, 1, 0.25f, 0.1f, 0.8f, 2}, 0.872, kSfb, kSfbOff, "ER 0 and F 0"},
    {kT, 5, "SFB high", {50, 20, 1, 0.25f, 0.2f, 1, 5}, 0.859, kSfb, kSfbOff, "ER 0 and F 0"},
    // SDI's sub-daily form (a catchment at several records a day) runs off by each call's
    // rain intensity; no parameter switches that off.
    {kC, 6, "SDI low", {30, 3, 2, 5, 10, 1, 5, 0.5f, 0.3f, 0.5f, 1, 1, 0}, 0.000, kSdi, {}, {}},
    {kC, 6, "SDI middle", {50, 5, 2, 10, 20, 1, 10, 0.9f, 0.5f, 0.5f, 1, 1, 0}, 0.051, kSdi, {}, {}},
    {kC, 6, "SDI high", {100, 10, 2, 20, 40, 1, 20, 0.9f, 0.8f, 0.5f, 1, 1, 0}, 0.008, kSdi, {}, {}},
    // V-arid's stores lose each call's evaporation while the day's rain comes in.
    {kC, 7, "V-arid low", {5, 0, 0, 2, 0, 0, 1, 0, 0, 1, 0, 0, 0.2f, 0.1f, 0}, 0.923, kVarid, {SetValue{10, 0.0f}},
     "EF 0"},
    {kC, 7, "V-arid middle", {10, 0, 0, 5, 0, 0, 1, 0, 0, 1, 0, 0, 0.2f, 0.1f, 0}, 0.936, kVarid, {SetValue{10, 0.0f}},
     "EF 0"},
    // Sacramento's upper zone and its rain's duration: the daily call works the day's rain in
    // increments of about 5 mm, the hourly calls one increment each; no parameter switches it off.
    {kC, 9, "Sacramento high", {200, 80, 0.3f, 2, 100, 0.2f, 20, 400, 0.1f, 0.02f, 100, 0.01f, 0.1f, 0.3f, 1}, 1.050,
     "a day's increments against the calls' own", {}, {}},
    // HMln's ongoing runoff share of its initial loss store, with no initial loss: its direct
    // runoff at several calls a day.
    {kT, 10, "HMln middle, OF 0.5", {60, 2, 10, 0.05f, 0.1f, 1, 0.1f, 0.5f, 0.5f, 0.25f, 0, 0.5f}, 1.936,
     "no initial loss: the ongoing runoff share runs off directly at several calls a day", {SetValue{12, 0.0f}},
     "OF 0"},
};

// A test set with one parameter at an end of its bound; parameter 0: any of the model's.
constexpr ParameterEndAllowance kParameterEnds[] = {
    // HM-1's soil evapotranspiration is each call's, its drainage and discharge the day's:
    // once the day's discharge has emptied the soil the day's later calls find nothing to
    // evaporate. A 10 m interception store passes every rain through its drainage and the soil.
    {kC, 1, 2, End::High, 0.95, 1.13, false, "the soil's evapotranspiration is each call's, its discharge the day's"},
    {kT, 1, 2, End::High, 0.95, 1.13, false, "the soil's evapotranspiration is each call's, its discharge the day's"},
    // SimHyd's soil wets through the day's calls: a later call's infiltration capacity (falling
    // with the soil's wetness by SQ) and its interflow and recharge shares are read at a
    // wetter soil than the day's one call reads; without base flow (K 0) what runs off is all
    // that the hourly run hands on.
    {kC, 2, 4, End::High, 0.95, 1.12, false, "the soil wets through the day's calls"},
    {kC, 2, 5, End::Low, 0.95, 1.07, false, "the soil wets through the day's calls"},
    {kC, 2, 6, End::High, 0.95, 1.06, false, "the soil wets through the day's calls"},
    {kC, 2, 7, End::High, 0.95, 1.06, false, "the soil wets through the day's calls"},
    {kT, 2, 4, End::High, 0.95, 1.12, false, "the soil wets through the day's calls"},
    {kT, 2, 5, End::Low, 0.95, 1.07, false, "the soil wets through the day's calls"},
    {kT, 2, 6, End::High, 0.95, 1.06, false, "the soil wets through the day's calls"},
    {kT, 2, 7, End::High, 0.95, 1.06, false, "the soil wets through the day's calls"},
    // AWBM's initial loss with its direct runoff works only when the model runs more than once
    // a day; with 100 times the evaporation the daily call dries every store before it spills.
    {kC, 3, 0, End::Both, 0.95, 2.3, false, "initial loss and direct runoff of the sub-daily form"},
    {kC, 3, 6, End::High, 0.0, kAny, false, "the daily call's evaporation takes everything"},
    // SFB's surface store drains and evaporates through the day and spills less.
    {kC, 5, 0, End::Both, 0.2, 1.05, false, "the surface store drains and evaporates between the calls"},
    // SDI's sub-daily form runs off by each call's rain intensity: a day's rain as one record
    // is far more intense than its hourly shares. With no drainage to groundwater its soil keeps
    // what the hourly shares do not run off.
    {kC, 6, 0, End::Both, 0.0, 1.05, false, "runoff by each call's rain intensity"},
    {kC, 6, 1, End::High, 0.0, 1.05, true, "no drainage: the soil keeps what the hourly rain does not run off"},
    {kC, 6, 7, End::Low, 0.0, 1.05, true, "no drainage: the soil keeps what the hourly rain does not run off"},
    // V-arid's stores lose each call's evaporation while the day's rain comes in.
    {kC, 7, 0, End::Both, 0.9, 1.12, false, "each call's evaporation before the day's rain is in"},
    {kC, 7, 10, End::High, 0.0, 1.05, false, "100 times the evaporation takes each call's rain; a day's rain at once outruns it"},
    // HMfile's table form with the whole of groundwater store 1 discharged at every call.
    {kC, 8, 6, End::High, 0.95, 1.1, false, "the whole of store 1 discharged at every call"},
    // Sacramento's upper zone and its rain's duration: the daily call works the day's rain in
    // increments of about 5 mm, the hourly calls one increment each.
    {kC, 9, 0, End::Both, 0.85, 1.45, false, "a day's increments against the calls' own"},
    {kC, 10, 8, End::Low, 0.9, 1.05, false, "no evaporation demand"},
    // The town's pervious area.
    {kT, 3, 0, End::Both, 0.95, 2.3, false, "initial loss and direct runoff of the sub-daily form"},
    {kT, 3, 6, End::High, 0.0, kAny, false, "the daily call's evaporation takes everything"},
    {kT, 5, 0, End::Both, 0.2, 1.05, false, "the surface store drains and evaporates between the calls"},
    // SDI's throughfall line and saturated share act on each call's rain.
    {kT, 6, 0, End::Both, 0.9, 1.1, false, "the throughfall line on each call's rain"},
    // Sacramento's upper zone evaporates each call's share before the next call's rain.
    {kT, 9, 0, End::Both, 0.9, 1.05, false, "the upper zone evaporates between the calls"},
    // HMln's initial loss runs off only at several calls a day.
    {kT, 10, 11, End::Low, 0.95, 1.25, false, "no initial loss: its direct runoff at several calls a day"},
    {kT, 10, 13, End::High, 0.95, 1.25, false, "the initial loss store never empties: its direct runoff"},
};

// The sweep of bench/hourly_sweep.cpp as it printed on this tree. The cause of a largest ratio
// is the model's cause of its rows above where the set that reaches it has that cause at work;
// "not traced" where no row's cause was shown to be at work.
constexpr std::string_view kNotTraced = "not traced";
constexpr HourlySweep kSweeps[] = {
    {kC, 1, Form::Only, 1.029, 3.842, 1600.8, 416.7, 2, 22, kNotTraced},
    {kC, 2, Form::Only, 0.766, 1.064, 7503.7, 7051.8, 17, 7, kSimhydWets},
    {kC, 3, Form::Only, 1.032, 51.276, 1567.2, 30.6, 1, 24, kAwbmOf},
    {kC, 4, Form::Only, 0.794, 1.101, 5348.2, 4856.9, 16, 0, kNotTraced},
    {kC, 5, Form::Only, 0.000, 0.972, 3972.1, 4086.7, 2, 5, kSfb},
    {kC, 6, Form::SubDaily, 0.000, 18.657, 5040.7, 270.2, 5, 16, kNotTraced},
    {kC, 7, Form::Only, 0.000, 1.081, 1077.4, 996.5, 26, 3, kNotTraced},
    {kC, 8, Form::Normal, 0.000, 1.300, 454.6, 349.6, 6, 16, kNotTraced},
    {kC, 8, Form::Table, 0.972, 2.908, 66.9, 23.0, 8, 17, kNotTraced},
    {kC, 9, Form::Only, 0.001, 1.000, 32.1, 32.1, 20, 2, "no more than the daily water"},
    {kC, 10, Form::Only, 0.100, 1.836, 58.3, 31.7, 1, 22, kNotTraced},
    {kT, 1, Form::Only, 1.002, 25.440, 410.9, 16.2, 3, 23, kNotTraced},
    {kT, 2, Form::Only, 0.841, 1.049, 1523.6, 1452.5, 19, 9, kSimhydWets},
    {kT, 3, Form::Only, 1.013, 1.303, 7.3, 5.6, 1, 26, kAwbmOf},
    {kT, 4, Form::Only, 0.855, 1.095, 5997.0, 5477.4, 23, 0, kNotTraced},
    {kT, 5, Form::Only, 0.000, 1.000, 8148.4, 8147.2, 3, 4, kSfb},
    {kT, 6, Form::Only, 0.068, 2.542, 102.9, 40.5, 25, 0, kNotTraced},
    {kT, 8, Form::Only, 0.987, 3.765, 48.6, 12.9, 5, 21, kNotTraced},
    {kT, 9, Form::Only, 0.010, 1.024, 8058.5, 7869.8, 11, 6, kNotTraced},
    {kT, 10, Form::Only, 0.332, 26.593, 7943.5, 298.7, 3, 18,
     "the ongoing runoff share (OF 0.86) of an initial loss of 0.11 mm runs off directly at several calls a day"},
};

std::string shareText(double value) { return value < kAny ? hm::formatPrintf("%g", value) : std::string("any share"); }

std::string modelText(Reader reader, std::int32_t model) {
    const ModelTable* table = FindModelTable(model, reader);
    return std::string(table ? table->caption : "model") + " (" + std::string(ReaderName(reader)) + ")";
}

std::string valuesText(const std::array<float, kParameterCount>& values, std::int32_t model, Reader reader) {
    const ModelTable* table = FindModelTable(model, reader);
    std::size_t last = 0;
    for (std::size_t i = 0; i < kParameterCount; ++i)
        if (values[i] != 0.0f && (!table || table->parameters[i].used())) last = i + 1;
    std::string text;
    for (std::size_t i = 0; i < last; ++i) text += (i ? "," : "") + hm::formatPrintf("%g", static_cast<double>(values[i]));
    return text;
}

std::string setLine(const HourlySet& s) {
    std::string line = "- " + modelText(s.reader, s.model) + ", " + std::string(s.name) + " (P1 to P15 " +
                       valuesText(s.values, s.model, s.reader) + "): " + hm::formatPrintf("%.3f", s.ratio) +
                       " of the daily water, " + std::string(s.cause);
    line += s.hasCauseOff() ? "; with " + std::string(s.offName) + " within 5 %." : "; no parameter switches it off.";
    return line;
}

std::string endLine(const ParameterEndAllowance& a) {
    std::string line = "- " + modelText(a.reader, a.model) + ", ";
    if (a.parameter == 0) {
        line += "any parameter at either end";
    } else {
        const std::span<const Form> forms = FormsOf(a.model, a.reader);
        const ModelTable* table = FindModelTable(a.model, a.reader, forms.empty() ? Form::Only : forms.back());
        line += "P" + std::to_string(a.parameter) + " " +
                std::string(table ? table->parameters[a.parameter - 1].name : std::string_view{}) + " at " +
                (a.end == End::Low ? "its low end" : a.end == End::High ? "its high end" : "either end");
    }
    return line + ": " + shareText(a.low) + " to " + shareText(a.high) + " of the daily water, " + std::string(a.cause) +
           ".";
}

std::string testSetLine(const HourlyTestSet& t) {
    std::array<float, kParameterCount> values{};
    std::copy(t.values.begin(), t.values.end(), values.begin());
    return "- " + modelText(t.reader, t.model) + ": P1 to P15 " + valuesText(values, t.model, t.reader) + ".";
}

std::string sweepLine(const HourlySweep& w) {
    const std::string form = FormName(w.form).empty() ? std::string() : " " + std::string(FormName(w.form));
    std::string line = "- " + modelText(w.reader, w.model) + form + ": " + hm::formatPrintf("%.3f", w.smallest) +
                       " to " + hm::formatPrintf("%.3f", w.largest) + " (" + hm::formatPrintf("%.1f", w.largestHourly) +
                       " on " + hm::formatPrintf("%.1f", w.largestDaily) + " mm), " + std::to_string(w.within) +
                       " of 30 within 5 %";
    if (w.noDailyWater > 0) line += ", " + std::to_string(w.noDailyWater) + " with no daily water";
    return line + "; the largest: " + std::string(w.cause) + ".";
}

}  // namespace

std::array<float, kParameterCount> HourlySet::offValues() const {
    std::array<float, kParameterCount> off = values;
    for (const SetValue& v : causeOff)
        if (v.parameter != 0) off[v.parameter - 1] = v.value;
    return off;
}

std::span<const HourlyTestSet> HourlyTestSets() { return kTestSets; }
std::span<const HourlySet> HourlySets() { return kSets; }
std::span<const HourlySweep> HourlySweeps() { return kSweeps; }
std::span<const ParameterEndAllowance> ParameterEndAllowances() { return kParameterEnds; }

const HourlySet* HourlySetOf(Reader reader, std::int32_t model, std::string_view name) {
    for (const HourlySet& s : kSets)
        if (s.reader == reader && s.model == model && s.name == name) return &s;
    return nullptr;
}

const ParameterEndAllowance* ParameterEndAllowanceOf(Reader reader, std::int32_t model, std::size_t parameter, End end) {
    for (const ParameterEndAllowance& a : kParameterEnds)
        if (a.reader == reader && a.model == model && a.parameter == parameter && (a.end == End::Both || a.end == end))
            return &a;
    return parameter != 0 ? ParameterEndAllowanceOf(reader, model, 0, end) : nullptr;
}

std::string HourlyAllowancesDocument() {
    std::string doc =
        "\nFed the same weather as several records a day (2, 13 or 24 calls a day, each the day's share),\n"
        "a model hands on a share of the water it hands on at one record a day (its daily water). The\n"
        "record below is what was measured over ten years of the example's weather at 24 records a day,\n"
        "on the sets it names; it claims nothing for any other set. The hourly test of the models holds\n"
        "each row to its sets.\n"
        "\n"
        "The test sets, from which the rows of a parameter at an end of its bound start (a town's\n"
        "pervious area takes the catchment's where it has none of its own):\n"
        "\n";
    for (const HourlyTestSet& t : kTestSets) doc += testSetLine(t) + "\n";
    doc +=
        "\nThese sets hand on the share of their daily water measured (the test holds it within " +
        hm::formatPrintf("%g", kSetTolerance) +
        "), with its cause and the values that switch the cause off:\n"
        "\n";
    for (const HourlySet& s : kSets) doc += setLine(s) + "\n";
    doc +=
        "\nWith one parameter of a model's test set at an end of its bound, the test set hands on its daily\n"
        "water within 5 % but for these rows, each with the share of the daily water it stands within and\n"
        "its cause:\n"
        "\n";
    for (const ParameterEndAllowance& a : kParameterEnds) doc += endLine(a) + "\n";
    doc +=
        "\nBeyond these sets a sweep (bench/hourly_sweep.cpp, which prints these figures) drew 30 sets of\n"
        "each model within its table's bounds: stores, rates and factors log-uniform (from 0.1 mm, 0.1 mm\n"
        "a day and 0.01 to their bound), shares uniform from 0 to 1, exponents and signed values uniform\n"
        "within their bounds, codes 0 or 1, seed 20261216 (std::mt19937_64), ten years of the example's\n"
        "weather as one record a day and as 24 equal records a day. A set that hands on no water at one\n"
        "record a day has no ratio. Per model, the smallest and the largest ratio, the water of the\n"
        "largest (hourly on daily, mm over the ten years) and its cause:\n"
        "\n";
    for (const HourlySweep& w : kSweeps) doc += sweepLine(w) + "\n";
    return doc;
}

}  // namespace hm::runoff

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
constexpr std::string_view kSdi =
    "at one record a day the node runs the daily form, which reads the same line as its own parameters and hands on "
    "most of the rain; at several the sub-daily form, which runs off by each call's rain intensity";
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
    // A catchment node runs SDI's daily form at one record a day and its sub-daily form at
    // several, each reading the same parameter line: these sets' daily form passes the rain
    // through its throughfall line (BTHRU, P3, 2) and drains the soil by its interflow factor
    // (KI, P8, 0.5 to 0.9 a day), handing on 9,006 of the 9,717 mm of rain of ten years for the
    // middle set, where the sub-daily form runs off by each call's rain intensity (197 mm). No
    // parameter switches that off.
    {kC, 6, "SDI low", {30, 3, 2, 5, 10, 1, 5, 0.5f, 0.3f, 0.5f, 1, 1, 0}, 0.000, kSdi, {}, {}},
    {kC, 6, "SDI middle", {50, 5, 2, 10, 20, 1, 10, 0.9f, 0.5f, 0.5f, 1, 1, 0}, 0.022, kSdi, {}, {}},
    {kC, 6, "SDI high", {100, 10, 2, 20, 40, 1, 20, 0.9f, 0.8f, 0.5f, 1, 1, 0}, 0.004, kSdi, {}, {}},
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
    // At one record a day the daily form reads P2 and P3 as its throughfall line: an intercept
    // of 10000 mm or a slope of 0 passes no rain, and the daily water is the 45 mm its starting
    // soil hands on (a starting deficit of 0: a full soil of 50 mm), against 197 and 319 mm.
    {kC, 6, 2, End::High, 0.0, 4.45, false,
     "at one record a day the daily form's throughfall intercept passes no rain: its daily water is its starting soil's"},
    {kC, 6, 3, End::Low, 0.0, 7.15, false,
     "at one record a day the daily form's throughfall slope passes no rain: its daily water is its starting soil's"},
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
// is what the bench found in the set that reaches it: the ratio with no evaporation and with
// the parameter named at the low end of its bound.
constexpr std::string_view kWithin = "within 5 % of its daily water";
constexpr HourlySweep kSweeps[] = {
    {kC, 1, Form::Only, 0.872, 1.733, 5634, 3250, 5, 22,
     "the creek loss (CL 1.23 on a pan factor of 0.0001): with CL 0 or no evaporation 1.000"},
    {kC, 2, Form::Only, 0.777, 1.189, 96.0, 80.74, 18, 5,
     "the interception store (IS 279 mm) and each call's evaporation: with IS 0 1.008, with no evaporation 1.000"},
    {kC, 3, Form::Only, 1.000, 9.119, 0.1713, 0.01879, 6, 22,
     "next to no daily water (a 37 mm canopy, an initial loss of 1402 mm) and each call's evaporation: with PF 0 "
     "1.000, with CI 0 1.026"},
    {kC, 4, Form::Only, 0.770, 1.057, 6340, 5999, 16, 0,
     "the soil store (SMSC 8.4 mm) and the infiltration (COEFF 812 mm a day): with either at 0 1.000"},
    {kC, 5, Form::Only, 0.000, 1.000, 8700, 8702, 7, 3, kWithin},
    {kC, 6, Form::SubDaily, 0.000, 136663.442, 1695, 0.01241, 7, 0,
     "at one record a day the daily form reads P2 as a throughfall intercept of 5037 mm, which passes next to no "
     "rain; at several the sub-daily form reads it as its table threshold: with ATHRU -10000 0.174"},
    {kC, 7, Form::Only, 0.000, 1.002, 1330, 1328, 28, 2, kWithin},
    {kC, 8, Form::Normal, 0.713, 1.585, 221.1, 139.5, 10, 14,
     "the creek loss (CL 7.97 on a pan factor of 0.0006): with CL 0 0.995"},
    {kC, 8, Form::Table, 0.836, 4.579, 39.13, 8.545, 11, 13,
     "the creek loss (CL 6.98): with CL 0 0.546 (with IS 0 1.269)"},
    {kC, 9, Form::Only, 0.000, 1.002, 2105, 2101, 21, 1, kWithin},
    {kC, 10, Form::Only, 0.349, 1.365, 0.2302, 0.1686, 9, 15,
     "next to no water in ten years, each call's evaporation: with no evaporation 0.998"},
    {kC, kUrbanSurfacesModel, Form::Only, 1.000, 1.000, 10.39, 10.39, 30, 0, kWithin},
    {kT, 1, Form::Only, 0.995, 19.849, 5.088, 0.2563, 9, 18,
     "next to no daily water under a 23 mm canopy and each call's evaporation: with CI at its low end 1.004, with "
     "no evaporation 1.005"},
    {kT, 2, Form::Only, 0.770, 1.289, 4937, 3829, 15, 8,
     "the soil wets through the day's calls, each call's evapotranspiration dries it: with EM 0 0.974"},
    {kT, 3, Form::Only, 1.002, 160.646, 442.7, 2.756, 3, 20,
     "the ongoing runoff share (OF 0.70) of an initial loss of 0.1 mm on next to no daily water, each call's "
     "evaporation: with PF 0 1.001, with OF 0 2.032"},
    {kT, 4, Form::Only, 0.807, 1.101, 5815, 5281, 23, 0,
     "the soil store (SMSC 19 mm) and the infiltration (COEFF 19 mm a day): with either at 0 1.000"},
    {kT, 5, Form::Only, 0.000, 1.000, 9631, 9631, 9, 4, kWithin},
    {kT, 6, Form::Only, 0.058, 2.531, 41.62, 16.45, 27, 0,
     "each call's evaporation (AEP 5.07) on next to no throughfall (BTHRU 0.0001): with AEP 0 1.000"},
    {kT, 8, Form::Only, 0.817, 1.716, 190.3, 110.9, 10, 14,
     "the creek loss (CL 7.69): with CL 0 1.000"},
    {kT, 9, Form::Only, 0.238, 1.007, 8563, 8500, 20, 4, kWithin},
    {kT, 10, Form::Only, 0.928, 4.080, 8341, 2044, 9, 17,
     "the ongoing runoff share (OF 0.86) of an initial loss of 0.011 mm runs off directly at several calls a day: "
     "with OF 0 0.976, with no evaporation 1.001"},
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
                       " to " + hm::formatPrintf("%.3f", w.largest) + " (" + hm::formatPrintf("%.4g", w.largestHourly) +
                       " on " + hm::formatPrintf("%.4g", w.largestDaily) + " mm), " + std::to_string(w.within) +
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
        "on the sets it names; it claims nothing for any other set. A catchment runs as a node as the\n"
        "engine runs it: at one record a day SDI runs its daily form, at several its sub-daily form, on\n"
        "the same parameter line. The hourly test of the models holds each row to its sets.\n"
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
        "each model within its table's bounds (an urban node's surfaces among them; a catchment's SDI within\n"
        "its sub-daily form's): stores, rates and factors log-uniform from a millionth of their bound's top\n"
        "to it (the page takes any value down to 0, where a log-uniform draw cannot start), shares uniform\n"
        "from 0 to 1, exponents and signed values uniform within their bounds, codes 0 or 1, seed 20261216\n"
        "(std::mt19937_64), ten years of the example's weather as one record a day and as 24 equal records a\n"
        "day. The same recipe drawn by another random generator reached other ratios (HM-1 town 387,\n"
        "SDI catchment 1,483, SFB 0.000, Sacramento 0.000 to 1.569, Hydlog 0.859 to 1.121): the largest\n"
        "ratios stand on sets that hand on next to no daily water, and follow the draws. A set that hands on\n"
        "no water at one record a day has no ratio. Per model, the smallest and the largest ratio, the\n"
        "water of the largest (hourly on daily, mm over the ten years) and its cause as found in that set\n"
        "(the ratio with no evaporation, or with the parameter named at the low end of its bound):\n"
        "\n";
    for (const HourlySweep& w : kSweeps) doc += sweepLine(w) + "\n";
    return doc;
}

}  // namespace hm::runoff

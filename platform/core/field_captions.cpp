/*
 * Finds the caption of a value from the place where it is stored: a line and field of a node file,
 * a parameter number of a runoff model, or a month in a block of water use. The answers come from
 * constant tables, which the span functions hand out whole and the CaptionOf functions search row
 * by row. A node field is looked up by keyword first and by layout second, and a seepage field
 * takes one more step, through the method number at the start of its own line. Nothing here keeps
 * state between calls, so they may come in any order; a place without a row gives an empty
 * optional.
 */
#include "platform/core/field_captions.h"

#include <array>
#include <cmath>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/node_layouts/external.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::captions {
namespace {

namespace nf = hm::nodefile;

// A row whose caption follows the seepage method stored on its line (SeepageCaptions).
constexpr std::string_view kSeepageByMethod = "(seepage parameter)";

// The outer index is the seepage method, 0 to 3, and the inner one is the field number on the
// seepage line less 1, because field 0 holds the method itself. Row 0 also serves every method
// number outside 1 to 3. The order of rows and columns is therefore part of the meaning: swapping
// two of them would put a caption on the wrong value without any error.
constexpr std::array<std::array<std::string_view, 4>, 4> kSeepageCaptions{{
    {"Seep A", "Seep B", "Seep C", "minimum seep"},
    {"base seep", "seep reduce", "store decay", "minimum seep"},
    {"base seep", "depth factor", "power", "seepage above depth"},
    {"seep depth", "depth factor", "power factor", "minimum seep"},
}};

// A row for one keyword stands for every keyword of its layout that has none of its own.
// The town's industry element has no page: its fields keep the layout's names.
constexpr NodeFieldCaption kNodeFields[] = {
    // The rain tab's factor; a node whose rain line names a time series file shows it as the
    // series' multiplier.
    {"rural", nf::head::rainFactor, 0, "rainfall factor"},
    {"urban_ro", nf::head::rainFactor, 0, "rainfall factor"},
    {"textinflow", nf::head::rainFactor, 0, "Value multiplier"},
    {"reservoir", nf::head::rainFactor, 0, "rainfall factor"},
    {"external", nf::head::rainFactor, 0, "rainfall factor"},
    {"wetland", nf::head::rainFactor, 0, "rainfall factor"},
    {"indust", nf::head::rainFactor, 0, "rainfall factor"},
    {"textdemand", nf::head::rainFactor, 0, "Value multiplier"},
    {"splitter", nf::head::rainFactor, 0, "rainfall factor"},
    {"total_urban", nf::head::rainFactor, 0, "rainfall factor"},
    {"rural", nf::rural::areaHa, 0, "Area of Catchment"},
    // The runoff model page's starting stores and the demand page's soil and crop factors.
    {"rural", nf::rural::soilStore, 0, "Soil Store"},
    {"rural", nf::rural::groundStore, 0, "Ground Store"},
    {"indust", nf::industry::soilCapacity, 0, "Soil Capacity"},
    {"indust", nf::industry::cropFactors, 0, "Jan"},
    {"indust", nf::industry::cropFactors, 1, "Feb"},
    {"indust", nf::industry::cropFactors, 2, "Mar"},
    {"indust", nf::industry::cropFactors, 3, "Apr"},
    {"indust", nf::industry::cropFactors, 4, "May"},
    {"indust", nf::industry::cropFactors, 5, "Jun"},
    {"indust", nf::industry::cropFactors, 6, "Jul"},
    {"indust", nf::industry::cropFactors, 7, "Aug"},
    {"indust", nf::industry::cropFactors, 8, "Sep"},
    {"indust", nf::industry::cropFactors, 9, "Oct"},
    {"indust", nf::industry::cropFactors, 10, "Nov"},
    {"indust", nf::industry::cropFactors, 11, "Dec"},
    {"textinflow", nf::inflow::constantInflow, 0, "Flow"},
    // Stores: the storage page's volumes and seepage, the diversion page's rate.
    {"reservoir", nf::store::minimumVolume, 0, "Minimum volume"},
    {"reservoir", nf::store::sumpCapacity, 0, "Size of pumping sump"},
    {"reservoir", nf::store::fullVolume, 0, "Maximum volume"},
    {"reservoir", nf::store::seepageLine, 1, kSeepageByMethod},
    {"reservoir", nf::store::seepageLine, 2, kSeepageByMethod},
    {"reservoir", nf::store::divertRate, 0, "Max Diversion Rate"},
    {"reservoir", nf::store::divertRate, 1, "Monthly Diversion factor Jan"},
    {"reservoir", nf::store::divertRate, 2, "Monthly Diversion factor Feb"},
    {"reservoir", nf::store::divertRate, 3, "Monthly Diversion factor Mar"},
    {"reservoir", nf::store::divertRate, 4, "Monthly Diversion factor Apr"},
    {"reservoir", nf::store::divertRate, 5, "Monthly Diversion factor May"},
    {"reservoir", nf::store::divertRate, 6, "Monthly Diversion factor Jun"},
    {"reservoir", nf::store::divertRate, 7, "Monthly Diversion factor Jly"},
    {"reservoir", nf::store::divertRate, 8, "Monthly Diversion factor Aug"},
    {"reservoir", nf::store::divertRate, 9, "Monthly Diversion factor Sep"},
    {"reservoir", nf::store::divertRate, 10, "Monthly Diversion factor Oct"},
    {"reservoir", nf::store::divertRate, 11, "Monthly Diversion factor Nov"},
    {"reservoir", nf::store::divertRate, 12, "Monthly Diversion factor Dec"},
    {"reservoir", nf::store::startVolume, 0, "Volume"},
    {"external", nf::external::volume, 0, "Max supply volume"},
    {"wetland", nf::wetland::minimumVolume, 0, "Minimum volume"},
    {"wetland", nf::wetland::capacity, 0, "Maximum volume"},
    {"wetland", nf::wetland::seepageLine, 1, kSeepageByMethod},
    {"wetland", nf::wetland::seepageLine, 2, kSeepageByMethod},
    {"wetland", nf::wetland::startVolume, 0, "Volume"},
    {"ASR_bore", nf::aquifer::floorVolume, 0, "Minimum volume"},
    {"ASR_bore", nf::aquifer::parcelSize, 0, "Marker Cell volume"},
    {"ASR_bore", nf::aquifer::capacity, 0, "Maximum volume"},
    {"ASR_bore", nf::aquifer::naturalRecharge, 0, "Natural Recharge per day"},
    {"ASR_bore", nf::aquifer::startVolume, 0, "Volume"},
    {"treatment", nf::treatment::capacity, 0, "Plant Capacity"},
    {"indust", nf::industry::annualDemand, 0, "Annual Demand"},
    {"indust", nf::industry::irrigatedArea, 0, "Crop area"},
    {"diversion", nf::diversion::sumpSize, 0, "Size of pumping sump"},
    {"diversion", nf::diversion::maxDivertRate, 0, "Max Diversion Rate"},
    {"diversion", nf::diversion::maxDivertRate, 1, "Monthly Diversion factor Jan"},
    {"diversion", nf::diversion::maxDivertRate, 2, "Monthly Diversion factor Feb"},
    {"diversion", nf::diversion::maxDivertRate, 3, "Monthly Diversion factor Mar"},
    {"diversion", nf::diversion::maxDivertRate, 4, "Monthly Diversion factor Apr"},
    {"diversion", nf::diversion::maxDivertRate, 5, "Monthly Diversion factor May"},
    {"diversion", nf::diversion::maxDivertRate, 6, "Monthly Diversion factor Jun"},
    {"diversion", nf::diversion::maxDivertRate, 7, "Monthly Diversion factor Jly"},
    {"diversion", nf::diversion::maxDivertRate, 8, "Monthly Diversion factor Aug"},
    {"diversion", nf::diversion::maxDivertRate, 9, "Monthly Diversion factor Sep"},
    {"diversion", nf::diversion::maxDivertRate, 10, "Monthly Diversion factor Oct"},
    {"diversion", nf::diversion::maxDivertRate, 11, "Monthly Diversion factor Nov"},
    {"diversion", nf::diversion::maxDivertRate, 12, "Monthly Diversion factor Dec"},
    // The urban runoff page's houses and their surfaces.
    {"urban_ro", nf::urban::houses, 0, "Number of Houses"},
    {"urban_ro", nf::urban::roofArea, 0, "Roof Area"},
    {"urban_ro", nf::urban::pavedArea, 0, "Impervious Area"},
    {"urban_ro", nf::urban::perviousArea, 0, "Other Area"},
    {"textinflow", nf::inflow::areaHa, 0, "Area of catchment"},
    // The junction's evaporating area and its loss model.
    {"splitter", nf::junction::evapAreaBase, 0, "Base evaporation area"},
    {"splitter", nf::junction::baseRecharge, 0, "Base recharge BR"},
    {"splitter", nf::junction::wetnessFactor, 0, "Wetness reducing factor WF"},
    {"splitter", nf::junction::drainDecay, 0, "Store Draining decay factor k"},
    {"splitter", nf::junction::minDailyLoss, 0, "Min Daily Loss MR"},
    // A store's supply limits (the monthly panel's base and months), its area's break volume
    // (the volume-area page's sixth factor), its internal use and the diversion page's base
    // flow and fraction.
    {"reservoir", nf::store::supplyInLimit, 0, "Base maximum supply"},
    {"reservoir", nf::store::supplyInLimit, 1, "Jan"},
    {"reservoir", nf::store::supplyInLimit, 2, "Feb"},
    {"reservoir", nf::store::supplyInLimit, 3, "Mar"},
    {"reservoir", nf::store::supplyInLimit, 4, "Apr"},
    {"reservoir", nf::store::supplyInLimit, 5, "May"},
    {"reservoir", nf::store::supplyInLimit, 6, "Jun"},
    {"reservoir", nf::store::supplyInLimit, 7, "Jul"},
    {"reservoir", nf::store::supplyInLimit, 8, "Aug"},
    {"reservoir", nf::store::supplyInLimit, 9, "Sep"},
    {"reservoir", nf::store::supplyInLimit, 10, "Oct"},
    {"reservoir", nf::store::supplyInLimit, 11, "Nov"},
    {"reservoir", nf::store::supplyInLimit, 12, "Dec"},
    {"reservoir", nf::store::supplyOutLimit, 0, "Base maximum supply"},
    {"reservoir", nf::store::supplyOutLimit, 1, "Jan"},
    {"reservoir", nf::store::supplyOutLimit, 2, "Feb"},
    {"reservoir", nf::store::supplyOutLimit, 3, "Mar"},
    {"reservoir", nf::store::supplyOutLimit, 4, "Apr"},
    {"reservoir", nf::store::supplyOutLimit, 5, "May"},
    {"reservoir", nf::store::supplyOutLimit, 6, "Jun"},
    {"reservoir", nf::store::supplyOutLimit, 7, "Jul"},
    {"reservoir", nf::store::supplyOutLimit, 8, "Aug"},
    {"reservoir", nf::store::supplyOutLimit, 9, "Sep"},
    {"reservoir", nf::store::supplyOutLimit, 10, "Oct"},
    {"reservoir", nf::store::supplyOutLimit, 11, "Nov"},
    {"reservoir", nf::store::supplyOutLimit, 12, "Dec"},
    {"reservoir", nf::store::volumeArea, 6, "Factor6"},
    {"reservoir", nf::store::scheduledRelease, 0, "Internal annual use as a fraction of store"},
    {"reservoir", nf::store::baseflowToPass, 0, "Daily Baseflow to Pass"},
    {"reservoir", nf::store::baseflowToPass, 1, "Monthly Baseflow factor Jan"},
    {"reservoir", nf::store::baseflowToPass, 2, "Monthly Baseflow factor Feb"},
    {"reservoir", nf::store::baseflowToPass, 3, "Monthly Baseflow factor Mar"},
    {"reservoir", nf::store::baseflowToPass, 4, "Monthly Baseflow factor Apr"},
    {"reservoir", nf::store::baseflowToPass, 5, "Monthly Baseflow factor May"},
    {"reservoir", nf::store::baseflowToPass, 6, "Monthly Baseflow factor Jun"},
    {"reservoir", nf::store::baseflowToPass, 7, "Monthly Baseflow factor Jly"},
    {"reservoir", nf::store::baseflowToPass, 8, "Monthly Baseflow factor Aug"},
    {"reservoir", nf::store::baseflowToPass, 9, "Monthly Baseflow factor Sep"},
    {"reservoir", nf::store::baseflowToPass, 10, "Monthly Baseflow factor Oct"},
    {"reservoir", nf::store::baseflowToPass, 11, "Monthly Baseflow factor Nov"},
    {"reservoir", nf::store::baseflowToPass, 12, "Monthly Baseflow factor Dec"},
    {"reservoir", nf::store::divertFraction, 1, "Monthly Fraction factor Jan"},
    {"reservoir", nf::store::divertFraction, 2, "Monthly Fraction factor Feb"},
    {"reservoir", nf::store::divertFraction, 3, "Monthly Fraction factor Mar"},
    {"reservoir", nf::store::divertFraction, 4, "Monthly Fraction factor Apr"},
    {"reservoir", nf::store::divertFraction, 5, "Monthly Fraction factor May"},
    {"reservoir", nf::store::divertFraction, 6, "Monthly Fraction factor Jun"},
    {"reservoir", nf::store::divertFraction, 7, "Monthly Fraction factor Jly"},
    {"reservoir", nf::store::divertFraction, 8, "Monthly Fraction factor Aug"},
    {"reservoir", nf::store::divertFraction, 9, "Monthly Fraction factor Sep"},
    {"reservoir", nf::store::divertFraction, 10, "Monthly Fraction factor Oct"},
    {"reservoir", nf::store::divertFraction, 11, "Monthly Fraction factor Nov"},
    {"reservoir", nf::store::divertFraction, 12, "Monthly Fraction factor Dec"},
    {"diversion", nf::diversion::baseflow, 0, "Daily Baseflow to Pass"},
    {"diversion", nf::diversion::baseflow, 1, "Monthly Baseflow factor Jan"},
    {"diversion", nf::diversion::baseflow, 2, "Monthly Baseflow factor Feb"},
    {"diversion", nf::diversion::baseflow, 3, "Monthly Baseflow factor Mar"},
    {"diversion", nf::diversion::baseflow, 4, "Monthly Baseflow factor Apr"},
    {"diversion", nf::diversion::baseflow, 5, "Monthly Baseflow factor May"},
    {"diversion", nf::diversion::baseflow, 6, "Monthly Baseflow factor Jun"},
    {"diversion", nf::diversion::baseflow, 7, "Monthly Baseflow factor Jly"},
    {"diversion", nf::diversion::baseflow, 8, "Monthly Baseflow factor Aug"},
    {"diversion", nf::diversion::baseflow, 9, "Monthly Baseflow factor Sep"},
    {"diversion", nf::diversion::baseflow, 10, "Monthly Baseflow factor Oct"},
    {"diversion", nf::diversion::baseflow, 11, "Monthly Baseflow factor Nov"},
    {"diversion", nf::diversion::baseflow, 12, "Monthly Baseflow factor Dec"},
    {"diversion", nf::diversion::divertFraction, 1, "Monthly Fraction factor Jan"},
    {"diversion", nf::diversion::divertFraction, 2, "Monthly Fraction factor Feb"},
    {"diversion", nf::diversion::divertFraction, 3, "Monthly Fraction factor Mar"},
    {"diversion", nf::diversion::divertFraction, 4, "Monthly Fraction factor Apr"},
    {"diversion", nf::diversion::divertFraction, 5, "Monthly Fraction factor May"},
    {"diversion", nf::diversion::divertFraction, 6, "Monthly Fraction factor Jun"},
    {"diversion", nf::diversion::divertFraction, 7, "Monthly Fraction factor Jly"},
    {"diversion", nf::diversion::divertFraction, 8, "Monthly Fraction factor Aug"},
    {"diversion", nf::diversion::divertFraction, 9, "Monthly Fraction factor Sep"},
    {"diversion", nf::diversion::divertFraction, 10, "Monthly Fraction factor Oct"},
    {"diversion", nf::diversion::divertFraction, 11, "Monthly Fraction factor Nov"},
    {"diversion", nf::diversion::divertFraction, 12, "Monthly Fraction factor Dec"},
    {"total_urban", nf::town::dwellings, 0, "Dwellings"},
    {"total_urban", nf::town::personsPerDwelling, 0, "Persons per dwelling"},
    {"total_urban", nf::town::surfaceElementLines + 0, 1, "Impervious Area"},
    {"total_urban", nf::town::surfaceElementLines + 1, 1, "Impervious Area"},
    {"total_urban", nf::town::surfaceElementLines + 2, 1, "Impervious Area"},
    {"total_urban", nf::town::surfaceElementLines + 3, 1, "Impervious Area"},
    {"total_urban", nf::town::tankElementLines + 0, 1, "Tank size"},
    {"total_urban", nf::town::tankElementLines + 0, 3, "Filling rate"},
    {"total_urban", nf::town::tankElementLines + 0, 5, "release rate"},
    {"total_urban", nf::town::tankElementLines + 0, 8, "Start Volume"},
    {"total_urban", nf::town::tankElementLines + 1, 1, "Tank size"},
    {"total_urban", nf::town::tankElementLines + 1, 3, "Filling rate"},
    {"total_urban", nf::town::tankElementLines + 1, 5, "release rate"},
    {"total_urban", nf::town::tankElementLines + 1, 8, "Start Volume"},
    {"total_urban", nf::town::tankElementLines + 2, 1, "Tank size"},
    {"total_urban", nf::town::tankElementLines + 2, 3, "Filling rate"},
    {"total_urban", nf::town::tankElementLines + 2, 5, "release rate"},
    {"total_urban", nf::town::tankElementLines + 2, 8, "Start Volume"},
    {"total_urban", nf::town::tankElementLines + 3, 1, "Tank size"},
    {"total_urban", nf::town::tankElementLines + 3, 3, "Filling rate"},
    {"total_urban", nf::town::tankElementLines + 3, 5, "release rate"},
    {"total_urban", nf::town::tankElementLines + 3, 8, "Start Volume"},
    {"total_urban", nf::town::useElementLines + 0, 2, "Daily Demand"},
    {"total_urban", nf::town::useElementLines + 1, 2, "Daily Demand"},
    {"total_urban", nf::town::useElementLines + 2, 2, "Daily Demand"},
    {"total_urban", nf::town::useElementLines + 3, 2, "Daily Demand"},
    {"total_urban", nf::town::industryElementLine, 2, "industry area"},
    {"total_urban", nf::town::industryElementLine, 3, "industry demand"},
    {"total_urban", nf::town::perviousElementValues, 1, "Commercial/Municipal pervious area"},
    {"total_urban", nf::town::perviousElementValues, 2, "House pervious area"},
    // The monthly panel's supply limits: the base, then each month.
    {"wetland", nf::wetland::supplyInLimit, 0, "Base maximum supply"},
    {"wetland", nf::wetland::supplyInLimit, 1, "Jan"},
    {"wetland", nf::wetland::supplyInLimit, 2, "Feb"},
    {"wetland", nf::wetland::supplyInLimit, 3, "Mar"},
    {"wetland", nf::wetland::supplyInLimit, 4, "Apr"},
    {"wetland", nf::wetland::supplyInLimit, 5, "May"},
    {"wetland", nf::wetland::supplyInLimit, 6, "Jun"},
    {"wetland", nf::wetland::supplyInLimit, 7, "Jul"},
    {"wetland", nf::wetland::supplyInLimit, 8, "Aug"},
    {"wetland", nf::wetland::supplyInLimit, 9, "Sep"},
    {"wetland", nf::wetland::supplyInLimit, 10, "Oct"},
    {"wetland", nf::wetland::supplyInLimit, 11, "Nov"},
    {"wetland", nf::wetland::supplyInLimit, 12, "Dec"},
    {"wetland", nf::wetland::supplyOutLimit, 0, "Base maximum supply"},
    {"wetland", nf::wetland::supplyOutLimit, 1, "Jan"},
    {"wetland", nf::wetland::supplyOutLimit, 2, "Feb"},
    {"wetland", nf::wetland::supplyOutLimit, 3, "Mar"},
    {"wetland", nf::wetland::supplyOutLimit, 4, "Apr"},
    {"wetland", nf::wetland::supplyOutLimit, 5, "May"},
    {"wetland", nf::wetland::supplyOutLimit, 6, "Jun"},
    {"wetland", nf::wetland::supplyOutLimit, 7, "Jul"},
    {"wetland", nf::wetland::supplyOutLimit, 8, "Aug"},
    {"wetland", nf::wetland::supplyOutLimit, 9, "Sep"},
    {"wetland", nf::wetland::supplyOutLimit, 10, "Oct"},
    {"wetland", nf::wetland::supplyOutLimit, 11, "Nov"},
    {"wetland", nf::wetland::supplyOutLimit, 12, "Dec"},
    {"ASR_bore", nf::aquifer::injectionTarget, 0, "Base maximum supply"},
    {"ASR_bore", nf::aquifer::injectionTarget, 1, "Jan"},
    {"ASR_bore", nf::aquifer::injectionTarget, 2, "Feb"},
    {"ASR_bore", nf::aquifer::injectionTarget, 3, "Mar"},
    {"ASR_bore", nf::aquifer::injectionTarget, 4, "Apr"},
    {"ASR_bore", nf::aquifer::injectionTarget, 5, "May"},
    {"ASR_bore", nf::aquifer::injectionTarget, 6, "Jun"},
    {"ASR_bore", nf::aquifer::injectionTarget, 7, "Jul"},
    {"ASR_bore", nf::aquifer::injectionTarget, 8, "Aug"},
    {"ASR_bore", nf::aquifer::injectionTarget, 9, "Sep"},
    {"ASR_bore", nf::aquifer::injectionTarget, 10, "Oct"},
    {"ASR_bore", nf::aquifer::injectionTarget, 11, "Nov"},
    {"ASR_bore", nf::aquifer::injectionTarget, 12, "Dec"},
    {"ASR_bore", nf::aquifer::extractionCap, 0, "Base maximum supply"},
    {"ASR_bore", nf::aquifer::extractionCap, 1, "Jan"},
    {"ASR_bore", nf::aquifer::extractionCap, 2, "Feb"},
    {"ASR_bore", nf::aquifer::extractionCap, 3, "Mar"},
    {"ASR_bore", nf::aquifer::extractionCap, 4, "Apr"},
    {"ASR_bore", nf::aquifer::extractionCap, 5, "May"},
    {"ASR_bore", nf::aquifer::extractionCap, 6, "Jun"},
    {"ASR_bore", nf::aquifer::extractionCap, 7, "Jul"},
    {"ASR_bore", nf::aquifer::extractionCap, 8, "Aug"},
    {"ASR_bore", nf::aquifer::extractionCap, 9, "Sep"},
    {"ASR_bore", nf::aquifer::extractionCap, 10, "Oct"},
    {"ASR_bore", nf::aquifer::extractionCap, 11, "Nov"},
    {"ASR_bore", nf::aquifer::extractionCap, 12, "Dec"},
    {"wetland", nf::wetland::volumeArea, 6, "Factor6"},
    {"wetland", nf::wetland::scheduledExtraction, 0, "Internal annual use as a fraction of store"},
    {"ASR_bore", nf::aquifer::scheduledExtraction, 0, "Internal annual use as a fraction of store"},
    {"ASR_bore", nf::aquifer::rechargeLine, 1, "Base Recharge (BR)"},
};

// The runoff model page names a stored set's parameters by its model's row; a parameter
// the page does not show (beyond the model's count) keeps its short name.
constexpr CatchParameterCaption kCatchParameters[] = {
    {1, 4, "Soil Moisture Discharge SMD"},
    {1, 5, "Pan Factor Soil  PF"},
    {1, 9, "Creekloss  CL"},
    {3, 5, "Pan Factor Soil  (PF)"},
    {3, 14, "Creekloss  CL"},
    {5, 5, "evap reduction"},
    {6, 2, "Bthru"},
    {6, 3, "wet"},
    {6, 5, "pan"},
    {6, 6, "cep"},
    {6, 9, "CL"},
    {6, 10, "SCALE"},
    {7, 9, "Evaporation multiplier"},
    {7, 11, "Tanh variation factor"},
    {8, 4, "GWater Contribution GWCON"},
    {8, 7, "Soil Pan Factor PF"},
    {8, 11, "Creekloss  CL"},
    {9, 6, "ZPERC Percolation increase"},
    {9, 14, "POWER Evap multiplier"},
    {10, 4, "GWater Contribution GWCON"},
    {10, 7, "Soil Pan Factor PF"},
    {10, 11, "Creekloss  CL"},
};

// The number is the first line of a block and serves as its key, so a caller has to pass exactly 0
// or 10. The titles have no month in them; CaptionOfUseDistributionMonth adds it.
constexpr UseDistributionCaption kUseDistributions[] = {
    {0, "Monthly water usage distribution"},
    {10, "Daily water usage demand"},
};

// Counted from 0, so "Jan" is month 0 and "Dec" month 11. July is "Jly" here, as in the diversion,
// baseflow and fraction captions of the node table, whereas the crop factor, supply limit,
// injection and extraction rows have "Jul". Code that compares captions by text must allow for
// both spellings.
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

// The span covers a constant array that lives as long as the program, so it may be kept. A caller
// that walks the rows itself meets the marker "(seepage parameter)" in the four seepage rows of
// the reservoir and the wetland, not a caption to show; CaptionOfNodeField is what replaces the
// marker, since that needs the text of the line.
std::span<const NodeFieldCaption> NodeFieldCaptions() { return kNodeFields; }
// Model and parameter have to be read together, because the same parameter number is captioned
// differently from model to model: parameter 5 is "evap reduction" for model 5 and "pan" for model
// 6.
std::span<const CatchParameterCaption> CatchParameterCaptions() { return kCatchParameters; }
// These are the bare block titles, for a caller that needs the heading of a block and not the
// caption of a single month.
std::span<const UseDistributionCaption> UseDistributionCaptions() { return kUseDistributions; }
// The labels are in calendar order, and a label's position is the month number that
// CaptionOfUseDistributionMonth takes.
std::span<const std::string_view> UseDistributionMonths() { return kMonths; }

// The fixed size of 4 in the return type lets a caller index 0 to 3 without checking the length,
// whatever method number it passed in.
std::span<const std::string_view, 4> SeepageCaptions(int method) {
    // The range test comes before the cast to an unsigned index, so a negative method cannot
    // become a huge one. Methods 1, 2 and 3 pick their own row; 0, 4 and -1 all pick row 0, whose
    // first caption is "Seep A".
    return kSeepageCaptions[method >= 1 && method <= 3 ? static_cast<std::size_t>(method) : 0];
}

// Reads the method number from the first field of a seepage line. The result is not limited to the
// known methods: a line that starts with 7 gives 7, and it is SeepageCaptions that maps it to row
// 0. Text that is no usable number gives 0, so a damaged line still gets captions and raises no
// error.
int SeepageMethodOf(std::string_view lineText) {
    // Comma, semicolon and colon are the separators passed here, and only the part before the
    // first of them matters. In "2,0.5,0.1" that part is "2"; the blanks around it are trimmed
    // before the conversion.
    const std::string_view method =
        hm::FieldsOfLine(lineText, hm::TrailingSeparator::StartsAField, ",;:").front().trimmed();
    // The converter that returns an optional is used so that unreadable text can be handled as a
    // value on the next line, without an exception reaching a caller that only wants a caption.
    const std::optional<double> v = hm::tryStrToFloat(method, true);
    // The finite test is needed as well as the limit, since a NaN compares false with 1e9 and
    // would pass. The limit keeps the rounded value inside a 32-bit int, whose largest value is
    // about 2.147e9, so the cast below cannot overflow.
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e9) return 0;
    // The method is stored as a number that may have decimals, and is rounded to the nearest whole
    // one, with halves going away from zero: 1.5 gives 2, 2.4 gives 2, and 3.5 gives 4, which
    // SeepageCaptions then treats as row 0.
    return static_cast<int>(std::lround(*v));
}

// Looks a field up in two passes over the same table and then resolves the seepage marker. The
// line text is used only for that marker; for every other row the answer depends on keyword, line
// and field alone. The view returned points at constant text, not into lineText, so it outlives
// the line it was asked for.
std::optional<std::string_view> CaptionOfNodeField(std::string_view keyword, std::size_t line, std::size_t field,
                                                   std::string_view lineText) {
    // A pointer to the row, not its caption, is kept, so that null can stand for "no row yet"
    // through both passes and the marker test needs to be written only once.
    const NodeFieldCaption* found = nullptr;
    // First pass: the row must carry exactly this keyword, with case counting. The loop does not
    // stop at a match, so if a keyword had two rows for the same line and field, the later one
    // would hold. A row added for a place that already has one therefore replaces it.
    for (const NodeFieldCaption& row : kNodeFields)
        if (row.line == line && row.field == field && row.keyword == keyword) found = &row;
    // The layout is looked up only when the first pass found nothing. It stays null when a row is
    // already in hand or when the keyword belongs to no layout, and the null then switches off the
    // whole second pass.
    const nf::KindLayout* layout = found ? nullptr : nf::LayoutForKeyword(keyword);
    // Second pass: a row written for another keyword is accepted if both keywords lead to the same
    // layout, which is compared by address. Here the test on found makes the first match hold, the
    // opposite of the pass above. Running this pass second is what lets a keyword's own row
    // override the one it would otherwise share: "textinflow" has its own "Value multiplier" for
    // the rain factor.
    for (const NodeFieldCaption& row : kNodeFields)
        if (layout && !found && row.line == line && row.field == field && nf::LayoutForKeyword(row.keyword) == layout)
            found = &row;
    // Neither pass found a row, either because the field has no caption of its own or because the
    // keyword is unknown; the caller cannot tell the two apart from this result.
    if (!found) return std::nullopt;
    // The marker is compared by its text, so the seepage rows must use the constant
    // kSeepageByMethod. Field 1 becomes index 0 and field 4 index 3, and the bounds keep field 0,
    // the method itself, from wrapping below zero. For a reservoir line "2,0.5,0.1" field 2 reads
    // method 2 and takes index 1 of that row, "depth factor".
    if (found->caption == kSeepageByMethod && field >= 1 && field <= 4)
        return SeepageCaptions(SeepageMethodOf(lineText))[field - 1];
    // Every row whose caption is not the marker ends here, with its text exactly as the table has
    // it.
    return found->caption;
}

// There is no fallback to a related model, unlike the layout pass for node fields. Models 8 and 10
// have the same three captions and still need their own rows.
std::optional<std::string_view> CaptionOfCatchParameter(std::int32_t model, std::size_t parameter) {
    // Both numbers must match: model 1 with parameter 9 gives the creek loss caption, while model
    // 1 with parameter 14 gives nothing, although model 3 has a row for 14.
    for (const CatchParameterCaption& row : kCatchParameters)
        if (row.model == model && row.parameter == parameter) return row.caption;
    // Also the answer for models 2 and 4, which have no rows at all; the caller then falls back on
    // a name of its own.
    return std::nullopt;
}

// Returns a string of its own and not a view, because the caption is put together from a title and
// a month and exists nowhere as constant text.
std::optional<std::string> CaptionOfUseDistributionMonth(std::size_t firstLine, std::size_t month) {
    // Month counts from 0, so 11 is the last one accepted and 12 gives nothing. The test has to
    // come before the loop, where kMonths is indexed without a further check.
    if (month >= kMonths.size()) return std::nullopt;
    for (const UseDistributionCaption& row : kUseDistributions)
        if (row.firstLine == firstLine) return std::string(row.title) + " " + std::string(kMonths[month]);
    return std::nullopt;
}

}  // namespace hm::captions

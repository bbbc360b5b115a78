#pragma once
// Every rainfall-runoff model's parameters P1 to P15, stated once for each model, reader and
// form: the catchment and a town's pervious area read the same catch.txt line, but a model
// can number, mean and take per day its parameters differently in each. Each parameter has
// its name, what it is, the bound a reader holds it within and how a day's value becomes a
// call's. The catch.txt readers' holds and messages, the per-day conversion of the models,
// the town's divisor checks, the runoff model page and docs/node-files.md all take them from
// here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hm {

// What a parameter given per day becomes per call.
enum class DayForm : std::uint8_t {
    Same,       // a store size, factor, exponent or share of a flow: the same at every call
    Rate,       // a rate or limit in mm (or kL) a day: the day's divided by the calls
    KeptShare,  // a share of a store kept over a day: f to the power 1/calls
    LostShare,  // a share of a store lost over a day: 1 - (1 - f) to the power 1/calls
};

namespace runoff {

// Who reads a catch.txt line as a model's parameters.
enum class Reader : std::uint8_t {
    Catchment,  // a rural catchment (and an urban runoff catchment's own surfaces, model 99)
    Town,       // a town's pervious area
};

// A model that has two ways of taking its parameters has a table for each; every other
// model has one, Form::Only.
enum class Form : std::uint8_t {
    Only,
    Daily,     // SDI with one call a day
    SubDaily,  // SDI with several calls a day
    Normal,    // HMfile's contributing fraction from the normal distribution: P3 a spread
    Table,     // HMfile's contributing fraction from the node's table: P3 the rain's weight
};

// What a parameter is.
enum class Kind : std::uint8_t {
    Unused,    // not read by the model: any value
    Store,     // a store, capacity, loss or level in mm: 0 or more
    Share,     // a share of a store, an area or a flow: 0 to 1
    Rate,      // a rate in mm (or a rate constant) a day: 0 or more
    Factor,    // a multiplier (of evaporation, creek loss, a flow): 0 or more
    Exponent,  // a power of a store or share
    Signed,    // a value whose sign selects a form or switches a part off
    Code,      // a switch between the model's forms
    Area,      // an area per house, m2: 0 or more
};

// One parameter of a model as one reader takes it.
struct Parameter {
    std::string_view name;  // the short name the model's page and the calibration give it
    std::string_view what;  // what it is, in the words the reader's messages use
    Kind kind = Kind::Unused;
    float low = 0.0f;   // the bound a reader holds it within (for Kind::Unused: none)
    float high = 0.0f;
    DayForm dayForm = DayForm::Same;

    bool used() const { return kind != Kind::Unused; }
    // Whether `value` lies within the bound; an unused parameter takes anything. NaN lies
    // outside every bound.
    bool within(float value) const { return !used() || (value >= low && value <= high); }
    // `value` held within the bound (NaN at the low end).
    float held(float value) const;
};

inline constexpr std::size_t kParameterCount = 15;

// The model of an urban runoff catchment's own surfaces: a catchment table, but no model a
// rural catchment's set runs.
inline constexpr std::int32_t kUrbanSurfacesModel = 99;
// SDI's soil store is a deficit: its starting soil store line holds the starting deficit (0 a
// full soil).
inline constexpr std::int32_t kSdiModel = 6;
using Parameters = std::array<Parameter, kParameterCount>;
using DayForms = std::array<DayForm, kParameterCount>;

// The table of one model, reader and form. parameters[0] is P1.
struct ModelTable {
    std::int32_t model = 0;
    Reader reader = Reader::Catchment;
    Form form = Form::Only;
    std::string_view caption;  // the model's caption ("HM-1", "Simhyd", ...)
    Parameters parameters{};
};

// Every table, the catchment's by model and form, then the town's by model.
std::span<const ModelTable> ModelTables();

// The table of (model, reader, form), or nullptr when that reader has no such model or form.
// With Form::Only a model of two forms gives its first (SDI Daily, HMfile Normal).
const ModelTable* FindModelTable(std::int32_t model, Reader reader, Form form = Form::Only);

// An urban set of catch.txt (a line at indexes 16 to 20) as an urban runoff catchment reads it
// in place of its own surfaces: for the roofs and the paved surfaces in turn the area per
// house, the share of it connected, the initial loss, the runoff share and a retention factor
// the model switches off, then the pervious surfaces' area per house, initial loss, runoff
// share and retention factor. P1 first; P15 is not read.
const Parameters& UrbanSetParameters();

// Whether `reader` runs `model` at all (a town's pervious area has no model 7).
bool ReaderHasModel(std::int32_t model, Reader reader);

// The forms a reader has of a model: {Only} for most, two for SDI and HMfile in a
// catchment, none when the reader has no such model.
std::span<const Form> FormsOf(std::int32_t model, Reader reader);

// The per-day forms of (model, reader, form), P1 first; all Same where there is no table.
// The array lives as long as the program, so a model's converter can take it by reference.
const DayForms& DayFormsOf(std::int32_t model, Reader reader, Form form = Form::Only);

// The bound a reader holds a parameter within when it cannot tell which of a model's forms
// will run (a catchment's catch.txt line is read before its records a day are known): the
// widest bound of the forms, named by the first form that uses the parameter. For a model
// of one form it is that form's parameter.
Parameter ReadBound(std::int32_t model, Reader reader, std::size_t index);

// The caption of the starting soil store (a catchment's line, a town pervious area's field)
// under model `model`: "Soil Deficit" for SDI, whose store is a deficit, else "Soil Store".
std::string_view StartingSoilStoreCaption(std::int32_t model);

// Words for messages and documents.
std::string_view ReaderName(Reader reader);  // "catchment", "town pervious area"
std::string_view FormName(Form form);        // "", "daily", "sub-daily", "normal", "table"
std::string_view KindName(Kind kind);        // "store mm", "share", ...

// The parameter lists of docs/node-files.md: a section for each model, reader and form.
std::string RunoffParametersDocument();

// The upper bounds, far above any real value: no model can use more.
inline constexpr float kStoreHigh = 10000.0f;     // mm
inline constexpr float kRateHigh = 10000.0f;      // mm a day
inline constexpr float kFactorHigh = 100.0f;      // times
inline constexpr float kExponentHigh = 10.0f;
inline constexpr float kSignedHigh = 10000.0f;    // mm, either sign
inline constexpr float kAreaHigh = 1.0e6f;        // m2 a house

}  // namespace runoff
}  // namespace hm

#include "engine/models/catch_sets.h"

#include <algorithm>
#include <iterator>

#include "engine/models/readers.h"
#include "platform/core/field_judge.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

namespace runoff = hm::runoff;
namespace nf = hm::nodefile;

// The urban runoff sets 1 to 5 stand on catch.txt lines 16 to 20; a set named on another
// line is still read as the node asks.
const std::string& setLine(const TextLines& lines, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= lines.size())
        throw hm::FileError("catch.txt has no parameter set " + std::to_string(index));
    return lines.at(static_cast<std::size_t>(index));
}

// The model field of a set's line (the text before the first separator, blanks off its
// ends) and what it holds.
CatchSetModelField modelFieldOf(std::string_view text, std::string& field) {
    if (hm::TrimBlanks(text).empty()) return CatchSetModelField::EmptyLine;
    field = std::string(FieldAt(text, 0).value_or(std::string_view()));
    if (field.empty()) return CatchSetModelField::Empty;
    return HoldsNoNumber(field) ? CatchSetModelField::Word : CatchSetModelField::Number;
}

// How a node names the set it reads by `layout`.
std::string_view roleOf(CatchSetLayout layout) {
    switch (layout) {
        case CatchSetLayout::ModelParameters: return "runoff set";
        case CatchSetLayout::TownPervious: return "pervious runoff set";
        case CatchSetLayout::UrbanSurfaces: return "urban runoff set";
    }
    return "set";
}

// Why the reader of `layout` cannot run the set; empty when it can.
std::string whyUnrunnable(const CatchSet& set, CatchSetLayout layout) {
    switch (set.ModelField) {
        case CatchSetModelField::EmptyLine: return "is an empty line, with no model and no parameters";
        case CatchSetModelField::Empty: return "has no model number: its first field is empty";
        case CatchSetModelField::Word: return "has '" + set.ModelText + "' for its model, which is no number";
        case CatchSetModelField::Number: break;
    }
    if (CatchSetRuns(set, layout)) return {};
    const runoff::ModelTable* known = runoff::FindModelTable(set.ModelType, runoff::Reader::Catchment);
    if (!known) known = runoff::FindModelTable(set.ModelType, runoff::Reader::Town);
    const std::string model = set.ModelText + (known ? " (" + std::string(known->caption) + ")" : std::string());
    const char* reader = layout == CatchSetLayout::TownPervious   ? "a town's pervious area"
                         : layout == CatchSetLayout::UrbanSurfaces ? "an urban runoff catchment"
                                                                   : "a rural catchment";
    return "is of model " + model + ", which " + reader + " does not run";
}

}  // namespace

bool CatchSetRuns(const CatchSet& set, CatchSetLayout layout) {
    if (set.ModelField != CatchSetModelField::Number) return false;
    switch (layout) {
        case CatchSetLayout::ModelParameters:
            return set.ModelType != runoff::kUrbanSurfacesModel &&
                   runoff::ReaderHasModel(set.ModelType, runoff::Reader::Catchment);
        case CatchSetLayout::TownPervious: return runoff::ReaderHasModel(set.ModelType, runoff::Reader::Town);
        case CatchSetLayout::UrbanSurfaces: {
            // The set's model replaces the node's model type, and is judged as that is.
            const auto& models = nf::urban::kRunoffModelCodes;
            return std::find(std::begin(models), std::end(models), set.ModelType) != std::end(models);
        }
    }
    return false;
}

void RequireRunnableSet(const CatchSet& set, CatchSetLayout layout, std::size_t line) {
    const std::string why = whyUnrunnable(set, layout);
    if (why.empty()) return;
    throw LineConversionError("catch.txt", line, "the " + std::string(roleOf(layout)) + " " + why);
}

namespace {

// Holds each parameter within its bound (boundOf(i) for P i+1), with one message for each
// value held, naming `where` and the parameter.
template <typename BoundOf>
void holdWithin(const std::string& where, std::array<float, 15>& parameters, BoundOf&& boundOf) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const runoff::Parameter bound = boundOf(i);
        float& p = parameters[i];
        if (bound.within(p)) continue;
        const float held = bound.held(p);
        const std::string what(bound.what);
        const double value = static_cast<double>(p);
        if (bound.low == 0.0f && bound.kind != runoff::Kind::Share && !(p > bound.high)) {
            hm::showMessage(hm::formatPrintf("%s: parameter %zu (%s) is %g - it cannot be below 0 and is held at 0",
                                             where.c_str(), i + 1, what.c_str(), value));
        } else {
            const char* why = bound.kind == runoff::Kind::Share ? "a share beyond them makes or loses water"
                                                                 : "no model can use a value beyond them";
            hm::showMessage(hm::formatPrintf("%s: parameter %zu (%s) is %g, outside %g to %g - %s; it is held at %g",
                                             where.c_str(), i + 1, what.c_str(), value,
                                             static_cast<double>(bound.low), static_cast<double>(bound.high), why,
                                             static_cast<double>(held)));
        }
        p = held;
    }
}

}  // namespace

void HoldCatchSetParameters(std::int32_t modelType, runoff::Reader reader, std::array<float, 15>& parameters,
                            std::size_t line) {
    // A catchment's line is read before it is known which of a model's two forms runs: each
    // parameter is held within the widest bound of the forms. The town names its reader.
    const std::string where = reader == runoff::Reader::Town
                                  ? hm::FileLine("catch.txt", line) + " (town pervious area)"
                                  : hm::FileLine("catch.txt", line);
    holdWithin(where, parameters, [&](std::size_t i) { return runoff::ReadBound(modelType, reader, i); });
}

void HoldUrbanSetParameters(std::array<float, 15>& parameters, std::size_t line) {
    holdWithin(hm::FileLine("catch.txt", line) + " (urban set)", parameters,
               [](std::size_t i) { return runoff::UrbanSetParameters()[i]; });
}

const CatchSet& CatchSetReader::set(std::int64_t line, CatchSetLayout layout) {
    const std::string& text = setLine(*lines_, line);
    const auto key = std::make_pair(static_cast<std::size_t>(line), layout);
    if (const auto found = read_.find(key); found != read_.end()) return found->second;
    CatchSet s;
    s.ModelField = modelFieldOf(text, s.ModelText);
    // A line whose model field holds no number is no set any reader runs: it is not read
    // (its fields would be held at 0 with messages) and the node's reader refuses it.
    if (s.ModelField != CatchSetModelField::Number) return read_.emplace(key, std::move(s)).first->second;
    {
        // A field that is no number is named by catch.txt's line and field, once.
        const NumberFiles scope({{"catch.txt", lines_, true}});
        float lead = 1.0f;
        s.Name = ParseNumberList(text, s.Parameters, lead);
        s.ModelType = nf::WholeReadingOf(nf::catchset::modelDomain[0], lead);
    }
    // A set its reader cannot run is refused or left unused: it is not held.
    if (CatchSetRuns(s, layout)) {
        // A model field its reading moves (1.5 read as model 2) runs as read, named once.
        const nf::FieldVerdict model =
            nf::JudgeField(nf::catchset::line, nf::catchset::modelDomain[0], s.ModelText, nf::Judging::Run);
        if (model.outcome == nf::FieldVerdict::Outcome::ReadAs && namedReadings_.insert(key.first).second)
            hm::showMessage(hm::FileLine("catch.txt", key.first) + ": " + model.text);
        switch (layout) {
            case CatchSetLayout::ModelParameters:
                HoldCatchSetParameters(s.ModelType, runoff::Reader::Catchment, s.Parameters, key.first);
                break;
            case CatchSetLayout::TownPervious:
                HoldCatchSetParameters(s.ModelType, runoff::Reader::Town, s.Parameters, key.first);
                break;
            case CatchSetLayout::UrbanSurfaces: HoldUrbanSetParameters(s.Parameters, key.first); break;
        }
    }
    return read_.emplace(key, std::move(s)).first->second;
}

}  // namespace hm::engine

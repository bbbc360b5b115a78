#include "engine/models/catch_sets.h"

#include "engine/models/readers.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

namespace runoff = hm::runoff;

// The urban runoff sets 1 to 5 stand on catch.txt lines 16 to 20; a set named on another
// line is still read as the node asks.
const std::string& setLine(const TextLines& lines, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= lines.size())
        throw hm::FileError("catch.txt has no parameter set " + std::to_string(index));
    return lines.at(static_cast<std::size_t>(index));
}

}  // namespace

void HoldCatchSetParameters(std::int32_t modelType, runoff::Reader reader, std::array<float, 15>& parameters,
                            std::size_t line) {
    // A catchment's line is read before it is known which of a model's two forms runs: each
    // parameter is held within the widest bound of the forms. The town names its reader.
    const std::string where = reader == runoff::Reader::Town
                                  ? hm::FileLine("catch.txt", line) + " (town pervious area)"
                                  : hm::FileLine("catch.txt", line);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const runoff::Parameter bound = runoff::ReadBound(modelType, reader, i);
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

const CatchSet& CatchSetReader::set(std::int64_t line, CatchSetLayout layout) {
    const std::string& text = setLine(*lines_, line);
    const auto key = std::make_pair(static_cast<std::size_t>(line), layout);
    if (const auto found = read_.find(key); found != read_.end()) return found->second;
    CatchSet s;
    {
        // A field that is no number is named by catch.txt's line and field, once.
        const NumberFiles scope({{"catch.txt", lines_, true}});
        float lead = 1.0f;
        s.Name = ParseNumberList(text, s.Parameters, lead);
        s.ModelType = HeldWhole(static_cast<double>(lead) + 0.5);
    }
    if (layout == CatchSetLayout::ModelParameters)
        HoldCatchSetParameters(s.ModelType, runoff::Reader::Catchment, s.Parameters, key.first);
    else if (layout == CatchSetLayout::TownPervious)
        HoldCatchSetParameters(s.ModelType, runoff::Reader::Town, s.Parameters, key.first);
    return read_.emplace(key, std::move(s)).first->second;
}

}  // namespace hm::engine

#pragma once
// catch.txt's rainfall-runoff parameter sets as a run reads them. A line holds the model
// type, up to fifteen values and the set's name. Whichever node names a set (a rural
// catchment, an urban runoff catchment, a town's pervious area), its line is read, bounded
// and held here, once for each reader: a value beyond the bound of its model's parameter
// table for that reader (platform/core/runoff_parameters.h) gets one message naming
// catch.txt, the line and the parameter, however many nodes of that reader name the line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/runoff_parameters.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

// What a set's model field holds: a number, a word that is no number, nothing (the line
// starts with a separator), or the whole line is empty.
enum class CatchSetModelField { Number, Word, Empty, EmptyLine };

// One set: the model type (the leading value plus 0.5, cut), P1 to P15 (index 0 is P1) and
// the set's name (its last text field). A set whose model field holds no number is not read
// further (its model type 0, its parameters 0): no reader can run it.
struct CatchSet {
    std::int32_t ModelType = 0;
    std::array<float, 15> Parameters{};
    std::string Name;
    CatchSetModelField ModelField = CatchSetModelField::Number;
    std::string ModelText;  // the model field as written, blanks off its ends
};

// How a node takes a set's fifteen values: as a model's P1 to P15 as a rural catchment reads
// them, as a town's pervious area reads them, or as an urban runoff set's surfaces and
// losses (lines 16 to 20), held by the urban set's table (runoff::UrbanSetParameters).
enum class CatchSetLayout { ModelParameters, TownPervious, UrbanSurfaces };

class CatchSetReader {
public:
    // lines: catch.txt as read; it must outlive this reader.
    explicit CatchSetReader(const TextLines& lines) : lines_(&lines) {}

    // The set on line `line` (from 0), read and bounded at its first use. A line outside the
    // file throws hm::FileError "catch.txt has no parameter set N"; a field that no number
    // can be read from throws hm::ConversionError (a LineConversionError naming the line).
    const CatchSet& set(std::int64_t line, CatchSetLayout layout);

    const TextLines& lines() const { return *lines_; }

private:
    const TextLines* lines_;
    std::map<std::pair<std::size_t, CatchSetLayout>, CatchSet> read_;
    std::set<std::size_t> namedReadings_;  // lines whose model field's reading was named
};

// Holds a model's parameters within the bounds of `reader`'s table of the model, with one
// message for each value held, naming catch.txt line `line` (and the town's pervious area
// when it reads the line). A model the reader has no table of is left as it is.
void HoldCatchSetParameters(std::int32_t modelType, hm::runoff::Reader reader, std::array<float, 15>& parameters,
                            std::size_t line);

// Holds an urban set's values within the urban set's table, with one message for each value
// held, naming catch.txt line `line` and "(urban set)".
void HoldUrbanSetParameters(std::array<float, 15>& parameters, std::size_t line);

// Whether the reader that takes a set by `layout` can run it: its model field holds a number
// and that number is one of the reader's models (a rural catchment runs no urban surfaces,
// model 99). An urban runoff set's number replaces the urban catchment's model type and is
// judged as that is: the urban surfaces are its one model.
bool CatchSetRuns(const CatchSet& set, CatchSetLayout layout);

// Ends the set-up, with a LineConversionError of catch.txt's line `line` (from 0), where the
// reader cannot run the set (CatchSetRuns): "catch.txt line N: the <role> <why>", the set's
// line as a text editor numbers it and the model field as written. The set-up names the node
// file that reads the set after it ("... (read for node file ct_rural.txt)"), so the message
// leads with the line that holds the fault.
void RequireRunnableSet(const CatchSet& set, CatchSetLayout layout, std::size_t line);

}  // namespace hm::engine

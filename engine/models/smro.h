#pragma once
// Soil moisture against runoff coefficient tables: a small text file, written by the user,
// that gives a rural catchment's runoff coefficient as a function of its soil moisture.
// Line 0 must hold "*smro"; the row count stands alone on line 1, 2 or 3 (the first of
// them made only of digits and ".+:;," or empty); the rows follow it, one "moisture,
// coefficient" pair a line. At most 20 rows are kept, in file order.

#include <array>
#include <cstdint>
#include <string>

namespace hm::engine {

inline constexpr std::int32_t kSmroRows = 20;

struct SmroTable {
    std::int32_t rowCount = 0;
    std::array<float, kSmroRows> soilMoisture{};       // in the units of the model's soil store
    std::array<float, kSmroRows> runoffCoefficient{};  // fraction that runs off at that moisture
};

// Reads the file at path into the table. A first line without "*smro" shows the message
// "<path> is not a SM vs RO definition file", clears inUse and leaves the table as it was.
// When none of lines 1 to 3 can be a row count, nothing is read. A missing file, a row
// count that is not a whole number, or fewer rows than announced throw (hm::FileError,
// hm::ConversionError) as the node readers do.
void ReadSmroFile(SmroTable& table, std::int32_t& inUse, const std::string& path);

}  // namespace hm::engine

#pragma once
// A FEVA table file as the node editor draws it: the unit words and the volume and area of
// its first rows. The engine's storage models own the format; the editor only draws it.

#include <filesystem>
#include <string>
#include <vector>

namespace hm::fe {

struct FevaPoint {
    float volume = 0;
    float area = 0;
};

struct FevaDrawing {
    bool found = false;           // the file exists and its first line holds the marker
    std::string volumeUnit;       // field 2 of the unit line
    std::string areaUnit;         // field 3 of the unit line
    std::vector<FevaPoint> rows;  // at most 20 rows, in file order
};

// Reads the table: the marker "feva" in any letter case on the first line; line 3 the unit
// words; line 4 the row count; then the rows (field 2 volume, field 3 area). Lines are
// read whole. A count of 0 or less gives no rows; a file that ends early or a row of fewer
// than four fields ends the rows there. Never throws for a bad file: a count that is no
// number gives no rows.
FevaDrawing LoadFevaDrawing(const std::filesystem::path& file);

}  // namespace hm::fe

#pragma once
// The one way both programs name a line of a file, or an item of a line, in a message: as a
// text editor numbers it, the first line 1. The code counts lines and items from 0 (the
// indexes of TextLines and of the node-file layouts); only these functions turn an index into
// the number a user sees.

#include <cstddef>
#include <string>
#include <string_view>

namespace hm {

// "<file> line <N>" for line `index` (counted from 0) of `file`: N is index + 1.
std::string FileLine(std::string_view file, std::size_t index);
// "line <N>" for a message that names the file apart from the line.
std::string LineName(std::size_t index);
// "lines <N> to <M>" for the lines `first` to `last` (counted from 0); "line <N>" when they
// are one.
std::string LineRange(std::size_t first, std::size_t last);
// "<file> has <held> lines, <needed> are needed: add <LineRange>" for a file short of the lines
// its reader reads, `held` below `needed`; for a node file whose kind a template places,
// followed by where the lines are found: " (<template> in the data folder's files folder holds
// it)", or "them" for more than one missing line. Both programs name a short node file by it.
std::string TooFewLinesText(std::string_view file, std::size_t held, std::size_t needed,
                            std::string_view templateName = {});
// "item <N> of the line" for item `index` (counted from 0) of a line, where no page shows the
// item under a caption.
std::string LineItem(std::size_t index);

}  // namespace hm

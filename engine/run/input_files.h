#pragma once
// Checks of the input files a run reads: each must be a regular file (a folder, a device or
// a pipe would fail inside the file library or be read for ever), and none may be one of
// the files the run itself writes into the project folder, which would overwrite it.

#include <filesystem>
#include <string>
#include <string_view>

namespace hm::engine {

struct RunContext;

// Whether a file name is one the engine writes into the project folder: the result files
// (with the numbers of a multiple run), the summaries and the traces. Letter case does not
// count, as project files are found without regard to it.
bool IsRunOutputName(std::string_view fileName);

// Throws RunFailure naming the file (`name` as the project gives it) when the file found at
// `found` is not a regular file, or when it sits in the project folder under the name of
// one of the run's own output files.
void CheckInputFile(const RunContext& ctx, const std::filesystem::path& found, const std::string& name);

}  // namespace hm::engine

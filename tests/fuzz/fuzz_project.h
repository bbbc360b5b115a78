#pragma once
// The shared body of the fuzz targets: one file of a small project (the example project,
// shortened to a year) is replaced by the fuzzer's bytes and the whole run is made
// in-process, as the engine program makes it. Whatever the bytes, the run must end (with
// any status) without a crash, a sanitizer report or a hang, and no result file may hold a
// number that is not finite; a file that does aborts the target so the fuzzer keeps it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hmfuzz {

// Runs the base project with `fileName` (a name in the project folder) holding the data.
// The base project is laid out once per process under the system's temporary folder.
void RunWithFile(const std::string& fileName, const std::uint8_t* data, std::size_t size);

// The same, after replacing line `line` (from 0) of the base project's file `edited` with
// `text`, so that the run reaches a reader the example leaves unused.
struct LineEdit {
    std::string File;
    std::size_t Line;
    std::string Text;
};
void RunWithFile(const std::string& fileName, const std::uint8_t* data, std::size_t size,
                 const std::vector<LineEdit>& edits);

}  // namespace hmfuzz

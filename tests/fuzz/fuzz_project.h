#pragma once
// The shared body of the fuzz targets: one file of a small project (the example project,
// shortened to a year) is replaced by the fuzzer's bytes and the whole run is made
// in-process, as the engine program makes it. Whatever the bytes, the run must end (with
// any status) without a crash, a sanitizer report or a hang, and no result file may hold a
// number that is not finite; a file that does aborts the target so the fuzzer keeps it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace hmfuzz {

// Runs the base project with `fileName` (a name in the project folder) holding the data.
// The base project is laid out once per process under the system's temporary folder.
void RunWithFile(const std::string& fileName, const std::uint8_t* data, std::size_t size);

}  // namespace hmfuzz

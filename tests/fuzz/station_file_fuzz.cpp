// Fuzz target: example.rai of the example project.
#include <cstddef>
#include <cstdint>

#include "fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hmfuzz::RunWithFile("example.rai", data, size);
    return 0;
}

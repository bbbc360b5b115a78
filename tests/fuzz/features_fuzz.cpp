// Fuzz target: features.txt of the example project.
#include <cstddef>
#include <cstdint>

#include "fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hmfuzz::RunWithFile("features.txt", data, size);
    return 0;
}

// Fuzz target: the power node file of the example project.
#include <cstddef>
#include <cstdint>

#include "fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hmfuzz::RunWithFile("elc_grid.txt", data, size);
    return 0;
}

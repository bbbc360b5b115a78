// Fuzz target: the town node file of the example project.
#include <cstddef>
#include <cstdint>

#include "fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hmfuzz::RunWithFile("twn2_town.txt", data, size);
    return 0;
}

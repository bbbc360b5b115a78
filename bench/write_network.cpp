// Writes one generated network project (as the benchmarks use) into a folder, for scripts
// that run engines on it: write_network --out DIR [--catchments N] [--junctions J]
// [--years Y] [--substeps S] [--series K]. DIR is emptied first and receives
// program_init.txt and the project folder "proj".

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/network_project.h"
#include "platform/core/numbers.h"

namespace {

std::optional<std::int32_t> count(const char* text) {
    const std::optional<std::int32_t> n = hm::tryStrToInt(text);
    if (!n || *n < 0) return std::nullopt;
    return n;
}

int usage() {
    std::fprintf(stderr,
                 "usage: write_network --out DIR [--catchments N] [--junctions J] [--years Y] [--substeps S] "
                 "[--series K]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    hm::bench::NetworkShape shape;
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--out" && i + 1 < argc) {
            out = std::filesystem::absolute(argv[++i]);
            continue;
        }
        std::int32_t* field = flag == "--catchments" ? &shape.Catchments
                              : flag == "--junctions" ? &shape.Junctions
                              : flag == "--years"     ? &shape.Years
                              : flag == "--substeps"  ? &shape.SubSteps
                              : flag == "--series"    ? &shape.Series
                                                      : nullptr;
        if (!field || i + 1 >= argc) return usage();
        const std::optional<std::int32_t> n = count(argv[++i]);
        if (!n) return usage();
        *field = *n;
    }
    if (out.empty() || shape.Junctions < 1 || shape.Junctions > hm::bench::kMostJunctions || shape.Years < 1 ||
        shape.SubSteps < 1)
        return usage();
    hm::bench::WriteNetworkProject(out, shape);
    return 0;
}

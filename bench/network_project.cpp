/*
 * Generates complete project folders on disk for the engine to run: either a network of catchments
 * draining into a chain of junctions, or a project with no nodes. Both start by wiping the root
 * folder and writing the program's start file, then add the metadata and the feature list. For a
 * network, two numbering functions turn a catchment's or junction's place into its node number,
 * and the series codes, drainage links and feature list all go through them, so that they agree in
 * either numbering direction. The weather comes from a fixed seed, so repeated runs on one
 * standard library get the same input.
 */
#include "bench/network_project.h"

#include <fstream>
#include <random>
#include <vector>

#include "engine/input/calendar.h"
#include "platform/core/numbers.h"

namespace fs = std::filesystem;

namespace hm::bench {
namespace {

// Binary mode keeps the explicit CR LF endings as written on any platform.
void writeLines(const fs::path& p, const std::vector<std::string>& lines) {
    std::ofstream out(p, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
}

// Whatever the root folder held is deleted first, so a caller must pass a folder it can afford to
// lose.
fs::path startProject(const fs::path& root) {
    fs::remove_all(root);
    fs::path project = root / "proj";
    fs::create_directories(project);
    writeLines(root / "program_init.txt", {root.string(), root.string(), root.string(), "proj"});
    return project;
}

// Values are told apart by their line position alone, so none may be added, dropped or moved. The
// run period packs two month-and-year pairs and a three-digit year count: 10 years gives
// 011990011990010.
std::vector<std::string> projectMeta(std::int32_t years, std::int32_t subSteps, const std::string& series) {
    return {"bench", "", "", "rain.rai", "none", std::string(34, '0'), "0",
            formatPrintf("%02d%04d%02d%04d%03d", 1, 1990, 1, 1990, years), "1", std::to_string(subSteps), "0",
            "0", "1", "1", "0,0,0,0,0:", "1", series, "1,101:", "1,101:", "1,101:", "1,101:"};
}

// A rural catchment as the node file template has it, with parameter set 1 and routing by
// the implicit power law.
std::vector<std::string> catchmentLines(std::int32_t node, std::int32_t drainsTo) {
    return {std::to_string(node), "2023", "0", "0", "20.0", "rural", "catchment", "7", "4", "0", "rain.rai",
            "none", "none", "0", "none", "9999", "1.0", "0,1:", std::to_string(drainsTo), "9999", "250", "1", "0",
            "0", "0", "0,0,0:", "300", "1.0", "0", "0", "0", "0", "1,0.5,1.0,0.0,2.0:", "50", "20", "500", "30"};
}

// A confluence junction as the node file template has it, with a small loss to the ground.
std::vector<std::string> junctionLines(std::int32_t node, std::int32_t drainsTo) {
    // The downstream node is the 19th line here, as it is in a catchment's file.
    return {std::to_string(node), "2023", "0", "0", "10.0", "confluence", "none", "30", "17", "0", "rain.rai",
            "none", "none", "0", "none", "9999", "1.0", "0,0:", std::to_string(drainsTo), "9999", "0", "0.0", "0.0",
            "1.0", "8", "0.0", "0.0", "0.0", "0.0", "0.0", "0", "0,0.000,0.000,0.000:",
            "1,1.000,1.000,0.000,1.0:", "0.0", "0.0", "0.5", "0.0"};
}

void writeRain(const fs::path& project, std::int32_t years) {
    std::ofstream rain(project / "rain.rai", std::ios::binary);
    rain << "#rain evap,daily,mm,mm\r\n";
    std::mt19937 gen(42);
    std::exponential_distribution<float> depth(0.1f);
    const int first = engine::DateToDayNumber(1, 1, 1990);
    // Records go on to 1 January a full year after the run's last year: a one-year run of 1990
    // gets rain up to 1-1-1992, 731 records.
    const int last = engine::DateToDayNumber(1, 1, 1990 + years + 1);
    for (int d = first; d <= last; ++d) {
        const engine::Date date = engine::DayNumberToDate(d);
        // About one day in three is wet, with a mean depth of 10 mm. A depth is drawn only on wet
        // days, so one more or one fewer draw anywhere changes all later weather; as it stands, a
        // longer file begins with the same records as a shorter one.
        const float r = gen() % 3 == 0 ? depth(gen) : 0.0f;
        const float e = 2.0f + 4.0f * static_cast<float>(gen() % 100) / 100.0f;
        rain << date.day << ',' << date.month << ',' << date.year << ',' << formatPrintf("%.1f,%.1f", r, e)
             << "\r\n";
    }
}

}  // namespace

// Places count from 1. With 3 catchments and 2 junctions, catchments are nodes 1 to 3 and
// junctions 4 and 5; against the flow, catchments become 5, 4, 3 and junctions 2, 1, which makes
// the outlet node 1.
std::int32_t CatchmentNodeNumber(const NetworkShape& s, std::int32_t i) {
    return s.AgainstFlow ? s.Junctions + s.Catchments - i + 1 : i;
}

std::int32_t JunctionNodeNumber(const NetworkShape& s, std::int32_t k) {
    return s.AgainstFlow ? s.Junctions - k + 1 : s.Catchments + k;
}

// At least one junction is needed, since catchments are shared out by a remainder on the junction
// count.
void WriteNetworkProject(const fs::path& root, const NetworkShape& shape) {
    const fs::path project = startProject(root);
    const std::int32_t n = shape.Catchments, j = shape.Junctions;
    // Series: junction outflows first, then catchment outflows, as many as asked for.
    std::vector<std::string> codes;
    for (std::int32_t k = 1; k <= j && static_cast<std::int32_t>(codes.size()) < shape.Series; ++k)
        codes.push_back(std::to_string(JunctionNodeNumber(shape, k) * 100 + 2));
    for (std::int32_t i = 1; i <= n && static_cast<std::int32_t>(codes.size()) < shape.Series; ++i)
        codes.push_back(std::to_string(CatchmentNodeNumber(shape, i) * 100 + 2));
    // With no series asked for, the first junction's outflow is still selected, so the list is not
    // empty. Node 4 gives code 402, and the text becomes 1,402: once the count and colon are
    // added.
    if (codes.empty()) codes.push_back(std::to_string(JunctionNodeNumber(shape, 1) * 100 + 2));
    std::string series = std::to_string(codes.size());
    for (const std::string& c : codes) series += "," + c;
    writeLines(project / "projectmeta.txt", projectMeta(shape.Years, shape.SubSteps, series + ":"));

    // Node files by node number; a file keeps the name of its catchment or junction.
    std::vector<std::string> features(static_cast<std::size_t>(n + j) + 1);
    // The first line holds the node count, so a node's number is also its index in the list.
    features[0] = std::to_string(n + j);
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t node = CatchmentNodeNumber(shape, i);
        const std::string name = "ct" + std::to_string(i) + ".txt";
        features[static_cast<std::size_t>(node)] = name;
        // Catchments are dealt to the junctions in turn: with 2 junctions, catchment 3 drains to
        // junction 1 again.
        writeLines(project / name, catchmentLines(node, JunctionNodeNumber(shape, 1 + (i - 1) % j)));
    }
    for (std::int32_t k = 1; k <= j; ++k) {
        const std::int32_t node = JunctionNodeNumber(shape, k);
        const std::string name = "jn" + std::to_string(k) + ".txt";
        features[static_cast<std::size_t>(node)] = name;
        // Each junction drains to the next in the chain; the last has none and gets 9999.
        writeLines(project / name, junctionLines(node, k < j ? JunctionNodeNumber(shape, k + 1) : 9999));
    }
    writeLines(project / "features.txt", features);
    writeLines(project / "source.txt", {"0"});
    // Parameter set 1 is SimHyd; the rest of the file as a new project has it.
    std::vector<std::string> catchTxt{"20", "2,300,1.5,200,3,0.1,0.1,0.2,6,0,0,0,0,0,0,0,SimHyd bench set:"};
    // These 14 rural and 5 urban sets, with set 1, make up the 20 announced on the first line;
    // change the counts together.
    for (int i = 2; i <= 15; ++i) catchTxt.push_back("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,rural set " + std::to_string(i) + ":");
    for (int i = 1; i <= 5; ++i) catchTxt.push_back("99,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,urban set " + std::to_string(i) + ":");
    writeLines(project / "catch.txt", catchTxt);
    writeRain(project, shape.Years);
}

// The metadata is the same as a network's, but the feature list says 0 nodes and no rain, source
// or parameter file is written.
void WriteEmptyProject(const fs::path& root) {
    const fs::path project = startProject(root);
    writeLines(project / "projectmeta.txt", projectMeta(1, 1, "1,101:"));
    writeLines(project / "features.txt", {"0"});
}

}  // namespace hm::bench

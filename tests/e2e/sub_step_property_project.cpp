// Writing and running the small projects of the sub-step property table.

#include "sub_step_property.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"

namespace hmtest::substep {

namespace nf = hm::nodefile;

// What one catch.txt line holds: a model code, its fifteen parameters and the set's name.
std::string catchSet(int code, const std::vector<float>& params, const std::string& name) {
    std::ostringstream s;
    s << code;
    for (std::size_t i = 0; i < 15; ++i) s << "," << (i < params.size() ? params[i] : 0.0f);
    s << "," << name << ":";
    return s.str();
}


// A daily station's records ("d,m,y,rain,evap") as hourly records with each day's rain and
// evaporation in its first hour (its last where `late`): run at N records a day, the first
// (the last) of the N holds the day.
std::vector<std::string> burstRecords(const std::vector<std::string>& daily, bool late) {
    const int dayHour = late ? 23 : 0;
    std::vector<std::string> hourly;
    for (const std::string& line : daily) {
        if (hourly.empty()) {
            std::string head = line;
            head.replace(head.find("daily"), 5, "hourly");
            hourly.push_back(head);
            continue;
        }
        const std::size_t day = line.find(',');
        const std::size_t values = line.find(',', line.find(',', day + 1) + 1);
        if (day == std::string::npos || values == std::string::npos) continue;
        const std::string date = line.substr(day + 1, values - day - 1);
        for (int h = 0; h < 24; ++h)
            hourly.push_back(line.substr(0, day) + "," + std::to_string(h) + "," +
                             (h == dayHour ? line.substr(day + 1) : date + ",0,0"));
    }
    return hourly;
}

// A station's daily records ("d,m,y,value[,evap]") with the values of every `every` days
// summed on the last of them and the days before it given 0 (the days after the last whole
// group on the last record): the same water in storms after dry days.
std::vector<std::string> stormsAfterDryDays(const std::vector<std::string>& daily, int every) {
    std::vector<std::vector<std::string>> records;
    for (std::size_t i = 1; i < daily.size(); ++i) {
        std::vector<std::string> fields;
        for (const std::string_view f : hm::SplitAtSeparators(daily[i], hm::TrailingSeparator::StartsAField, ","))
            fields.emplace_back(f);
        if (fields.size() >= 4) records.push_back(std::move(fields));
    }
    double gathered = 0.0;
    for (std::size_t d = 0; d < records.size(); ++d) {
        gathered += std::strtod(records[d][3].c_str(), nullptr);
        const bool storm = (d + 1) % static_cast<std::size_t>(every) == 0 || d + 1 == records.size();
        std::ostringstream value;
        value << std::setprecision(9) << (storm ? gathered : 0.0);
        records[d][3] = value.str();
        if (storm) gathered = 0.0;
    }
    std::vector<std::string> out{daily.empty() ? std::string() : daily.front()};
    for (const std::vector<std::string>& fields : records) {
        std::string record;
        for (std::size_t i = 0; i < fields.size(); ++i) record += (i ? "," : "") + fields[i];
        out.push_back(record);
    }
    return out;
}

// The lines of the file a node is made from. A file that cannot be read, or that does not
// reach the head lines, stops the row that names it (never the making of the table).
std::vector<std::string> sourceLines(const PropertyNode& node) {
    std::vector<std::string> lines = hmtest::crlfLines(hmtest::readFile(node.from));
    if (lines.size() <= nf::head::drainTo.index)
        throw std::runtime_error(node.file + " is made from " + node.from.string() + ", which " +
                                 (fs::exists(node.from) ? "does not reach its head lines" : "is missing"));
    return lines;
}


// Writes the project into an empty project folder, run at `subSteps` sub-steps a day.
void writeProject(const hmtest::E2eProject& p, const PropertyProject& given, int subSteps) {
    PropertyProject project = given;
    if (project.burst)
        for (PropertyNode& n : project.nodes) deliverAtTheDaysStart(n, project);
    std::vector<std::string> meta = hmtest::crlfLines(hmtest::readFile(kExample / "projectmeta.txt"));
    meta.at(hm::projectmeta::kRunPeriodLine) = kRunPeriod;
    const bool burst = project.burst && subSteps > 1;
    meta.at(hm::projectmeta::kStepsPerDayLine) = burst ? std::to_string(subSteps) : "1";
    meta.at(hm::projectmeta::kSubStepsLine) = std::to_string(subSteps);
    p.write("projectmeta.txt", meta);
    for (const char* shared : {"example.rai", "example.evp", "usedistribution.txt"})
        fs::copy_file(kExample / shared, p / shared, fs::copy_options::overwrite_existing);
    if (project.rain) p.write("example.rai", project.rain());
    for (const auto& [file, perDay] : project.flowStations) {
        std::vector<std::string> records = p.lines("example.rai");
        // A text inflow reads a flow a day (kL) from the rain column.
        records.at(0) = "#rain evap,daily,kL,mm";
        for (std::size_t i = 1; i < records.size(); ++i) {
            const std::size_t rain = records[i].find(',', records[i].find(',', records[i].find(',') + 1) + 1);
            if (rain != std::string::npos) records[i] = records[i].substr(0, rain + 1) + perDay + ",0";
        }
        p.write(file, records);
    }
    if (project.burst && project.stormEvery > 1) {
        p.write("example.rai", stormsAfterDryDays(p.lines("example.rai"), project.stormEvery));
        for (const auto& station : project.flowStations)
            p.write(station.first, stormsAfterDryDays(p.lines(station.first), project.stormEvery));
    }
    if (burst) {
        p.write("example.rai", burstRecords(p.lines("example.rai"), project.late));
        for (const auto& station : project.flowStations)
            p.write(station.first, burstRecords(p.lines(station.first), project.late));
    }
    // The routing table a catchment or a junction reads (release flow in kL an hour against
    // the volume held) and the table of a store (release flow, level, volume, area).
    p.write(kReachTable, {"*FEVA reach", "routing table", "kL,m,kL,m2", "3", "0,0,0,0", "50,1,2000,0",
                          "5000,2,100000,0"});
    p.write(kStoreTable, {"*FEVA store", "store table", "kL/h,m,kL,m2", "4", "0,0,0,0,0", "0,5,3000000,200000,0",
                          "2000,6,3500000,220000,0", "20000,8,6000000,260000,0"});
    std::vector<std::string> catchLines = hmtest::crlfLines(hmtest::readFile(kExample / "catch.txt"));
    for (const auto& [line, text] : project.catchLines) catchLines.at(line) = text;
    p.write("catch.txt", catchLines);
    std::vector<std::string> links{std::to_string(project.supplyLinks.size())};
    links.insert(links.end(), project.supplyLinks.begin(), project.supplyLinks.end());
    p.write("source.txt", links);
    std::vector<std::string> features{std::to_string(project.nodes.size())};
    for (std::size_t n = 0; n < project.nodes.size(); ++n) {
        const PropertyNode& node = project.nodes[n];
        std::vector<std::string> lines = sourceLines(node);
        lines.at(nf::head::nodeNumber) = std::to_string(n + 1);
        for (const auto& [line, text] : node.lines) lines.at(line) = text;
        p.write(node.file, lines);
        features.push_back(node.file);
    }
    p.write("features.txt", features);
}

std::vector<SummaryRow> summaryRows(const hmtest::E2eProject& p, std::size_t nodes) {
    const std::vector<std::string> lines = p.lines("asummary_new.csv");
    std::vector<SummaryRow> rows;
    for (std::size_t i = 4; i < lines.size() && rows.size() < nodes; ++i) {
        std::vector<std::string> fields;
        std::stringstream line(lines[i]);
        std::string field;
        while (std::getline(line, field, ',')) fields.push_back(field);
        SummaryRow row(hm::summary::kColumnCount + 1, 0.0);
        for (std::size_t c = 1; c < fields.size() && c < row.size(); ++c) row[c] = std::strtod(fields[c].c_str(), nullptr);
        rows.push_back(row);
    }
    return rows;
}

RowRun runRow(const PropertyProject& project, int subSteps) {
    const hmtest::E2eProject p("");
    writeProject(p, project, subSteps);
    RowRun run;
    try {
        const hmtest::AuditReport report = p.audit(&run.series);
        if (!report.failures.empty()) run.failure = "continuity audit: " + report.failureText(4);
    } catch (const std::exception& e) {
        run.failure = e.what();
        return run;
    }
    const std::vector<std::string> nonFinite = p.nonFiniteLines();
    if (!nonFinite.empty()) run.failure += " a result that is not finite: " + nonFinite.front();
    const std::vector<std::string> head = p.lines("asummary_new.csv");
    if (head.size() < 4 || head[3].find(kAssessedYears) == std::string::npos)
        run.failure += " the water summary is not over the assessed years (" + kAssessedYears + ")";
    run.rows = summaryRows(p, project.nodes.size());
    if (run.rows.size() != project.nodes.size()) {
        run.failure += " the water summary has no row for every node";
        run.rows.clear();
    }
    return run;
}

std::string keywordOf(const PropertyNode& node) {
    const auto own = node.lines.find(nf::head::keyword);
    return own != node.lines.end() ? own->second : sourceLines(node).at(nf::head::keyword);
}

fs::path exampleNode(const std::string& file) { return kExample / file; }

// A rural catchment of the example's 250 ha on catch.txt set `set`, draining to `drainTo`,
// its base flow leaving with its runoff.
PropertyNode ruralCatchment(int set, const std::string& drainTo) {
    return {"ct_rural.txt",
            exampleNode("ct_rural.txt"),
            {{nf::head::drainTo, drainTo}, {nf::rural::secondNode, kNoNode}, {nf::rural::parameterSet, std::to_string(set)}}};
}

// The example's own catchment (its HM-1 set), draining to `drainTo`.
PropertyNode exampleCatchment(const std::string& drainTo) { return ruralCatchment(1, drainTo); }

// A text inflow of a constant flow a day (kL), draining to `drainTo`.
PropertyNode constantInflow(const std::string& perDay, const std::string& drainTo) {
    return {"ti_const.txt",
            fs::path(HM_FIXTURES) / "catchment" / "ti_const.txt",
            {{nf::head::drainTo, drainTo}, {nf::inflow::secondNode, kNoNode}, {nf::inflow::constantInflow, perDay}}};
}

PropertyRow kindRow(const std::string& name, std::vector<PropertyNode> nodes, std::vector<std::string> links) {
    PropertyRow r;
    r.name = name;
    r.project.nodes = std::move(nodes);
    r.project.supplyLinks = std::move(links);
    return r;
}

// A node of the example with the given lines.
PropertyNode exampleWith(const std::string& file, std::map<std::size_t, std::string> lines) {
    return {file, exampleNode(file), std::move(lines)};
}


// A node of a storm day's project handed the day's water at the day's start: a catchment hands
// its runoff on unrouted, and a constant inflow becomes a series inflow of the same flow a day,
// read from its station's records (the day's flow in the first). A catchment's routing would
// spread the day's water over the day and hide from the node below what a rate or limit taken
// per sub-step does to it. A junction keeps its routing: the day's water reaches it at the
// day's start, and its routing on such a day is what its row shows.
void deliverAtTheDaysStart(PropertyNode& node, PropertyProject& project) {
    const std::string keyword = keywordOf(node);
    const auto is = [&](const auto& keywords) {
        return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
    };
    const auto line = [&](std::size_t n) {
        const auto own = node.lines.find(n);
        return own != node.lines.end() ? own->second : sourceLines(node).at(n);
    };
    if (is(nf::rural::kKeywords)) node.lines[nf::catchment::routing] = "0,0,0,0,0:";
    if (is(nf::inflow::kKeywords) && std::stoi(line(nf::inflow::inflowModel)) == kConstantInflowModel) {
        const std::string station = "flow_" + node.file;
        project.flowStations[station] = line(nf::inflow::constantInflow);
        node.lines[nf::inflow::inflowModel] = std::to_string(kSeriesInflowModel);
        node.lines[nf::inflow::constantSalinity] = line(nf::inflow::baseflowSalinity);
        node.lines[nf::head::rainFile] = station;
        node.lines[nf::head::rainFactor] = "1";
    }
}

std::vector<std::string> stormsEvery(int every, const char* depth) {
    std::vector<std::string> lines = hmtest::crlfLines(hmtest::readFile(kExample / "example.rai"));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> f;
        std::stringstream s(lines[i]);
        std::string field;
        while (std::getline(s, field, ',')) f.push_back(field);
        if (f.size() < 5) continue;
        const bool storm = i % static_cast<std::size_t>(every) == 0;
        lines[i] = f[0] + "," + f[1] + "," + f[2] + "," + (storm ? depth : "0.0") + "," + f[4];
    }
    return lines;
}

}  // namespace hmtest::substep

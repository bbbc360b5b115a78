#include "frontend/gui/output/result_exports.h"

#include <algorithm>
#include <cctype>

#include "frontend/core/number_text.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/unit_factors.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/observed_data.h"
#include "platform/core/paths.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

int headCount(const hm::TextLines& source) {
    try {
        return TextToInt(source.at(kResultCountLine));
    } catch (const hm::ConversionError&) {
        return 0;
    }
}


// A value of a result file in display units, with the decimals the file gives it (shifted
// by the unit's factor); a field that holds no figure is written as it stands.
std::string exportFigure(std::string_view field, double factor) {
    const std::string_view t = TrimBlanks(field);
    if (!IsFigureText(t)) return std::string(t);
    try {
        return ScaledFigureText(t, factor);
    } catch (const hm::ConversionError&) {
        return std::string(t);
    }
}

}  // namespace

std::vector<std::string> CsvExportLines(const hm::TextLines& source, bool withFileMark,
                                        const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    if (source.size() < kResultFirstDataLine) throw hm::FileError("no result head");
    const int n = headCount(source);
    const int series = n > 1 ? n - 1 : 0;
    std::vector<std::string> out;
    if (withFileMark) out.push_back(source.at(kResultMarkLine));
    out.push_back(source.at(kResultNamesLine));
    std::vector<double> factors;
    std::string units = "units";
    for (int s = 1; s <= series; ++s) {
        int code = 0;
        try {
            code = TextToInt(GetCsvField(source.at(kResultUnitsLine), s + 1));
        } catch (const hm::ConversionError&) {
            code = 0;
        }
        ExportUnit unit = ExportUnitHeader(code, unitTexts);
        units += unit.text;
        factors.push_back(unit.factor);
    }
    out.push_back(units);
    for (std::size_t l = kResultFirstDataLine; l < source.size(); ++l) {
        const std::vector<std::string> fields = SplitTrimmedFields(source.at(l), ",;:");
        const std::string_view date = TrimBlanks(fields[0]);
        std::string text = date.empty() ? std::string("0") : std::string(date);
        for (int s = 1; s <= series; ++s) {
            text += ",";
            if (static_cast<std::size_t>(s) < fields.size()) text += exportFigure(fields[static_cast<std::size_t>(s)], factors[static_cast<std::size_t>(s - 1)]);
        }
        out.push_back(std::move(text));
    }
    return out;
}

std::string FloValueText(double value) {
    const double v = value;
    if (v <= 0.1) return formatPrintf("%0.4f", v);
    if (v <= 5.0) return formatPrintf("%0.3f", v);
    return formatPrintf("%0.2f", v);
}

std::optional<std::vector<std::string>> FloExportLines(const hm::TextLines& source, int column,
                                                       const std::string& heading,
                                                       const std::array<UnitTexts, kUnitQuantityCount>& unitTexts) {
    if (source.size() < kResultFirstDataLine) return std::nullopt;
    const int n = static_cast<int>(hm::leadingInt(TrimBlanks(source.at(kResultCountLine))));
    if (column < 2 || column > n) return std::nullopt;
    int code = 0;
    {
        std::vector<std::string> units = SplitTrimmedFields(source.at(kResultUnitsLine), ",");
        if (static_cast<std::size_t>(column) <= units.size())
            code = static_cast<int>(hm::leadingInt(units[static_cast<std::size_t>(column - 1)]));
    }
    const double factor = FloFactorForCode(code, unitTexts);
    std::vector<std::string> out;
    out.push_back("*calibrate daily " + heading + " code");
    for (std::size_t l = kResultFirstDataLine; l < source.size(); ++l) {
        // Fields end at "," or a tab; blanks are dropped wherever they stand.
        std::vector<std::string> fields(1);
        for (char c : source.at(l)) {
            if (c == ',' || c == '\t')
                fields.emplace_back();
            else if (c != ' ')
                fields.back() += c;
        }
        if (fields.size() <= static_cast<std::size_t>(column - 1)) continue;  // ran short of the column
        std::string date = fields[0];
        for (char& c : date)
            if (c == '-') c = ',';
        // The field's leading number as the C library reads it (none reads 0), in double.
        const double v = hm::leadingFloat(fields[static_cast<std::size_t>(column - 1)]) * factor;
        out.push_back(date + "," + FloValueText(v) + ",2");
    }
    return out;
}

std::string ExportReplaceQuestion(const std::filesystem::path& target) {
    return target.string() + " already exists - replace it with this export? (No writes nothing)";
}

namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The same place, however written (".." and links resolved as far as the folders exist).
bool samePlace(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const std::filesystem::path x = std::filesystem::weakly_canonical(a, ec);
    if (ec) return a == b;
    const std::filesystem::path y = std::filesystem::weakly_canonical(b, ec);
    if (ec) return a == b;
    return lowered(x.string()) == lowered(y.string());
}

// What reads a result file of the project folder by its name: the run's own files, their
// numbered copies of a multiple run and the copies of result sets B and C.
std::optional<std::string> resultFileRole(const std::string& name) {
    struct Role {
        const char* base;
        const char* what;
    };
    static const Role periods[] = {{"monthly", "monthly results, which the Monthly table reads"},
                                   {"annual", "annual results, which the Annual table reads"},
                                   {"daily", "daily results, which the Daily table reads"}};
    for (const Role& r : periods) {
        const std::string base = std::string("a") + r.base;
        if (name.starts_with(base) && name.ends_with(".csv")) {
            const std::string number = name.substr(base.size(), name.size() - base.size() - 4);
            if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return "this run's " + std::string(r.what);
        }
    }
    static const Role fixed[] = {
        {"ahourly.csv", "this run's hourly results, which the Hourly table reads"},
        {"asummary.csv", "this run's summary, which the Summary window reads"},
        {"asummary_new.csv", "this run's water summary, which the Water Supply Summary reads"},
        {"elecsummary.csv", "this run's energy summary, which the power results read"},
        {"powersummary.csv", "this run's power summary, which the power results read"},
        {"acalibrate.csv", "this run's calibration comparison"},
        {"asetup.csv", "this run's set-up trace"},
        {"sumry.csv", "the multiple run's totals"},
        {"projectmeta.txt", "the project's settings, which every run reads"},
        {"features.txt", "the project's node list, which every run reads"},
        {"catch.txt", "the project's runoff parameter sets, which every run reads"},
        {"source.txt", "the project's supply links, which every run reads"},
        {"usedistribution.txt", "the project's use distributions, which every run reads"},
    };
    for (const Role& r : fixed)
        if (name == r.base) return std::string(r.what);
    static const Role sets[] = {{"b", "result set B's copy of a run's results"},
                                {"c", "result set C's copy of a run's results"}};
    for (const Role& set : sets)
        for (const char* rest : {"daily.csv", "monthly.csv", "annual.csv", "summary.csv"})
            if (name.size() > 1 && name.substr(0, 1) == set.base && name.substr(1) == rest) return std::string(set.what);
    return std::nullopt;
}

}  // namespace

RunFilePlaces RunFilePlacesOf(const std::filesystem::path& projectFolder, const std::filesystem::path& programFolder,
                              const hm::TextLines& features) {
    RunFilePlaces places{projectFolder, {}};
    for (std::size_t i = 1; i < features.size(); ++i) {
        const std::string file(TrimBlanks(features.at(i)));
        if (file.empty()) continue;
        places.named.emplace_back(projectFolder / file, file + ", a node file every run reads");
        hm::TextLines node;
        if (!node.load(projectFolder / file)) continue;
        const auto at = [&node](std::size_t line) {
            return line < node.size() ? std::string(TrimBlanks(node.at(line))) : std::string();
        };
        for (const std::size_t line : {nodefile::head::rainFile.index, nodefile::head::evapFile.index}) {
            const std::string named = at(line);
            if (named.empty() || lowered(named) == "none") continue;
            const std::string what = "a series file " + file + " names, which the runs read";
            places.named.emplace_back(projectFolder / toSlashes(named), what);
            places.named.emplace_back(projectFolder / "raindata" / toSlashes(named), what);
        }
        const std::string observed = at(nodefile::head::calibrationFile.index);
        if (observed.empty() || lowered(observed) == "none") continue;
        for (const std::filesystem::path& place : ObservedFilePlaces(projectFolder.string(), programFolder, observed))
            places.named.emplace_back(place, "the observed file " + file + " names, which a calibration run reads");
    }
    return places;
}

std::optional<std::string> RunFileRole(const RunFilePlaces& places, const std::filesystem::path& target) {
    for (const auto& [place, what] : places.named)
        if (samePlace(place, target)) return what;
    if (!samePlace(target.parent_path(), places.projectFolder)) return std::nullopt;
    return resultFileRole(lowered(target.filename().string()));
}

bool WriteExport(const std::filesystem::path& target, const std::vector<std::string>& lines,
                 const RunFilePlaces* runFiles) {
    // A file of the project's runs is never written over: the next run, or a table, reads it.
    if (runFiles)
        if (const std::optional<std::string> role = RunFileRole(*runFiles, target)) {
            showMessage(target.filename().string() + " is " + *role + " - choose another name. Nothing was written");
            return false;
        }
    std::error_code ec;
    // An existing file is replaced only when the user says so, and whole: the save writes
    // beside it and renames, so the old file stands until the export is complete.
    if (std::filesystem::exists(target, ec) &&
        showMessage(ExportReplaceQuestion(target), MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    if (!hm::TextLines(lines).save(target)) {
        showMessage("Cant save - " + target.string());
        return false;
    }
    return true;
}

}  // namespace hm::fe

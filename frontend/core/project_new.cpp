#include "frontend/core/project_new.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "frontend/core/node_table.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

namespace {

void saveOrThrow(const hm::TextLines& lines, const std::filesystem::path& path) {
    if (!lines.save(path)) throw hm::FileError("Cant save - " + path.string());
}

// A new file of the new folder holding exactly `text`: no line end is added.
void writeExactly(const std::string& text, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw hm::FileError("Cant save - " + path.string());
}

}  // namespace

void CreateProjectFiles(const std::string& projectFolder, const std::string& dataFolder) {
    const std::filesystem::path templates = joinPath(dataFolder, "new");
    std::array<hm::TextLines, 3> copies;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        std::filesystem::path from = locateIn(templates.string(), kProjectTemplates[i])
                                         .value_or(templates / kProjectTemplates[i]);
        if (!copies[i].load(from))
            throw hm::FileError("Cant open - " + from.string() + ": " + hm::OpenFailureReason(from));
    }

    // The station files that new nodes receive (projectmeta.txt lines 3 and 4), when the
    // template folder holds them: a plain file name of that folder, copied byte for byte
    // under the name the settings give.
    std::vector<std::pair<std::filesystem::path, std::string>> stations;
    for (std::size_t line : {std::size_t{3}, std::size_t{4}}) {
        if (copies[0].size() <= line) continue;
        const std::string& name = copies[0].at(line);
        if (!plainFileName(name)) continue;
        if (!stations.empty() && stations.front().second == name) continue;
        std::optional<std::filesystem::path> found = locateIn(templates.string(), name);
        std::error_code fileEc;
        if (found && std::filesystem::is_regular_file(*found, fileEc)) stations.emplace_back(*found, name);
    }

    const std::filesystem::path folder = toSlashes(projectFolder);
    std::error_code ec;
    // create_directory reports false for a folder that is already there: a project that
    // appeared meanwhile is never filled with new files over its own.
    if (!std::filesystem::create_directory(folder, ec)) {
        if (ec) throw hm::FileError("Cant create folder - " + folder.string() + " (" + ec.message() + ")");
        throw hm::FileError("This project name already taken!  Try another");
    }

    // The node count alone, one character: both programs read a last line without its end.
    writeExactly("0", folder / "features.txt");
    saveOrThrow(copies[0], folder / "projectmeta.txt");
    saveOrThrow(copies[1], folder / "catch.txt");
    for (const char* result : {"aannual.csv", "adaily.csv", "amonthly.csv", "ahourly.csv",
                               "elecsummary.csv", "asummary.csv", "asummary_new.csv"})
        saveOrThrow(hm::TextLines({"HollowmereOutput"}), folder / result);
    saveOrThrow(hm::TextLines({"DrainagePath"}), folder / "asetup.csv");
    const hm::TextLines background({"nobackground.bmp", "793", "1121", "341641", "1764531", "1", "0", "0", "1"});
    saveOrThrow(background, folder / "imagedata.txt");
    saveOrThrow(background, folder / "imagedata2.txt");
    saveOrThrow(copies[2], folder / "usedistribution.txt");
    for (const auto& [from, name] : stations) {
        std::error_code copyEc;
        std::filesystem::copy_file(from, folder / name, copyEc);
        if (copyEc) throw hm::FileError("Cant save - " + (folder / name).string());
    }
}

}  // namespace hm::fe

#pragma once
// The engine's set-up run in-process on a project folder (the nodes, the drainage sequence,
// the energy users and the supply links, as a run starts), for tests that judge what a node
// file holds the way the run will: the engine's tests put values into the example's node
// files, the front end's tests let the pages write them.

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/build_paths.h"
#include "engine/kinds/run_context.h"
#include "engine/run/drainage.h"
#include "engine/run/energy.h"
#include "engine/run/node_setup.h"
#include "engine/run/supply_links.h"
#include "platform/core/feature_list.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace hmtest {

// What the engine's set-up said on a project: the refusal that ended it, if one did, and its
// messages.
struct SetUpSaid {
    std::optional<std::string> refusal;
    std::vector<std::string> messages;
};

inline SetUpSaid engineSetUp(const std::filesystem::path& folder) {
    hm::RecordingMessageSink recorder;
    SetUpSaid said;
    {
        hm::ScopedMessageSink scoped(recorder);
        hm::engine::RunContext ctx;
        ctx.ProjectFolder = folder.string();
        ctx.Settings.StepsPerDay = 1;
        ctx.Settings.SubSteps = 1;
        try {
            hm::engine::SetUpNodes(ctx);
            hm::engine::BuildDrainageSequence(ctx);
            hm::engine::BuildEnergyUserList(ctx);
            hm::engine::SetUpSupplyLinks(ctx);
        } catch (const std::exception& e) {
            said.refusal = e.what();
        }
    }
    said.messages = recorder.texts;
    return said;
}

// Every message of the engine's set-up on the project in `folder`, with the refusal that
// ended it (if one did) first.
inline std::vector<std::string> engineSetUpSays(const std::filesystem::path& folder) {
    SetUpSaid said = engineSetUp(folder);
    std::vector<std::string> all;
    if (said.refusal) all.push_back(*said.refusal);
    all.insert(all.end(), said.messages.begin(), said.messages.end());
    return all;
}

// The set-up's refusal and messages on the project in `folder` that name a line of `file`
// ("ct_rural.txt line 18"), other than those that refuse nothing.
inline std::vector<std::string> setUpNamesOf(const std::filesystem::path& folder, const std::string& file) {
    std::vector<std::string> named;
    for (const std::string& m : engineSetUpSays(folder))
        if (m.find(file + " line") != std::string::npos) named.push_back(m);
    return named;
}

inline const std::filesystem::path& shippedExampleFolder() {
    static const std::filesystem::path folder = std::filesystem::path(HM_EXAMPLES) / "data" / "example";
    return folder;
}

inline const std::filesystem::path& nodeTemplatesFolder() {
    static const std::filesystem::path folder = std::filesystem::path(HM_EXAMPLES) / "data" / "files";
    return folder;
}

// The example's node file of a kind, or the kind's template (added to the example's
// features.txt as one more node), by the keywords of its layout.
struct KindFile {
    std::string name;    // the file's name in the project folder
    bool added = false;  // a template, added to features.txt
};

inline std::string keywordOf(const std::filesystem::path& file) {
    hm::TextLines lines;
    if (!lines.load(file) || lines.size() <= hm::nodefile::head::keyword) return {};
    return std::string(hm::TrimBlanks(lines.lines()[hm::nodefile::head::keyword]));
}

inline std::optional<KindFile> kindFileOf(const hm::nodefile::KindLayout& layout) {
    auto ofLayout = [&layout](const std::filesystem::path& file) {
        const std::string word = keywordOf(file);
        return std::find(layout.keywords.begin(), layout.keywords.end(), word) != layout.keywords.end();
    };
    hm::TextLines features;
    if (features.load(shippedExampleFolder() / "features.txt"))
        for (std::size_t i = 1; i < features.size(); ++i)
            if (!features.lines()[i].empty() && ofLayout(shippedExampleFolder() / features.lines()[i]))
                return KindFile{features.lines()[i], false};
    std::vector<std::filesystem::path> templates;
    for (const auto& entry : std::filesystem::directory_iterator(nodeTemplatesFolder())) templates.push_back(entry.path());
    std::sort(templates.begin(), templates.end());
    for (const std::filesystem::path& t : templates)
        if (ofLayout(t)) return KindFile{t.filename().string(), true};
    return std::nullopt;
}

// The lines of a layout the engine reads, each with the line it is judged as (a bounded part
// of a run of lines in place of the run).
inline std::vector<std::pair<std::size_t, const hm::nodefile::NodeLine*>> engineReadLines(
    const hm::nodefile::KindLayout& layout) {
    std::vector<std::pair<std::size_t, const hm::nodefile::NodeLine*>> out;
    for (const hm::nodefile::NodeLine& line : layout.lines) {
        if (!line.readByEngine) continue;
        for (std::size_t i = line.index; i <= line.last(); ++i) {
            const hm::nodefile::NodeLine* judged = hm::nodefile::BoundedLineAt(layout, i);
            out.emplace_back(i, judged ? judged : &line);
        }
    }
    return out;
}

// A node file's lines as a node added to the project in `folder` holds them: its line 1 holds
// the features.txt line the node is added on (the line after the last node), as the layout
// window writes it. The one rule for every template a test adds to a project.
inline std::vector<std::string> asAddedNode(std::vector<std::string> lines, const std::filesystem::path& folder) {
    hm::TextLines features;
    if (lines.size() > hm::nodefile::head::nodeNumber && features.load(folder / "features.txt"))
        lines[hm::nodefile::head::nodeNumber] = std::to_string(hm::ReadFeatureList(features).Highest() + 1);
    return lines;
}

// Adds `file` to the features.txt of `folder` as one more node (a template copied in), its
// line 1 holding its features.txt line (asAddedNode).
inline void addNode(const std::filesystem::path& folder, const std::string& file) {
    hm::TextLines node;
    if (node.load(folder / file)) writeLines(folder / file, asAddedNode(node.lines(), folder));
    hm::TextLines f;
    f.load(folder / "features.txt");
    std::vector<std::string> l = f.lines();
    while (!l.empty() && l.back().empty()) l.pop_back();
    l.push_back(file);
    l[0] = std::to_string(l.size() - 1);
    writeLines(folder / "features.txt", l);
}

// The example copied once; each case rewrites one node file and puts it back after.
class ExampleCopy {
public:
    ExampleCopy() {
        for (const auto& entry : std::filesystem::directory_iterator(shippedExampleFolder()))
            std::filesystem::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    const std::filesystem::path& folder() const { return dir_.path(); }

    // Every message and the refusal of the set-up with `file` holding `lines`.
    std::vector<std::string> setUpWith(const KindFile& file, const std::vector<std::string>& lines) {
        const std::filesystem::path features = dir_.path() / "features.txt";
        const std::string featuresText = readFile(features);
        if (file.added) addNode(dir_.path(), file.name);
        writeLines(dir_.path() / file.name, lines);
        SetUpSaid outcome = engineSetUp(dir_.path());
        refused_ = outcome.refusal.has_value();
        std::vector<std::string> said;
        if (outcome.refusal) said.push_back(*outcome.refusal);
        said.insert(said.end(), outcome.messages.begin(), outcome.messages.end());
        writeFile(features, featuresText);
        if (file.added)
            std::filesystem::remove(dir_.path() / file.name);
        else
            std::filesystem::copy_file(shippedExampleFolder() / file.name, dir_.path() / file.name,
                                       std::filesystem::copy_options::overwrite_existing);
        return said;
    }

    // Whether the last set-up ended in a refusal (its text first of what it said).
    bool refused() const { return refused_; }

private:
    TempDir dir_;
    bool refused_ = false;
};

}  // namespace hmtest

/*
 * Builds a small project on disk in a temporary folder and loads it into memory, so that a test
 * can run an edit and compare both sides. A test calls make() first; it writes the files and ends
 * in reload(), which fills the members from those files. net() then hands these members to the
 * edit functions, which change them along with the files. Afterwards lines(), line() and
 * snapshot() read the disk again, while the table, count and links are checked directly.
 */
#pragma once
// A small project folder for the layout's file edits: node files of chosen kinds and
// links, features.txt, source.txt, projectmeta.txt, and templates in a data folder.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/core/network_edit.h"
#include "frontend/core/node_table.h"
#include "frontend/core/node_types.h"
#include "platform/core/messages.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace hmtest {

// A node file of 43 lines: format year 2023, kind on line 7, links 9999; `set` overrides.
inline std::vector<std::string> layoutNodeFile(int kind, const std::map<int, std::string>& set = {}) {
    std::vector<std::string> l(43, "0");
    l[1] = "2023";
    l[2] = "5000";
    l[3] = "5000";
    l[7] = std::to_string(kind);
    // The type's keyword on line 5, as its template holds it: a word no kind has is named.
    if (const hm::fe::NodeType* t = hm::fe::nodeType(kind)) l[5] = std::string(t->keyword);
    for (int i : {10, 11, 12, 13, 14}) l[static_cast<std::size_t>(i)] = "none";
    l[17] = "0,0:";
    for (int i : {15, 18, 19, 20, 21}) l[static_cast<std::size_t>(i)] = "9999";
    if (kind == 500) l[30] = "on01,hw0,tw0:";
    // Applied last, so an override also wins over the kind, the keyword and the hydro line.
    for (const auto& [line, text] : set) l[static_cast<std::size_t>(line)] = text;
    return l;
}

struct FixtureNode {
    std::string file;
    int kind;
    std::map<int, std::string> lines;
};

class LayoutProjectFixture : public ::testing::Test {
protected:
    std::filesystem::path project() const { return dir_.path() / "data" / "proj"; }
    std::filesystem::path data() const { return dir_.path() / "data"; }

    // Writes the project, one template per kind in data/files, and builds the table.
    void make(const std::vector<FixtureNode>& nodes, const std::vector<std::string>& source = {"0"},
              const std::vector<std::string>& presets = {"1,101:", "1,101:", "1,101:", "1,101:", "1,101:"}) {
        std::filesystem::create_directories(project());
        std::vector<std::string> features{std::to_string(nodes.size())};
        for (const FixtureNode& n : nodes) {
            writeLines(project() / n.file, layoutNodeFile(n.kind, n.lines));
            features.push_back(n.file);
        }
        writeLines(project() / "features.txt", features);
        writeLines(project() / "source.txt", source);
        std::vector<std::string> meta(16, "x");
        meta[15] = "1";
        for (const std::string& p : presets) meta.push_back(p);
        writeLines(project() / "projectmeta.txt", meta);
        const std::pair<const char*, int> templates[] = {
            {"twn2_base.txt", 1}, {"fop_base.txt", 5},   {"ind_base.txt", 6},   {"cat_base.txt", 7},
            {"txt_base.txt", 8},  {"urb_base.txt", 13},  {"con_base.txt", 30},  {"env_base.txt", 31},
            {"tan_base.txt", 102}, {"asr_base.txt", 103}, {"dam_base.txt", 105}, {"ext_base.txt", 106},
            {"wet_base.txt", 107}, {"str_base.txt", 154}, {"div_base.txt", 155}, {"stw_base.txt", 203},
            {"ops_base.txt", 401}, {"elc_base.txt", 500}};
        for (const auto& [t, kind] : templates)
            writeLines(data() / "files" / t, layoutNodeFile(kind, {{0, "0"}, {1, "2020"}, {2, "0"}, {3, "0"}}));
        reload();
    }

    void reload() {
        folder_ = project().string();
        features_.load(project() / "features.txt");
        meta_.load(project() / "projectmeta.txt");
        hm::TextLines source;
        source.load(project() / "source.txt");
        links_ = hm::fe::readSourceLinks(source);
        // The project folder stands in for all three folders the table build is given.
        auto built = hm::fe::BuildNodeTable(table_, count_, features_, {folder_, folder_, folder_});
        ASSERT_EQ(built.result, hm::fe::NodeTableResult::Built) << built.detail;
    }

    hm::fe::NetworkRefs net() { return {folder_, features_, table_, count_, links_, meta_}; }

    std::vector<std::string> lines(const std::string& name) const {
        hm::TextLines l;
        EXPECT_TRUE(l.load(project() / name)) << name;
        return l.lines();
    }
    std::string line(const std::string& name, std::size_t i) const {
        auto l = lines(name);
        // A line past the end gives a text of its own, so a short file fails a comparison instead
        // of reading out of range.
        return i < l.size() ? l[i] : std::string("<missing>");
    }

    // Every file of the project folder with its bytes.
    std::map<std::string, std::string> snapshot() const {
        // Keyed by name, so the order of the directory listing does not matter, and a file added
        // or removed makes two snapshots differ as changed bytes do.
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(project()))
            out[e.path().filename().string()] = readFile(e.path());
        return out;
    }

    TempDir dir_;
    std::string folder_;
    hm::TextLines features_, meta_;
    hm::fe::NodeTableEntries table_;
    std::int32_t count_ = 0;
    std::vector<hm::fe::SourceLink> links_;
    hm::RecordingMessageSink messages_;
    // Declared after messages_, which it refers to, so it is built later and destroyed first.
    hm::ScopedMessageSink scoped_{messages_};
};

}  // namespace hmtest

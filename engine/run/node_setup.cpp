#include "engine/run/node_setup.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/input/value_bounds.h"
#include "engine/kinds/node_kinds.h"
#include "engine/models/feva.h"
#include "engine/models/node_file_bounds.h"
#include "engine/models/readers.h"
#include "engine/models/use_distribution.h"
#include "engine/run/input_files.h"
#include "engine/run/run.h"
#include "platform/core/line_names.h"
#include "platform/core/feature_list.h"
#include "platform/core/field_judge.h"
#include "platform/core/file_limits.h"
#include "platform/core/kind_words.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"

namespace hm::engine {
namespace {

// features.txt's line 0 holds the count of the node files named on the lines after it.

std::string cannotOpen(const std::filesystem::path& p) {
    return "Cannot open file \"" + p.string() + "\". " + OpenFailureReason(p);
}

[[noreturn]] void refuse(const std::string& text) { throw RunFailure(text, text); }

// While it lives, a message that only informs is shown once: the readers of a file that
// several nodes read (usedistribution.txt, read by a town and by an aquifer) each meet its
// faults, and the user is told of each fault once.
class SaidOnce : public MessageSink {
public:
    SaidOnce() : next_(messageSink()), scope_(*this) {}
    MessageAnswer show(std::string_view text, MessageButtons buttons) override {
        if (buttons == MessageButtons::Ok) {
            if (std::find(said_.begin(), said_.end(), text) != said_.end()) return MessageAnswer::Ok;
            said_.emplace_back(text);
        }
        return next_.show(text, buttons);
    }

private:
    MessageSink& next_;
    ScopedMessageSink scope_;
    std::vector<std::string> said_;
};

// A file far larger than any of its kind, or holding a line far longer than any valid one,
// is refused by name before it is read whole or parsed.
void refuseOversized(const std::filesystem::path& path, const std::string& name) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return;  // the loading that follows reports it
    if (auto text = FileTooLarge(name, size, kLargestNodeFileBytes)) refuse(*text);
}

// The project tables the node readers and the supply links share (catch.txt's parameter
// sets, usedistribution.txt's patterns, source.txt's links), checked once before anything
// reads them: size, line length and the bound of any value. A project without them leaves
// that to the readers that need them; one that is there but cannot be read as a file (a
// folder, a link to nothing or to itself, a pipe, a file that may not be read) stops the
// run by name rather than running as if it were not there.
void checkSharedTable(RunContext& ctx, const char* name) {
    if (ctx.ProjectFolder.empty()) return;
    std::optional<std::filesystem::path> path = locateIn(ctx.ProjectFolder, name);
    std::error_code ec;
    const std::filesystem::path exact = joinPath(ctx.ProjectFolder, name);
    if (!path && std::filesystem::symlink_status(exact, ec).type() != std::filesystem::file_type::not_found)
        path = exact;
    if (!path) return;
    const std::string unreadable = std::string(name) + " is in the project folder but cannot be read as a file";
    if (!std::filesystem::is_regular_file(*path, ec)) refuse(unreadable);
    refuseOversized(*path, name);
    TextLines lines;
    if (!lines.load(*path)) refuse(unreadable);
    if (auto text = LineTooLong(name, lines)) refuse(*text);
    if (auto text = FileValueBeyondBound(name, lines)) refuse(*text);
    if (std::string_view(name) == "usedistribution.txt") HoldSharesBelowZero(lines, name);
    // The node readers share what was read here instead of reading it again.
    KeepSharedProjectFile(ctx, name, lines);
}

// The text of a failure reading node file `name`: a conversion error that carries its line
// names the file that holds the fault and its line, and the node file that reads it where
// that is another file (a catch.txt set, a usedistribution.txt pattern); any other failure
// names the node file.
std::string nodeFileFailureText(const std::string& name, const std::exception& e) {
    const std::string what = e.what();
    if (const auto* located = dynamic_cast<const LineConversionError*>(&e)) {
        if (located->file().empty()) return name + " " + what;
        if (located->file() == name) return what;
        return what + " (read for node file " + name + ")";
    }
    return "Error reading node file " + name + ": " + what;
}

// The files whose number fields a node's reader takes: its node file and the shared tables.
std::vector<NumberFile> numberFilesOf(const RunContext& ctx, const std::string& name, const TextLines& node) {
    std::vector<NumberFile> files{{name, &node, false}};
    if (const auto& catchSets = ctx.SharedFiles.CatchSets.Lines) files.push_back({"catch.txt", &*catchSets, true});
    if (const auto& use = ctx.SharedFiles.UseDistribution.Lines)
        files.push_back({"usedistribution.txt", &*use, false});
    return files;
}

// The failure of a kind word no program knows (line 5 of node file `name`): a file that
// made no node would drop it and renumber every later node without a word.
LineConversionError unknownKindWord(const std::string& name, const std::string& word) {
    return LineConversionError(name, hm::nodefile::head::keyword, UnknownKindWordMessage(word));
}

// The kind row of node file `name`'s kind word, or nullptr for a kind only the front end's
// pages open (the file keeps its number and makes no node); any other word ends the set-up.
const NodeKindRow* rowOfKindWord(const std::string& name, const std::string& word) {
    if (const NodeKindRow* row = NodeKindRowForKeyword(word)) return row;
    const KindWord* known = FindKindWord(word);
    if (known && known->use == KindWordUse::PagesOnly) return nullptr;
    const std::string text = nodeFileFailureText(name, unknownKindWord(name, word));
    throw RunFailure(text, text);
}

}  // namespace

std::optional<NodeKind> NodeKindForKeyword(const std::string& keyword) {
    if (const NodeKindRow* row = NodeKindRowForKeyword(keyword)) return row->Kind;
    return std::nullopt;
}

namespace {

// features.txt of the project folder, read whole; a file that cannot be read ends the
// program, one too large or with a line far too long ends the run.
TextLines loadFeatures(const RunContext& ctx) {
    std::optional<std::filesystem::path> featuresPath;
    if (!ctx.ProjectFolder.empty()) featuresPath = locateIn(ctx.ProjectFolder, "features.txt");
    if (featuresPath) refuseOversized(*featuresPath, "features.txt");
    TextLines features;
    if (!featuresPath || !features.load(*featuresPath)) {
        const std::string text =
            "Cant open features.txt in project folder: " +
            OpenFailureReason(featuresPath, joinPath(ctx.ProjectFolder.empty() ? "." : ctx.ProjectFolder, "features.txt"));
        showMessage(text);
        throw AbnormalTermination(text);
    }
    if (auto text = LineTooLong("features.txt", features)) refuse(*text);
    return features;
}

}  // namespace

namespace {

// A node's number is its line in features.txt for every link; line 1 of its file is read only
// to name a file that says another number (a file copied by hand), once, and the run goes on.
// The line is read as a number line is ("4," is 4); an empty line is named as empty.
void sayNumberOfAnotherLine(const std::string& name, const TextLines& node, std::int32_t n) {
    const std::string_view written = TrimBlanks(node.at(hm::nodefile::head::nodeNumber));
    if (hm::nodefile::NumberOfFieldText(WithoutClosingSeparator(written)) == static_cast<double>(n)) return;
    const std::string says = written.empty() ? "the line is empty" : "the file says " + std::string(written);
    showMessage(FileLine(name, hm::nodefile::head::nodeNumber) + ": the node's number is " + std::to_string(n) +
                ", its line in features.txt; " + says);
}

// Reads node n's file and makes its node through its kind's row; a kind only the front end's
// pages open keeps the number and makes no node.
void SetUpNode(RunContext& ctx, std::int32_t n, const std::string& name) {
    auto path = locateIn(ctx.ProjectFolder, name);
    if (path) {
        CheckInputFile(ctx, *path, name);
        refuseOversized(*path, name);
    }
    TextLines node;
    if (!path || !node.load(*path)) {
        ctx.StatusText = "Missing Specific Feature File \n Cant open " + name + ": " +
                         OpenFailureReason(path, joinPath(ctx.ProjectFolder, name));
        showMessage(ctx.StatusText);
        throw RunFailure(cannotOpen(joinPath(ctx.ProjectFolder, name)), ctx.StatusText);
    }
    // A failure reading the node file (a missing line, a strict conversion) names the file,
    // and the line where it is known.
    auto nodeFileFailure = [&name](const std::exception& e) {
        const std::string text = nodeFileFailureText(name, e);
        return RunFailure(text, text);
    };
    std::string keyword;
    try {
        keyword = node.at(hm::nodefile::head::keyword);
    } catch (const FileError& e) {
        throw nodeFileFailure(e);
    }
    const auto at = static_cast<std::size_t>(n);
    ctx.Features.FileName[at] = name;
    ctx.Features.Word[at] = keyword;
    const NodeKindRow* row = rowOfKindWord(name, keyword);
    if (!row) {
        ctx.Features.Kind[at] = kNoNodeKind;
        ctx.Features.KindIndex[at] = -1;
        return;
    }
    if (auto text = LineTooLong(name, node)) refuse(*text);
    sayNumberOfAnotherLine(name, node, n);
    if (auto text = NodeFileValueBeyondBound(name, node)) refuse(*text);
    NameNodeFileReadings(name, node);
    HoldNodeFileValuesToLowest(name, node);
    std::int32_t index = 0;
    try {
        if (!row->Create) throw std::runtime_error("Node kind " + keyword + " is not available yet (" + name + ")");
        // The station files the node names are traced back to it in messages.
        ctx.Stations.CurrentNamer = StationNamer{n, name, false, std::string(TrimBlanks(keyword))};
        const NumberFiles numberFiles(numberFilesOf(ctx, name, node));
        index = row->Create(ctx, keyword, name, node, n);
        ctx.Stations.CurrentNamer = StationNamer{};
    } catch (const FevaFileMissing& e) {
        const std::string text = FevaFileMissingText(e.path(), e.reason(), n, name);
        throw RunFailure(text, text);
    } catch (const FileError& e) {
        // A file short of the lines its kind's reader reads is named with the lines to add.
        const hm::nodefile::KindLayout* layout = hm::nodefile::LayoutForKeyword(keyword);
        const std::size_t needed = layout ? hm::nodefile::LinesTheEngineReads(*layout) : 0;
        if (node.size() < needed) {
            const std::string text =
                TooFewLinesText(name, node.size(), needed, KindWordTemplate(TrimBlanks(keyword)));
            throw RunFailure(text, text);
        }
        throw nodeFileFailure(e);
    } catch (const ConversionError& e) {
        throw nodeFileFailure(e);
    }
    ctx.Features.Kind[at] = row->Kind;
    ctx.Features.KindIndex[at] = index;
}

}  // namespace

void SetUpNodes(RunContext& ctx) {
    const SaidOnce once;
    const FeatureList list = ReadFeatureList(loadFeatures(ctx));
    if (list.Refusal) refuse(*list.Refusal);

    for (const char* table : {"catch.txt", "usedistribution.txt", "source.txt"}) checkSharedTable(ctx, table);
    if (list.CountMessage) showMessage(*list.CountMessage);
    if (list.Highest() >= kMaxNodeNumbers)
        throw RunFailure("Too many nodes in features.txt - maximum of 799",
                         "Too many nodes in features.txt - maximum of 799");

    // Node n is features.txt line n, whatever its kind: a kind only the front end's pages
    // open keeps its number and makes no node.
    for (std::int32_t n = 1; n <= list.Highest(); ++n) SetUpNode(ctx, n, list.Files[static_cast<std::size_t>(n)]);
    ctx.FeatureCount = list.Highest();
    BuildPhaseNodeLists(ctx);
}

}  // namespace hm::engine

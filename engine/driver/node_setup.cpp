#include "engine/driver/node_setup.h"

#include <stdexcept>

#include "engine/driver/node_kinds.h"
#include "engine/driver/run.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"

namespace hm::engine {
namespace {

std::string cannotOpen(const std::filesystem::path& p) {
    return "Cannot open file \"" + p.string() + "\". No such file or directory";
}

}  // namespace

std::optional<NodeKind> NodeKindForKeyword(const std::string& keyword) {
    if (const NodeKindRow* row = NodeKindRowForKeyword(keyword)) return row->Kind;
    return std::nullopt;
}

void SetUpNodes(RunContext& ctx) {
    std::optional<std::filesystem::path> featuresPath;
    if (!ctx.ProjectFolder.empty()) featuresPath = locateIn(ctx.ProjectFolder, "features.txt");
    TextLines features;
    // An empty ProjectFolder counts as a missing features.txt. This ends in exit code 3, while a
    // missing node file below is a RunFailure and gives 1.
    if (!featuresPath || !features.load(*featuresPath)) {
        const char* text = "Cant open features.txt in project folder";
        showMessage(text);
        throw AbnormalTermination(text);
    }
    std::int32_t count = 0;
    try {
        count = strToInt(features.at(0));
    } catch (const std::exception& e) {
        throw RunFailure(e.what(), std::string("Error in features.txt line 0: ") + e.what());
    }

    // i walks the list and n counts the nodes built, so they drift apart at a skipped file: if the
    // second of three has an unknown keyword, the third becomes node 2.
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::string& name = features.at(static_cast<std::size_t>(i));
        auto path = locateIn(ctx.ProjectFolder, name);
        TextLines node;
        if (!path || !node.load(*path)) {
            ctx.StatusText = "Missing Specific Feature File \n Cant open " + name;
            showMessage(ctx.StatusText);
            throw RunFailure(cannotOpen(joinPath(ctx.ProjectFolder, name)), ctx.StatusText);
        }
        // A failure reading the node file (a missing line, a strict conversion) names the file.
        auto nodeFileFailure = [&name](const std::exception& e) {
            return RunFailure(e.what(), "Error reading node file " + name + ": " + e.what());
        };
        std::string keyword;
        try {
            keyword = node.at(5);
        } catch (const FileError& e) {
            throw nodeFileFailure(e);
        }
        const NodeKindRow* row = NodeKindRowForKeyword(keyword);
        if (!row) continue;  // not a node kind: the file takes no node number
        // Slot 0 stays unused, so 799 is the last number that fits: n = 798 passes, n = 799 gives
        // 800 and throws.
        if (n + 1 >= kMaxNodeNumbers)
            throw RunFailure("Too many nodes in features.txt - maximum of 799",
                             "Too many nodes in features.txt - maximum of 799");
        std::int32_t index = 0;
        try {
            if (!row->Create)
                throw std::runtime_error("Node kind " + keyword + " is not available yet (" + name + ")");
            index = row->Create(ctx, keyword, name, n + 1);
        } catch (const FileError& e) {
            throw nodeFileFailure(e);
        } catch (const ConversionError& e) {
            throw nodeFileFailure(e);
        }
        ctx.Features.Kind[static_cast<std::size_t>(n + 1)] = row->Kind;
        ctx.Features.KindIndex[static_cast<std::size_t>(n + 1)] = index;
        ++n;
    }
    ctx.FeatureCount = n;
}

}  // namespace hm::engine

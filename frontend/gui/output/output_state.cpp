/*
 * Holds what the output window's parts have in common: it builds result file paths in the project
 * folder, hands help and node editor requests on to the window links, and turns the loaded table
 * into grid texts. Head and cell texts both come from the one ResultTableModel made in the
 * constructor, which is a child of this object and goes with it.
 */
#include "frontend/gui/output/output_state.h"

#include <filesystem>

#include "frontend/core/project.h"
#include "frontend/gui/help/help_topics.h"
#include "frontend/gui/output/output_text.h"
#include "frontend/gui/window_links.h"
#include "platform/core/paths.h"

namespace hm::fe {

OutputState::OutputState(Project& project, WindowLinks& links, QObject* parent)
    : QObject(parent), project_(project), links_(links), resultTable_(new ResultTableModel(this)) {}

std::string OutputState::resultPath(const char* fileName) const {
    return (std::filesystem::path(hm::toSlashes(project_.folder())) / fileName).string();
}

bool OutputState::leaveNodeEditor() { return links_.closeNodeEditor(); }

void OutputState::showHelp(int topic) {
    std::filesystem::path file = hm::joinPath(project_.folders().program, "helpfiles/runithelp.rtf");
    links_.showHelpTopic({file, "runithelp.rtf", outputHelpMarker(topic), true});
}

// Column 0 heads the dates and has fixed texts in rows 1 to 3 only. The data columns count from 1,
// so a column equal to columnCount is still valid: with 5 data columns, 0 to 5 pass. The vectors
// indexed by c therefore need columnCount + 1 entries.
QString OutputState::headText(int column, int row) const {
    if (!tableLoaded) return {};
    const ResultTable& table = resultTable_->table();
    if (column < 0 || column > table.columnCount) return {};
    const std::size_t c = static_cast<std::size_t>(column);
    if (column == 0) {
        switch (row) {
            case 1: return "date";
            case 2: return "units";
            case 3: return "mean value";
            default: return {};
        }
    }
    switch (row) {
        case 0: return QString::number(column);
        case 1: return QString::fromStdString(table.names[c]);
        case 2: return QString::fromStdString(table.unitNames[c]);
        case 3: return QString::fromStdString(table.meanText(column));
        case 4: return QString::fromStdString(table.factorTexts[c]);
        default: return {};
    }
}

std::string OutputState::cellText(int column, int row) const {
    // The model takes the row first, the reverse of this method's arguments; a place outside the
    // table gives an invalid index and so an empty text.
    const QModelIndex index = resultTable_->index(row, column);
    return index.isValid() ? resultTable_->data(index, Qt::DisplayRole).toString().toStdString() : std::string();
}

}  // namespace hm::fe

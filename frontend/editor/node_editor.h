#pragma once
// The node editor's frame: the window in which one node's data are edited page by page,
// with the members its pages share. The pages are added by the editor's own parts.

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/text_lines.h"

namespace hm::fe {

class FrontEnd;
class Project;

class NodeEditor : public QMainWindow {
    Q_OBJECT
public:
    // Takes its first unit factors from the project's display units.
    explicit NodeEditor(FrontEnd& front);

    // Display factor of each quantity, by slot: 0 "Tank, Wetland", 1 "Urban Area",
    // 2 "Rural Area", 3 "Length / Elev", 4 "Rain- Runoff", 5 "Salinity", 6 "Currency",
    // 7 "Dams", 8 "Instn Flow", 9 "Urban use", 10 "House Tanks", 11 "Drainage Flow",
    // 12 "Supply Flow", 13 "Aquifer", 14 "Store Area", 15 "Power Unit", 16 "Cost per volume".
    std::array<float, 17> unitFactors{};
    std::string nodeFilePath;    // the open node file
    hm::TextLines nodeFileLines; // the open node file's lines
    int nodeNumber = 0;          // the number of the open node

    // Home size of the window between pages.
    static constexpr int kHomeWidth = 290;
    static constexpr int kWidthMargin = 16;
    static constexpr int kHomeHeight = 200;
    static constexpr int kHeightMargin = 81;

    // Opens node n (1 to the node count) of the project: its file is loaded first (a file
    // that cannot be read is reported and nothing changes), then the number, path, lines
    // and caption are taken and the window is shown. The layout calls it on a press on a
    // node in "Model Components".
    void openNode(std::int32_t n);

    // "Delete Node" and "Change Node No": the layout's confirmation box for the open node,
    // placed beside the editor. While the layout is locked "Delete Node" hides the editor
    // and says so, and "Change Node No" does nothing.
    void BBdeleteClick();
    void BBnewnoClick();

    // Fills unitFactors from the project's factor texts; a factor that is not a positive
    // number (below 1e-10) becomes 1.
    void RefreshUnitFactors();

private:
    // A project's unit choice was read: every quantity with a valid index takes its unit's
    // factor.
    void unitChoicesLoaded();

    FrontEnd& front_;
    Project& project_;
};

}  // namespace hm::fe

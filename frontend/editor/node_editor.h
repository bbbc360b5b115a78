#pragma once
// The node editor's frame: the window in which one node's data are edited page by page,
// with the members its pages share. The pages are added by the editor's own parts.

#include <QMainWindow>

#include <array>
#include <string>

#include "platform/core/text_lines.h"

class TInfoform : public QMainWindow {
    Q_OBJECT
public:
    // Reads the main window's factor texts, so the main window must exist first.
    TInfoform();

    // Display factor of each quantity, by slot: 0 "Tank, Wetland", 1 "Urban Area",
    // 2 "Rural Area", 3 "Length / Elev", 4 "Rain- Runoff", 5 "Salinity", 6 "Currency",
    // 7 "Dams", 8 "Instn Flow", 9 "Urban use", 10 "House Tanks", 11 "Drainage Flow",
    // 12 "Supply Flow", 13 "Aquifer", 14 "Store Area", 15 "Power Unit", 16 "Cost per volume".
    std::array<float, 17> UnitFactors{};
    std::string NodeFilePath;   // the open node file
    hm::TextLines LBnodedata;   // the open node file's lines
    hm::TextLines ListBox2;     // the project's features.txt
    int Tag = 0;                // the number of the open node

    // Home size of the window between pages.
    static constexpr int kHomeWidth = 290;
    static constexpr int kWidthMargin = 16;
    static constexpr int kHomeHeight = 200;
    static constexpr int kHeightMargin = 81;

    // Fills UnitFactors from the main window's factor texts; a factor that is not a
    // positive number (below 1e-10) becomes 1.
    void RefreshUnitFactors();
};

#pragma once
// A town node file and the project tables it reads, for the town's tests.

#include <map>
#include <string>
#include <vector>

namespace hmtest::town {

// Lines 0 to 68 of a town of 10 dwellings of 2.5 persons: roof 1 into tank 1, pave 1 and
// tank 1 to the storm exit, drinking, washing, toilet and garden fed from tank 1, a pervious
// area on catch.txt set 1; roof 2, pave 2, tanks 2 to 4 and the industry not shown.
inline std::vector<std::string> nodeFile(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines(69, "0");
    const std::map<int, std::string> base{
        {0, "5"}, {1, "2020"}, {2, "100"}, {3, "120"}, {4, "3.5"}, {5, "total_urban"}, {6, "TOWN"}, {7, "1"},
        {8, "2"}, {9, "0"}, {10, "none"}, {11, "none"}, {12, "none"}, {15, "9999"}, {16, "1"}, {17, "4;2;"},
        {18, "9"}, {19, "9999"}, {20, "9999"}, {21, "9999"}, {22, "10"}, {23, "n"},
        {24, "0,0,0,0,0,0,0,0,0,0,0,0:"}, {25, "1,0,0,0,0,0,0,0,0,0,0,0,0:"}, {26, "30,150:"}, {27, "0"},
        {28, "2.5"},
        // Layout: index, shown, x, y, drain target, supplied from 1 to 4.
        {29, "0;1;10;10;4;99;99;99;99:"}, {30, "1;2;10;10;99;99;99;99;99:"}, {31, "2;1;10;10;99;99;99;99;99:"},
        {32, "3;0;10;10;99;99;99;99;99:"}, {33, "4;1;10;10;99;99;99;99;99:"}, {34, "5;0;10;10;99;99;99;99;99:"},
        {35, "6;0;10;10;999;99;99;99;99:"}, {36, "7;0;10;10;99;99;99;99;99:"}, {37, "8;1;10;10;99;4;99;99;99:"},
        {38, "9;1;10;10;16;4;99;99;99:"}, {39, "10;1;10;10;17;4;99;99;99:"}, {40, "11;1;10;10;99;4;99;99;99:"},
        {41, "12;0;10;10;99;99;99;99;99:"}, {42, "13;1;10;10;99;99;99;99;99:"},
        {43, "14;1;10;10;99;99;99;99;99:"}, {44, "15;1;10;10;99;99;99;99;99:"},
        {45, "16;1;10;10;99;99;99;99;99:"}, {46, "17;1;10;10;99;99;99;99;99:"},
        // Roofs and pavements: area, connected, initial loss, ongoing, antecedent, salinity, quality.
        {47, "0,200,1,2,0.9,0.5,10,1:"}, {48, "1,100,1,0,1,0,0,0:"}, {49, "2,50,0.5,5,0.8,0.5,100,2:"},
        {50, "3,0,0,0,0,0,0,0:"},
        // Tanks: size, fill-to, fill rate, retain, release, salinity, quality, start volume.
        {51, "4,5,0.2,1,1,0,500,5,2:"}, {52, "5,10,0,0,1,0,0,0,15:"}, {53, "6,1,0,0,1,0,0,0,-1:"},
        {54, "7,0,0,0,0,0,0,0,0:"},
        // Uses: any source, demand, set, salinity, quality, salinity factor, loss, quality out, internal.
        {55, "8,0,0.01,0,1000,10,1,0,0,0.5:"}, {56, "9,0,0.05,0,1000,10,1.2,0.1,0,1:"},
        {57, "10,0,0.03,0,1000,10,1,0,0,1:"}, {58, "11,0,36.525,1,1000,10,1,0,0,1:"},
        {59, "12,0,100,365,0,1000,10,1,0.8,0.5,0,1,0:"},
        // Pervious area: area, house area, catch.txt set, salinity model and factors, quality.
        {60, "13,1000,50,1,1,2,0.5,500,3:"},
        {61, "on00:"}, {62, "on00:"}, {63, "on00:"}, {64, "on00:"}, {65, "n"}, {66, "on00:"}, {67, "n"},
        {68, "tp0:"}};
    for (const auto& [line, text] : base) lines[static_cast<std::size_t>(line)] = text;
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

// catch.txt: set 1 an SFB model, set 2 a Simhyd model with no soil store.
inline std::vector<std::string> catchFile() {
    return {"1,100,1,1,1,1,1,1,1,1,1,1,1,1,1,1,first:", "5,50,5,0.5,0.2,0.1,1,1,0,0,0,0,0,0,0,0,sfb town:",
            "2,0,5,100,2,0.1,0.1,0.1,0.1,0,0,0,0,0,0,0,broken:", "2.6,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,lead:",
            "2.4,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,lead:"};
}

// usedistribution.txt: set 1 of the yearly shares, set 1 of the daily factors, set 1 of
// the hourly energy shares.
inline std::vector<std::string> distributionFile() {
    std::vector<std::string> lines(70, "0,0,0,0,0,0,0,0,0,0,0,0:");
    lines[0] = "0.2,0.2,0.1,0.05,0.05,0,0,0,0.05,0.1,0.1,0.15:";
    lines[1] = "0.5,0.5,0,0,0,0,0,0,0,0,0,0:";
    lines[10] = "2,2,2,2,2,2,1,1,1,1,1,1:";
    lines[11] = "3,3,3,3,3,3,3,3,3,3,3,3:";
    lines[20] = "0,0,0,0,0,0,0,0,0,0,0,0,0.5,0.5,0,0,0,0,0,0,0,0,0,0:";
    return lines;
}

}  // namespace hmtest::town

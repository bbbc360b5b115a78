#pragma once
// Line 60 of a town node file, the pervious area element, always written whole as
// "13;A1;A2;S;M;F1;F2;F3;Q;Ss,Sg,T:": fields 1-8 as the engine reads them (areas, runoff
// set, salinity model, its three factors, quality code), 9-10 the initial soil and ground
// stores of the runoff model and 11 the set's text. Each page owns some of the fields; the
// rebuild keeps the text of the others.

#include <map>
#include <string>
#include <string_view>

namespace hm::fe {

inline constexpr int kPerviousLineFields = 12;

// Rebuilds the line from the old one and the fields the caller owns (field number to its
// new text). Missing or empty old fields read "0", field 11 "none"; field 0 is always "13".
std::string RebuildPerviousLine(std::string_view oldLine, const std::map<int, std::string>& owned);

}  // namespace hm::fe

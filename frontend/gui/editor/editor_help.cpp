/*
 * Turns a help topic number into the help file and the marker to find in it, and a ticked runoff
 * model box into such a topic number. The markers sit in two fixed tables, one for each help file,
 * built on the first lookup and only read after that.
 */
#include "frontend/gui/editor/editor_help.h"

#include <map>

namespace hm::fe {

std::optional<EditorHelpTopic> editorHelpTopic(int topic, bool divertChecked) {
    static const std::map<int, const char*> input{
        {29, "<>Domestic Power"}, {30, "<>Power"}, {31, "<>Solar"}, {32, "<>Battery"},
        {33, "<>Wind"}, {34, "<>Pumped Hydro"}, {35, "<>Hydrogen"}, {36, "<>Diesel"},
        {37, "<>NaturalGas"}, {38, "<>PotentialEnergy"}, {39, "<>Network"},
        {47, "<>Utilise Cheap"}, {48, "<>Solar Shading"}, {49, "<>Update Supply Price"},
        {50, "<>Storage Setup"}, {52, "<>Diversion Quality"}, {53, "<>Storage Demand"},
        {55, "<>Storage Operation"}, {56, "<>Time Series"}, {57, "<>Treatment Operation"},
        {58, "<>Industry Power"}, {59, "<>Town Power"}, {60, "<>Update Reference Price"},
        {61, "<>Updating Distributions"}, {62, "<>Town Water"}, {63, "<>Treatment Process"},
        {64, "<>Spring"}, {65, "<>Channel Routing"}, {66, "<>Routing Options"},
        {68, "<>Power Station"}, {69, "<>Text Demand"}, {70, "<>Industry"},
        {71, "<>Calibration"}, {72, "<>Volume-Area"}};
    static const std::map<int, const char*> models{
        {500, "<>Runoff Models"}, {501, "<>HM1"}, {502, "<>SimHyd"}, {503, "<>AWBM"},
        {504, "<>Hydlog"}, {505, "<>SFB"}, {506, "<>SDI"}, {507, "<>Varne"}, {508, "<>HMfile"},
        {509, "<>Sacramento"}, {510, "<>HMln"}, {511, "<>Initial"}, {516, "<>Model Change"}};
    // Topic 51 has two possible markers, so it is answered before the lookup; the table has no
    // entry for it.
    if (topic == 51)
        return EditorHelpTopic{"inputhelp.rtf", divertChecked ? "<>Divert Node" : "<>Variable Diversion"};
    const auto& table = topic < 500 ? input : models;
    auto it = table.find(topic);
    // Numbers in a gap, such as 54 or 512, give nothing rather than a neighbouring topic.
    if (it == table.end()) return std::nullopt;
    return EditorHelpTopic{topic < 500 ? "inputhelp.rtf" : "rfromodelhelp.rtf", it->second};
}

int runoffModelHelpTopic(int firstTickedBox) {
    // Box 3 gives 503, the AWBM marker. Box 10 gives 510, which is also the answer for 0 or a
    // number out of range.
    if (firstTickedBox >= 1 && firstTickedBox <= 10) return 500 + firstTickedBox;
    return 510;
}

}  // namespace hm::fe

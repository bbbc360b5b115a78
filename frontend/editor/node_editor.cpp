/*
 * Sets up the node editor's window and keeps unitFactors, the display factors its pages share, in
 * step with the project. The constructor fills them from the project's factor texts, then listens
 * for unitChoicesLoaded, after which quantities with a valid unit index take that unit's factor
 * instead.
 */
#include "frontend/editor/node_editor.h"

#include "frontend/main/display_units.h"
#include "frontend/main/front_end.h"
#include "frontend/main/project.h"
#include "frontend/main/screen_fit.h"
#include "platform/core/numbers.h"

namespace hm::fe {

NodeEditor::NodeEditor(FrontEnd& front) : front_(front), project_(front.project()) {
    setObjectName("Infoform");
    setWindowTitle("DI2022 Component Information");
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet("#Infoform { background: white; }");
    auto* central = new QWidget(this);
    central->setObjectName("InfoClient");
    setCentralWidget(central);
    move(192, 32);
    setFixedSize(kHomeWidth + kWidthMargin, kHomeHeight + kHeightMargin);
    keepOnScreen(this);
    RefreshUnitFactors();
    connect(&project_, &Project::unitChoicesLoaded, this, [this] { unitChoicesLoaded(); });
}

void NodeEditor::RefreshUnitFactors() {
    const auto& quantities = unitQuantities();
    for (std::size_t q = 0; q < quantities.size(); ++q) {
        // Texts and quantities share the index q, but the result is stored under the quantity's
        // slot, which may differ from q.
        std::string text = project_.unitTexts()[q].factor;
        // One trailing separator is dropped before the text is read.
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
        // A text "1.5, " loses its blank above and its comma here, and reads as 1.5.
        if (!text.empty() && (text.back() == ',' || text.back() == ';' || text.back() == ':' ||
                              text.back() == '/'))
            text.pop_back();
        // Unreadable text counts as 0, which the last loop turns into 1.
        double v = hm::tryStrToFloat(text).value_or(0.0);
        unitFactors[static_cast<std::size_t>(quantities[q].slot)] = static_cast<float>(v);
    }
    // Runs over all 17 slots, so one that no quantity fills also ends at 1. Zero and negative
    // factors go the same way, which keeps a conversion from wiping out a value or dividing by
    // zero.
    for (float& f : unitFactors)
        if (1e-10 > static_cast<double>(f)) f = 1.0f;
}

void NodeEditor::unitChoicesLoaded() {
    const auto& quantities = unitQuantities();
    for (int q = 0; q < kUnitQuantityCount; ++q) {
        const UnitQuantity& uq = quantities[static_cast<std::size_t>(q)];
        const int index = project_.unitIndexes()[static_cast<std::size_t>(q)];
        // A quantity without a usable choice keeps the factor it already had.
        if (index < 0 || index >= static_cast<int>(uq.units.size())) continue;
        unitFactors[static_cast<std::size_t>(uq.slot)] =
            unitFactorValue(q, uq.units[static_cast<std::size_t>(index)]);
    }
}

}  // namespace hm::fe

/*
 * Works out the editor's layout numbers for a screen density, and reads the display-unit factors
 * from their texts.
 */
#include "frontend/gui/editor/editor_metrics.h"

#include "frontend/gui/editor/editor_numbers.h"

namespace hm::fe {

EditorMetrics editorMetrics(int dpi) {
    EditorMetrics m;
    // Any other density, 96 included, keeps the defaults of EditorMetrics.
    if (dpi != 120 && dpi != 144 && dpi != 168) return m;
    // Multiplying before the integer division keeps the scale; only the final fraction is dropped:
    // 120 * 81 / 96 gives 101.
    m.WidthMargin = dpi * 16 / 96;
    m.HeightMargin = dpi * 81 / 96;
    m.HomeWidth = dpi * 290 / 96;
    m.HomeHeight = dpi * 200 / 96;
    m.PanelTop = (dpi == 120 ? 22 : 23) + dpi * 23 / 96;
    m.HitRadius = 20;
    m.DpiScale = dpi == 120 ? 1.25f : (dpi == 144 ? 1.5f : 1.75f);
    return m;
}

void readUnitFactors(const std::array<std::string, kUnitFactorCount>& texts, UnitFactorArray& factors) {
    static constexpr std::array<int, kUnitFactorCount> order{
        kConkl, kConhtank, kConml, kCongl, kConrain, kConm2, kConuuse, kConha, kConmgl,
        kConflow, kConsupply, kConlen, kConda, kConinst, kConkwh, kCondol, kConpervol};
    for (int slot : order) {
        auto s = static_cast<std::size_t>(slot);
        factors[s] = TextToFloatChecked(texts[s], 0.0f);
    }
    // Zero and negative factors become 1 as well as tiny ones.
    for (float& f : factors)
        if (1e-10 > static_cast<double>(f)) f = 1.0f;
}

}  // namespace hm::fe

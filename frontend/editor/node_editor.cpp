#include "frontend/editor/node_editor.h"

#include <QLineEdit>

#include "frontend/main/display_units.h"
#include "frontend/main/globals.h"
#include "frontend/main/main_window.h"
#include "frontend/main/qt_text.h"
#include "platform/core/numbers.h"

TInfoform::TInfoform() {
    setObjectName("Infoform");
    setWindowTitle("DI2022 Component Information");
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet("TInfoform { background: white; }");
    auto* central = new QWidget(this);
    central->setObjectName("InfoClient");
    setCentralWidget(central);
    move(192, 32);
    setFixedSize(kHomeWidth + kWidthMargin, kHomeHeight + kHeightMargin);
    RefreshUnitFactors();
}

void TInfoform::RefreshUnitFactors() {
    if (!Form1) return;
    const auto& quantities = hm::fe::unitQuantities();
    for (int q = 0; q < hm::fe::kUnitQuantityCount; ++q) {
        const auto qi = static_cast<std::size_t>(q);
        std::string text = hm::fe::bytes(Form1->UnitFactorTexts[qi]->text());
        // One trailing separator is dropped before the text is read.
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
        if (!text.empty() && (text.back() == ',' || text.back() == ';' || text.back() == ':' ||
                              text.back() == '/'))
            text.pop_back();
        double v = hm::tryStrToFloat(text).value_or(0.0);
        UnitFactors[static_cast<std::size_t>(quantities[qi].slot)] = static_cast<float>(v);
    }
    for (float& f : UnitFactors)
        if (1e-10 > static_cast<double>(f)) f = 1.0f;
}

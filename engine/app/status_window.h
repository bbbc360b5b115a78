#pragma once
// The engine's small window: its status line shows how the run ended.

#include <QWidget>

#include "engine/kinds/run_context.h"

class QLineEdit;
class QPushButton;
class QLabel;

class EngineStatusWindow : public QWidget {
    Q_OBJECT
public:
    EngineStatusWindow();
    // Sizes and places the window for the run mode: a 495 x 200 window at the screen's
    // centre, or 20 x 20 at the top-left corner for calibration and multiple runs.
    void placeFor(std::int32_t runMode);
    void setStatus(const std::string& text, hm::engine::StatusColour colour);

    QLineEdit* statusLine = nullptr;
    QPushButton* closeButton = nullptr;
    QLabel* nameLabel = nullptr;
};

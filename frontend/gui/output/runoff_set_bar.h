#pragma once
// The runoff parameter set bar along the output window's foot: one parameter set of
// catch.txt shown in display units under its model's short parameter names, changed and
// written back (catch.txt kept first as catch.bak). The menu entry that shows it is
// disabled, so the bar is closed to the user; its commands work once it is shown.

#include <QFrame>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text_lines.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace hm::fe {

class Project;

inline constexpr int kRunoffSetValues = 15;

// A set line as the bar shows it: the model code, each value times its display factor
// ("%0.3f"), the factors (rain depth at the model's rain positions, length at its length
// positions, 1 elsewhere), the captions the model gives the labels (nothing: the label
// keeps its caption) and how many value edits stay enabled (at least 6). A model code
// without a row in the table shows its values unscaled with every edit enabled.
struct RunoffSetView {
    int model = 0;
    std::array<float, kRunoffSetValues> factors{};
    std::array<std::string, kRunoffSetValues> texts;
    std::array<std::optional<std::string>, kRunoffSetValues> captions;
    int enabled = kRunoffSetValues;
};
// Raises hm::ConversionError for a malformed model code or value field.
RunoffSetView ShowRunoffSet(std::string_view setLine, float rainFactor, float lengthFactor);

// The set line written back: the model code and the fifteen edited values divided by
// their factors ("%0.3f"), then whatever followed value 15 in the old line (the runoff
// file name that models 8 and 10 read), closed by ":". Nothing when a factor is not above
// 0 (`problem` says why).
std::optional<std::string> RunoffSetLine(std::string_view oldLine, int model,
                                         const std::array<std::string, kRunoffSetValues>& edits,
                                         const std::array<float, kRunoffSetValues>& factors, std::string& problem);

class RunoffSetBar : public QFrame {
    Q_OBJECT
public:
    RunoffSetBar(Project& project, QWidget* parent);

    QLineEdit* setEdit = nullptr;
    QPushButton* getSetButton = nullptr;
    QPushButton* saveSetButton = nullptr;
    QPushButton* closeSetButton = nullptr;
    std::array<QLabel*, kRunoffSetValues> valueLabels{};
    std::array<QLineEdit*, kRunoffSetValues> valueEdits{};

    // The model code and factors of the last "Get Set"; factors 0 before any.
    int setModelType = 0;
    std::array<float, kRunoffSetValues> RunoffSetFactors{};

    // Places the bar for a window of the given size.
    void place(int windowWidth, int windowHeight);
    void getSet();
    void saveSet();

private:
    Project& project_;
};

}  // namespace hm::fe

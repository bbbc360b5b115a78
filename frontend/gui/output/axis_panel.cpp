#include "frontend/gui/output/axis_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/output_widgets.h"
#include "platform/core/messages.h"
#include "platform/qt/chart.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

void setChartRange(hm::Chart& chart, hm::AxisSide side, bool automatic, double low, double high, bool keepLog) {
    hm::AxisSettings s = chart.axis(side);
    s.automatic = automatic;
    if (!automatic) {
        s.minimum = std::min(low, high);
        s.maximum = std::max(low, high);
    }
    if (!keepLog) s.logarithmic = false;
    chart.setAxis(side, s);
}

void setChartLog(hm::Chart& chart, hm::AxisSide side, bool logarithmic) {
    hm::AxisSettings s = chart.axis(side);
    s.logarithmic = logarithmic;
    if (logarithmic && !s.automatic && s.minimum <= 0.0) s.minimum = 0.000001;
    if (!chart.setAxis(side, s)) showMessage("A log scale cannot show the negative values of this axis");
}

AxisPanel::AxisPanel(OutputState& state, QWidget& central, const OutputMenus& menus, hm::Chart& timeChart,
                     hm::Chart& xyChart)
    : QObject(&state), state_(state), timeChart_(timeChart), xyChart_(xyChart) {
    GraphView1 = outputAction(menus.graph, "GraphView1", "Adjust Graph Layout");
    Panelgraf = new QFrame(&central);
    Panelgraf->setObjectName("Panelgraf");
    Panelgraf->setAutoFillBackground(true);
    Panelgraf->setStyleSheet("QFrame#Panelgraf { background: #ffffe1; border: 1px solid gray; }");
    Panelgraf->setGeometry(300, 0, 265, 233);
    outputLabel(Panelgraf, "Modify Axis Properties", QRect(4, 2, 200, 16))->setStyleSheet("font-weight: bold;");
    auto* close = outputButton(Panelgraf, "BitBtn9", "X", QRect(243, 2, 18, 18));
    buildAxisRows();
    outputLabel(Panelgraf, "Position and size of", QRect(4, 166, 120, 16), "Linfo3");
    outputLabel(Panelgraf, "XY plots", QRect(4, 182, 60, 16), "Linfo4");
    outputLabel(Panelgraf, "Calibration plots", QRect(64, 182, 100, 16), "Linfo5")->setStyleSheet("background: #ffffc0;");
    constexpr std::array<const char*, 4> sizeNames{"CBxylarge", "CBxylong", "CBxymedium", "CBxysmall"};
    constexpr std::array<const char*, 4> sizeCaptions{"Large", "Long", "Medium", "Small"};
    for (std::size_t i = 0; i < 4; ++i)
        sizeBoxes[i] = outputCheck(Panelgraf, sizeNames[i], sizeCaptions[i], QRect(4 + 62 * static_cast<int>(i), 200, 60, 18), i == 3);
    BitBtn1 = outputButton(Panelgraf, "BitBtn1", "Apply", QRect(200, 164, 60, 22));
    Panelgraf->hide();
    fitCaptions(Panelgraf);

    hm::connectGuarded(GraphView1, &QAction::triggered, this, [this] {
        Panelgraf->setGeometry(328, 0, 265, 233);
        Panelgraf->setVisible(Panelgraf->isHidden());
        Panelgraf->raise();
    });
    hm::connectGuarded(close, &QPushButton::clicked, this, [this] { Panelgraf->hide(); });
    hm::connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connectAutomaticBoxes();
    connectScaleBoxes();
    connectSizeBoxes();
    hm::connectGuarded(&state_, &OutputState::axisPanelAsked, this,
                       [this](ActiveChart chart) { showFor(chart == ActiveChart::TimeSeries); });
    hm::connectGuarded(&state_, &OutputState::limitPicked, this, [this](int limit, int value) {
        const std::array<QLineEdit*, 4> edits{Eymaximum, Eyminimum, Exmaximum, Exminimum};
        edits[static_cast<std::size_t>(limit)]->setText(QString::number(value));
    });
    hm::connectGuarded(&state_, &OutputState::xySizeBoxShown, this, [this](int box) {
        for (std::size_t i = 0; i < 4; ++i) sizeBoxes[i]->setChecked(static_cast<int>(i) == box);
    });
    hm::connectGuarded(&state_, &OutputState::xyScalesShown, this, [this](bool bottomLog) {
        CBlogx->setChecked(bottomLog);
        CBlinx->setChecked(!bottomLog);
        CBlogy1->setChecked(false);
        CBliny1->setChecked(true);
    });
    hm::connectGuarded(&state_, &OutputState::axisMaximaShown, this, [this](const QString& left, const QString& right) {
        Eymaximum->setText(left);
        Exmaximum->setText(right);
    });
}

void AxisPanel::buildAxisRows() {
    outputLabel(Panelgraf, "X axis", QRect(4, 22, 70, 16), "Lxax");
    CBautox = outputCheck(Panelgraf, "CBautox", "Automatic", QRect(76, 20, 80, 18), true);
    CBlinx = outputCheck(Panelgraf, "CBlinx", "Linear", QRect(158, 20, 56, 18), true);
    CBlogx = outputCheck(Panelgraf, "CBlogx", "Log", QRect(216, 20, 44, 18));
    outputLabel(Panelgraf, "Left Y axis", QRect(4, 42, 70, 16), "Ly1axis");
    CBautoy1 = outputCheck(Panelgraf, "CBautoy1", "Automatic", QRect(76, 40, 80, 18), true);
    CBliny1 = outputCheck(Panelgraf, "CBliny1", "Linear", QRect(158, 40, 56, 18), true);
    CBlogy1 = outputCheck(Panelgraf, "CBlogy1", "Log", QRect(216, 40, 44, 18));
    outputLabel(Panelgraf, "Left Y Max", QRect(4, 62, 64, 16), "Label11");
    Eymaximum = outputEdit(Panelgraf, "Eymaximum", QRect(70, 60, 50, 18), "100");
    outputLabel(Panelgraf, "Left Y Min", QRect(124, 62, 64, 16), "Label26");
    Eyminimum = outputEdit(Panelgraf, "Eyminimum", QRect(190, 60, 50, 18), "0");
    outputLabel(Panelgraf, "Left Y inc", QRect(4, 82, 64, 16), "Label29");
    Eyinc = outputEdit(Panelgraf, "Eyinc", QRect(70, 80, 50, 18), "1");
    outputLabel(Panelgraf, "Right Y axis", QRect(4, 104, 70, 16), "Ly2axis");
    CBautoy2 = outputCheck(Panelgraf, "CBautoy2", "Automatic", QRect(76, 102, 80, 18), true);
    CBliny2 = outputCheck(Panelgraf, "CBliny2", "Linear", QRect(158, 102, 56, 18), true);
    CBlogy2 = outputCheck(Panelgraf, "CBlogy2", "Log", QRect(216, 102, 44, 18));
    Lrhsmax = outputLabel(Panelgraf, "Right Y Max", QRect(4, 124, 64, 16), "Lrhsmax");
    Exmaximum = outputEdit(Panelgraf, "Exmaximum", QRect(70, 122, 50, 18), "100");
    Lrhsmin = outputLabel(Panelgraf, "Right Y Min", QRect(124, 124, 64, 16), "Lrhsmin");
    Exminimum = outputEdit(Panelgraf, "Exminimum", QRect(190, 122, 50, 18), "0");
    Lrhsinc = outputLabel(Panelgraf, "Right Y inc", QRect(4, 144, 64, 16), "Lrhsinc");
    Exinc = outputEdit(Panelgraf, "Exinc", QRect(70, 142, 50, 18), "1");
}

void AxisPanel::connectAutomaticBoxes() {
    // The Automatic boxes act on the time-series chart, whichever chart the panel serves.
    auto automatic = [this](QCheckBox* box, hm::AxisSide side, QLineEdit* maxEdit, QLineEdit* minEdit) {
        hm::connectGuarded(box, &QCheckBox::clicked, this, [this, side, maxEdit, minEdit](bool ticked) {
            if (ticked) {
                setChartRange(timeChart_, side, true, 0, 0);
                return;
            }
            const float max = TextToFloatPlain(bytes(maxEdit->text()));
            const float min = TextToFloatPlain(bytes(minEdit->text()));
            if (min > max)
                setChartRange(timeChart_, side, false, min, static_cast<float>(timeChart_.axisMaximum(side)));
            else
                setChartRange(timeChart_, side, false, min, max);
        });
    };
    automatic(CBautoy1, hm::AxisSide::Left, Eymaximum, Eyminimum);
    automatic(CBautoy2, hm::AxisSide::Right, Exmaximum, Exminimum);
    automatic(CBautox, hm::AxisSide::Bottom, Exmaximum, Exminimum);
    // The chart bar's arrows go home after a plot when these are ticked.
    hm::connectGuarded(CBautoy1, &QCheckBox::toggled, this, [this](bool ticked) { state_.leftAxisAutomatic = ticked; });
    hm::connectGuarded(CBautoy2, &QCheckBox::toggled, this, [this](bool ticked) { state_.rightAxisAutomatic = ticked; });
}

void AxisPanel::connectScaleBoxes() {
    // The scale boxes act on the chart the panel serves.
    auto scale = [this](QCheckBox* box, QCheckBox* partner, hm::AxisSide side, bool logarithmic) {
        hm::connectGuarded(box, &QCheckBox::clicked, this, [this, box, partner, side, logarithmic] {
            partner->setChecked(false);
            hm::Chart* chart = state_.activeChart == ActiveChart::TimeSeries ? &timeChart_
                               : state_.activeChart == ActiveChart::Xy       ? &xyChart_
                                                                             : nullptr;
            if (side == hm::AxisSide::Right && state_.activeChart != ActiveChart::TimeSeries) chart = nullptr;
            if (chart) setChartLog(*chart, side, logarithmic);
            box->setChecked(chart ? chart->axis(side).logarithmic == logarithmic : box->isChecked());
        });
    };
    scale(CBlogy1, CBliny1, hm::AxisSide::Left, true);
    scale(CBliny1, CBlogy1, hm::AxisSide::Left, false);
    scale(CBlogx, CBlinx, hm::AxisSide::Bottom, true);
    scale(CBlinx, CBlogx, hm::AxisSide::Bottom, false);
    scale(CBlogy2, CBliny2, hm::AxisSide::Right, true);
    scale(CBliny2, CBlogy2, hm::AxisSide::Right, false);
}

void AxisPanel::connectSizeBoxes() {
    for (std::size_t i = 0; i < 4; ++i) {
        hm::connectGuarded(sizeBoxes[i], &QCheckBox::clicked, this, [this, i] {
            for (std::size_t j = 0; j < 4; ++j) sizeBoxes[j]->setChecked(j == i);
            if (state_.activeChart == ActiveChart::Xy) state_.xyChartSizeChosen(static_cast<int>(i));
            Panelgraf->hide();
        });
    }
}

void AxisPanel::showFor(bool timeSeries) {
    Panelgraf->resize(265, 233);
    Panelgraf->show();
    Panelgraf->raise();
    // The time-series chart has no X row and no size boxes; the XY chart has them again.
    for (QWidget* w : std::initializer_list<QWidget*>{CBautox, CBlinx, CBlogx, sizeBoxes[0], sizeBoxes[1], sizeBoxes[2],
                                                      sizeBoxes[3]})
        w->setEnabled(!timeSeries);
    if (!timeSeries) return;
    for (QWidget* w : std::initializer_list<QWidget*>{CBautoy2, CBliny2, CBlogy2}) w->setEnabled(true);
    Lrhsmax->setText("Right Y max");
    Lrhsmin->setText("Right Y min");
    Lrhsinc->setText("Right Y inc");
}

void AxisPanel::place() { Panelgraf->setGeometry(300, Panelgraf->y(), 265, 233); }

void AxisPanel::BitBtn1Click() {
    Panelgraf->hide();
    if (state_.activeChart != ActiveChart::TimeSeries) return;
    // A typed range with the step between its ticks.
    auto typed = [this](QLineEdit* maxEdit, QLineEdit* minEdit, QLineEdit* incEdit, hm::AxisSide side) {
        const float max = TextToFloatPlain(bytes(maxEdit->text()));
        float min = TextToFloatPlain(bytes(minEdit->text()));
        if (min > max) min = max - 1.0f;
        const float increment = TextToFloatPlain(bytes(incEdit->text()));
        hm::AxisSettings s = timeChart_.axis(side);
        s.automatic = false;
        s.minimum = min;
        s.maximum = max;
        s.increment = increment;
        timeChart_.setAxis(side, s);
    };
    if (CBautoy1->isChecked())
        setChartRange(timeChart_, hm::AxisSide::Left, true, 0, 0);
    else
        typed(Eymaximum, Eyminimum, Eyinc, hm::AxisSide::Left);
    // The bottom axis follows the same edits as its Automatic box.
    if (CBautox->isChecked())
        setChartRange(timeChart_, hm::AxisSide::Bottom, true, 0, 0);
    else
        typed(Exmaximum, Exminimum, Exinc, hm::AxisSide::Bottom);
}

}  // namespace hm::fe

#include "frontend/gui/output/output_window.h"
#include "frontend/gui/window_links.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

#include <cmath>
#include <vector>

#include "frontend/gui/main/form_controls.h"
#include "frontend/gui/help/help_topics.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/gui/main/screen_fit.h"
#include "frontend/core/project_open.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/output/run_settings.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {


namespace {

QLineEdit* edit(QWidget* parent, const char* name, const QRect& geometry) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(geometry);
    return e;
}

}  // namespace

OutputWindow::OutputWindow(Project& project, WindowLinks& links) : project_(project), links_(links) {
    setObjectName("runprogram");
    setWindowTitle("DI2022 Output Information");
    auto* central = new QWidget(this);
    central->setObjectName("RunClient");
    setCentralWidget(central);
    int w = 800, h = 600, dpi = 96;
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        w = s->size().width();
        h = s->size().height();
        dpi = static_cast<int>(s->logicalDotsPerInch() + 0.5);
    }
    resize(windowSize(w, h, dpi));
    keepOnScreen(this);
    screenMetrics_ = {w, h, dpi};

    // The panels that opening a project fills; their own commands belong to run control.
    auto* runInfo = new QFrame(central);
    runInfo->setObjectName("Pruninfo");
    runInfo->setGeometry(8, 8, 420, 120);
    Estartmth = edit(runInfo, "Estartmth", QRect(8, 8, 40, 20));
    Estartyr = edit(runInfo, "Estartyr", QRect(52, 8, 50, 20));
    Esummarymth = edit(runInfo, "Esummarymth", QRect(8, 32, 40, 20));
    Esummaryyr = edit(runInfo, "Esummaryyr", QRect(52, 32, 50, 20));
    Erunperiod = edit(runInfo, "Erunperiod", QRect(8, 56, 50, 20));
    Ereclength = edit(runInfo, "Ereclength", QRect(62, 56, 50, 20));
    auto* presetGroup = new QButtonGroup(runInfo);
    for (int n = 0; n < 5; ++n) {
        auto* b = new QRadioButton(QString::number(n + 1), runInfo);
        b->setObjectName(QString("RBpreset%1").arg(n + 1));
        b->setGeometry(130 + 34 * n, 8, 32, 18);
        widenToText(b);
        presetGroup->addButton(b);
        RBpreset[static_cast<std::size_t>(n)] = b;
    }
    RBpreset[0]->setChecked(true);
    for (int n = 0; n < 5; ++n)
        hm::connectGuarded(RBpreset[static_cast<std::size_t>(n)], &QRadioButton::clicked, this,
                           [this, n] { RBpresetClick(n + 1); });
    for (int n = 0; n < 5; ++n)
        Egoodc[static_cast<std::size_t>(n)] =
            edit(runInfo, ("Egoodc" + std::to_string(n + 1)).c_str(), QRect(130 + 44 * n, 56, 40, 20));

    // The RF/RO panel's month grid and mask; the rest of the panel: buildRfroPanel.
    Panelrfro = new QFrame(central);
    Panelrfro->setObjectName("Panelrfro");
    Panelrfro->setGeometry(328, 4, 420, 240);
    Ewinterdef = edit(Panelrfro, "Ewinterdef", QRect(8, 8, 60, 20));
    SGrfseason = new QTableWidget(1, 13, Panelrfro);
    SGrfseason->setObjectName("SGrfseason");
    SGrfseason->setGeometry(8, 32, 400, 40);
    for (int c = 0; c < 13; ++c) setCell(c, 0, "0");

    buildRunControl(central);
    buildResultViews(central);
    ApplyLayout(screenMetrics_[0], screenMetrics_[1], screenMetrics_[2]);

    hm::connectGuarded(&project_, &Project::opened, this, [this] { projectOpened(); });
}

void OutputWindow::projectOpened() {
    setWindowTitle(qs("Current project name - " + project_.name()));
    clearResults();
    const hm::TextLines& settings = project_.settings();
    monthMask = TextToIntWarnFlag(settings.at(hm::projectmeta::kMonthMaskLine));
    Ewinterdef->setText(qs(settings.at(hm::projectmeta::kMonthMaskLine)));
    const std::array<bool, 13> months = monthGridRow(monthMask);
    for (int c = 0; c < 13; ++c) setCell(c, 0, months[static_cast<std::size_t>(c)] ? "1" : "0");

    const RunPeriodTexts period = runPeriodTexts(settings.at(hm::projectmeta::kRunPeriodLine));
    Estartmth->setText(qs(period.startMonth));
    Estartyr->setText(qs(period.startYear));
    Esummarymth->setText(qs(period.summaryMonth));
    Esummaryyr->setText(qs(period.summaryYear));
    Erunperiod->setText(qs(period.years));
    Ereclength->setText(qs(period.years));

    const std::array<std::string, 5> codes = QualityCodeFieldsAsOpened(settings.at(hm::projectmeta::kQualityCodesLine));
    for (std::size_t n = 0; n < codes.size(); ++n) Egoodc[n]->setText(qs(codes[n]));

    // The output list that line 15 names is marked; the file is left as it is.
    const int list = project_.outputList();
    if (list >= 1 && list <= 5) RBpreset[static_cast<std::size_t>(list - 1)]->setChecked(true);
}

QString OutputWindow::cell(int column, int row) const {
    const QTableWidgetItem* item = SGrfseason->item(row, column);
    return item ? item->text() : QString();
}

void OutputWindow::setCell(int column, int row, const QString& text) {
    if (QTableWidgetItem* item = SGrfseason->item(row, column))
        item->setText(text);
    else
        SGrfseason->setItem(row, column, new QTableWidgetItem(text));
}

void OutputWindow::RBpresetClick(int n) {
    if (project_.settingsPath().empty()) return;
    project_.setSettingsLines(15, {std::to_string(n)});
}

QSize OutputWindow::windowSize(int screenWidth, int screenHeight, int dotsPerInch) {
    switch (dotsPerInch) {
        case 120: return {screenWidth - 12, screenHeight - 50};
        case 144: return {screenWidth - 15, screenHeight - 60};
        case 168: return {screenWidth - 17, screenHeight - 70};
        default: return {screenWidth - 10, screenHeight - 40};
    }
}

void OutputWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (links_.nodeEditorShown()) links_.closeNodeEditor();
    }
}

void OutputWindow::ShowOutputHelp(int topic) {
    std::filesystem::path file = hm::joinPath(project_.folders().program, "helpfiles/runithelp.rtf");
    links_.showHelpTopic({file, "runithelp.rtf", outputHelpMarker(topic), true});
}

}  // namespace hm::fe

#pragma once
// The node editor (with the whole front end where a test asks for it), or the pages a test
// makes alone over a small editor context, with the example project open and node files of
// each catchment page's kind beside its own: what the node editor's page tests start from.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/calibration_page.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/editor_metrics.h"
#include "frontend/gui/editor/inflow_page.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/urban_runoff_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "support/example_project.h"
#include "tests/frontend/project_fixture.h"

namespace hmtest {

// An urban runoff node (type 13) and a flow-file node (type 8) as their templates lay them out.
inline std::vector<std::string> urbanNodeLines(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines{
        "12", "2020", "0", "0", "20.0", "urban_ro", "catchment", "13", "2", "1",
        "example.rai", "example.evp", "none", "none", "none", "0", "1.0000", "0;0;", "6", "9999",
        "99", "0", "100.0", "0", "150.0", "0.90;2.00;0.95;0.00;", "100.0", "0.50;2.00;0.90;0.00;",
        "300.0", "5.00;0.20;0.00;", "1,3.060,-0.142,1200.000;", "0", "1,0.5,1,0,1:", "250", "5", "2000",
        "0"};
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

inline std::vector<std::string> inflowNodeLines(const std::map<int, std::string>& changes = {}) {
    std::vector<std::string> lines{
        "13", "2020", "0", "0", "20.0", "textinflow", "catchment", "8", "2", "1",
        "flow.rai", "none", "none", "none", "none", "0", "1.000", "0;0;", "7", "9999",
        "101", "0", "1.00", "0", "20000", "5", "500", "10", "1", "3.060", "-0.142", "1200.000",
        "0", "0", "0", "100.00"};
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

// The editor context of pages made alone: they lie on a plain shown widget, and what they
// ask of the editor's window is recorded.
class PageContext final : public hm::fe::EditorContext {
public:
    PageContext(hm::fe::Project& project, hm::fe::WindowLinks& links) : EditorContext(project, links) {
        host.setObjectName("InfoClient");
        host.resize(700, 700);
        setPageHost(&host, new hm::fe::NumericKeyCheck(&host));
        RefreshUnitFactors();
        host.show();
    }
    void sizeToPanel(const QWidget& panel) override { asked.push_back("size to " + panel.objectName().toStdString()); }
    void goHome() override { asked.push_back("home"); }
    void fixWindowSize(int width, int height) override {
        asked.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
    }
    void hideWindow() override { asked.push_back("hide window"); }
    void handToLayoutBox(hm::fe::DeleteBoxRequest::Mode mode) override {
        asked.push_back(mode == hm::fe::DeleteBoxRequest::Mode::Delete ? "delete box" : "renumber box");
    }

    QWidget host;  // the pages' parent: it goes, and they with it, before the context
    std::vector<std::string> asked;
};

class EditorTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "example", data_ / "example",
                              std::filesystem::copy_options::recursive);
        project_ = data_ / "example";
        writeLines(project_ / "ur_estate.txt", urbanNodeLines());
        writeLines(project_ / "ti_creek.txt", inflowNodeLines());
        if (wholeFrontEnd_) {
            start();
            ASSERT_TRUE(chooseExisting("example"));
            QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
        } else if (pagesAlone_) {
            startProjectOnly();
            pageContext_ = std::make_unique<PageContext>(*projectModel, *links_);
            context = pageContext_.get();
        } else {
            startEditorOnly();
        }
        if (nodeEditor) context = nodeEditor;
        if (!projectModel->isOpen()) projectModel->open("example", project_.string());
        ASSERT_TRUE(projectModel->isOpen()) << (messages_.texts.empty() ? std::string() : messages_.texts.back());
        if (!wholeFrontEnd_) {
            // The choices the main and layout windows show once the project is open.
            const hm::TextLines& settings = projectModel->settings();
            projectModel->setHourlyModels(hm::fe::TextToIntWarnFlag(settings.at(8)) == 24);
            projectModel->setLayoutLocked(true);
            projectModel->setDefaultRainFile(settings.at(3));
        }
        messages_.texts.clear();
    }
    void TearDown() override {
        pageContext_.reset();
        ProjectTest::TearDown();
    }

    // Opens a node file of the project in the editor, as the layout window does; with pages
    // made alone, the context reads the file. The node's number is its place in the
    // project's features.txt unless a test gives one; a file made for a test, which
    // features.txt does not list, opens as node 4.
    static constexpr int kListedNumber = 0;
    void open(const std::string& file, int number = kListedNumber) {
        if (number == kListedNumber) number = listedNumber(file);
        if (pageContext_) ASSERT_TRUE(pageContext_->loadNode(project_ / file, number)) << file;
        else ASSERT_TRUE(nodeEditor->openNode(project_ / file, number)) << file;
    }
    int listedNumber(const std::string& file) const { return listedNodeNumber(project_, file).value_or(4); }
    // A page made alone over the page context, kept in the context's `slot` where other
    // pages look for it.
    template <typename P>
    P* makePage(P* hm::fe::EditorContext::*slot = nullptr) {
        auto* page = new P(*pageContext_);
        pageContext_->addPage(page);
        if (slot) pageContext_.get()->*slot = page;
        return page;
    }
    std::vector<std::string> lines(const std::string& file) const {
        hm::TextLines t;
        EXPECT_TRUE(t.load(project_ / file)) << file;
        return t.lines();
    }
    std::string bytes(const std::string& file) const { return readFile(project_ / file); }
    void setFactor(int quantity, const char* factor) {
        hm::fe::UnitTexts t = projectModel->unitTexts()[static_cast<std::size_t>(quantity)];
        t.factor = factor;
        projectModel->setUnitTexts(quantity, t);
    }
    static void type(QLineEdit* e, const char* text) { e->setText(text); }
    static void click(QAbstractButton* b) { b->click(); }

    std::filesystem::path project_;
    // Page tests make the project and the node editor alone; a test of what passes between
    // the editor and the other windows sets wholeFrontEnd_ in its fixture's constructor, a
    // test of pages that need neither the editor's window nor its other pages sets
    // pagesAlone_ and makes its pages with makePage.
    bool wholeFrontEnd_ = false;
    bool pagesAlone_ = false;
    // The node editor, or the page context when the pages are made alone.
    hm::fe::EditorContext* context = nullptr;
    std::unique_ptr<PageContext> pageContext_;
};

}  // namespace hmtest

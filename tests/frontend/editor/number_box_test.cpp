// Every number box of every page (found as the page-walking tables find them, from the pages'
// own builds: a box the user can type into that shows a number, on whichever tab of the
// page): a text that is no number as a node file reads one (`0,5`, `1,5`, `abc`, `inf`),
// typed key by key, stays in the box as typed, and the page's apply refuses it with one
// message naming the box by its caption; no file of the project changes.

#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "frontend/gui/editor/editor_page.h"
#include "tests/frontend/editor/editor_fixture.h"
#include "tests/frontend/editor/page_cases.h"

namespace hmtest {
namespace {

class FrontendNumberBoxes : public NoOpPageDriver, public ::testing::WithParamInterface<NoOpCase> {
protected:
    // The boxes of the case's page that show a number the user can change.
    std::vector<QLineEdit*> numberBoxes(const NoOpCase& c) {
        std::vector<QLineEdit*> boxes;
        QWidget* page = pageOf(c.presses.back());
        if (!page) return boxes;
        for (QLineEdit* e : page->findChildren<QLineEdit*>())
            if (typedField(e) && isNumber(e->text()) && !notAlone().contains(e->objectName()) && e->isEnabled())
                boxes.push_back(e);
        return boxes;
    }
};

TEST_P(FrontendNumberBoxes, TextThatIsNoNumberIsRefusedUnderTheCaption) {
    const NoOpCase& c = GetParam();
    ASSERT_TRUE(c.problem.empty()) << c.file << ": " << c.problem;
    placeFile(c);
    const std::map<std::string, std::string> files = projectFiles(project_);
    if (!openPage(c)) GTEST_SKIP() << "the node's page shows no button of " << caseName(c);
    const std::vector<QLineEdit*> boxes = numberBoxes(c);
    int judged = 0;
    for (QLineEdit* e : boxes) {
        messages_.texts.clear();
        if (!openPage(c)) continue;
        // Turned to the box's tab, as the user does to reach it.
        for (QWidget* child = e; child && child->parentWidget(); child = child->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
                if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                    if (const int at = tabs->indexOf(child); at >= 0 && tabs->isTabEnabled(at) && tabs->isTabVisible(at))
                        tabs->setCurrentIndex(at);
        if (!e->isVisible() || !e->isEnabled()) continue;
        const std::string name = e->objectName().toStdString();
        for (const char* text : {"0,5", "1,5", "abc", "inf"}) {
            SCOPED_TRACE(name + " '" + text + "'");
            e->clear();
            QTest::keyClicks(e, text);
            EXPECT_EQ(e->text().toStdString(), text) << "the box shows what was typed";
            messages_.texts.clear();
            press(c.presses.back());
            ASSERT_EQ(messages_.texts.size(), 1u) << joined(messages_.texts);
            const std::string caption = hm::fe::fieldName(e);
            EXPECT_NE(messages_.texts[0].find("\"" + caption + "\""), std::string::npos) << messages_.texts[0];
            EXPECT_EQ(changedFiles(files, projectFiles(project_)), "");
            EXPECT_EQ(e->text().toStdString(), text);
        }
        ++judged;
    }
    if (judged == 0) GTEST_SKIP() << "the page shows no number box";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, FrontendNumberBoxes, ::testing::ValuesIn(noOpCases()),
                         [](const ::testing::TestParamInfo<NoOpCase>& param) { return caseName(param.param); });

}  // namespace
}  // namespace hmtest

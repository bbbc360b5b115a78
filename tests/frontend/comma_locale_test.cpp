// The front end under a locale whose decimal mark is a comma: the example opened, a number
// typed into a node page (with the point, as the windows show numbers) and applied, and the
// real engine run from the output window. Every file of the project and the program folder's
// program_init.txt end byte for byte as the same steps leave them in the C locale.

#include <QTest>

#include <algorithm>

#include "tests/support/build_paths.h"
#include "frontend/gui/output/output_window.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// An edit in the node editor, then a run from the output window: the whole front end.
class FrontendCommaLocale : public EditorTest {
protected:
    FrontendCommaLocale() { wholeFrontEnd_ = true; }
    Files openEditSaveRun() {
        open("ct_rural.txt");
        click(nodeEditor->toolButton("TBlayout"));
        hm::fe::RuralPage* page = nodeEditor->ruralPage;
        page->areaEdit->clear();
        QTest::keyClicks(page->areaEdit, "1234.5");
        click(page->applyButton);
        EXPECT_EQ(messages_.texts, std::vector<std::string>{});
        outputWindow->runControl->runAction->trigger();
        EXPECT_EQ(messages_.texts, std::vector<std::string>{});
        EXPECT_EQ(programEnds_, 0);
        Files files = folderFiles(project_);
        files.emplace_back("program_init.txt", readFile(program_ / "program_init.txt"));
        return files;
    }

    // The front end ended and started again on a fresh copy of the example, as SetUp left it.
    void startAgainOnAFreshExample() {
        stop();
        fs::remove_all(project_);
        fs::copy(fs::path(HM_EXAMPLES) / "data" / "example", project_, fs::copy_options::recursive);
        writeLines(project_ / "ur_estate.txt", urbanNodeLines());
        writeLines(project_ / "ti_creek.txt", inflowNodeLines());
        writeLines(program_ / "program_init.txt", {program_.string(), data_.string(), rain_.string(), "example"});
        start();
        openExisting("example");
        ASSERT_TRUE(projectModel->isOpen());
        messages_.texts.clear();
    }
};

TEST_F(FrontendCommaLocale, OpenEditSaveRunWritesTheFilesOfTheCLocale) {
    fs::create_symlink(HM_ENGINE_PATH, program_ / "hmmain2h");
    const Files expected = openEditSaveRun();
    ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [](const auto& f) { return f.first == "adaily.csv"; }));
    // The typed area was applied.
    ASSERT_NE(readFile(project_ / "ct_rural.txt"),
              readFile(fs::path(HM_EXAMPLES) / "data" / "example" / "ct_rural.txt"));

    startAgainOnAFreshExample();
    ASSERT_TRUE(useCommaLocale()) << kCommaLocale << " is not available (scripts/setup installs it)";
    ASSERT_EQ(decimalMark(), ",");
    struct Restore {
        ~Restore() { useCLocale(); }
    } restore;
    const Files written = openEditSaveRun();

    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].first, expected[i].first);
        EXPECT_TRUE(written[i].second == expected[i].second) << written[i].first << " differs from the C locale's";
    }
}

}  // namespace
}  // namespace hmtest

#pragma once
// The front end started on a data folder that holds the new-project templates, with the
// project panel driven as a person drives it: the Files menu, the list and "Accept".

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "tests/support/build_paths.h"
#include "frontend/core/node_table.h"
#include "platform/core/text_lines.h"
#include "tests/frontend/frontend_fixture.h"

namespace hmtest {

class ProjectTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        std::filesystem::copy(std::filesystem::path(HM_EXAMPLES) / "data" / "new", data_ / "new");
        savedEnd_ = hm::fe::EndProgramAbnormally;
        hm::fe::EndProgramAbnormally = [this] { ++programEnds_; };
    }
    void TearDown() override {
        hm::fe::EndProgramAbnormally = savedEnd_;
        FrontEndTest::TearDown();
    }

    std::filesystem::path addProject(const std::string& fixture, const std::string& name) {
        copyFixture(fixture, data_ / name);
        return data_ / name;
    }

    // "Existing Project", a click on the project in the list; false when it is not listed.
    bool chooseExisting(const std::string& name) {
        mainWindow->existingProjectAction->trigger();
        QListWidget* list = mainWindow->projectList;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text().toStdString() != name) continue;
            QRect r = list->visualItemRect(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            return true;
        }
        return false;
    }
    // Without the main window (a window made alone) the project opens as its "Accept" opens
    // it, with the layout (when made) asked to show the model components first.
    void openExisting(const std::string& name) {
        if (!mainWindow) {
            if (layoutWindow) layoutWindow->showModelComponents();
            ASSERT_TRUE(projectModel->open(name, (data_ / name).string())) << name;
            return;
        }
        ASSERT_TRUE(chooseExisting(name)) << name;
        QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
    }
    // "New Project", the name typed, "Accept".
    void openNew(const std::string& name) {
        if (!mainWindow) {
            if (layoutWindow) layoutWindow->showModelComponents();
            ASSERT_TRUE(projectModel->create(name)) << name;
            return;
        }
        mainWindow->newProjectAction->trigger();
        mainWindow->projectNameEdit->setText(QString::fromStdString(name));
        QTest::mouseClick(mainWindow->acceptProjectButton, Qt::LeftButton);
    }

    static std::vector<std::string> linesOf(const std::filesystem::path& file) {
        hm::TextLines lines;
        EXPECT_TRUE(lines.load(file)) << file;
        return lines.lines();
    }

    int programEnds_ = 0;

private:
    std::function<void()> savedEnd_;
};

}  // namespace hmtest

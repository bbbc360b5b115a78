// Every caption of the windows fits its control at the designed font: no text is cut off.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QFrame>
#include <QMainWindow>
#include <QPushButton>

#include "tests/frontend/frontend_fixture.h"

namespace hmtest {
namespace {

class FrontendTextFit : public FrontEndTest {
protected:
    // The captions of one window whose text needs more width or height than the control has.
    static std::vector<std::string> clipped(QWidget* window) {
        std::vector<std::string> out;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            QString text;
            QSize need;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (label->wordWrap() || label->text().isEmpty()) continue;
                text = label->text();
                need = label->sizeHint();
            } else if (auto* push = qobject_cast<QPushButton*>(w)) {
                // A push button's own minimum is wider than its text: the text and a small
                // margin are what must fit.
                text = push->text();
                need = QSize(push->fontMetrics().horizontalAdvance(text) + 6, push->fontMetrics().height());
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                if (button->text().isEmpty()) continue;
                text = button->text();
                need = QSize(button->sizeHint().width(), button->fontMetrics().height());
            } else {
                continue;
            }
            if (need.width() > w->width() || need.height() > w->height() + 2)
                out.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\" needs " +
                              std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " +
                              std::to_string(w->width()) + "x" + std::to_string(w->height()));
        }
        return out;
    }
};

TEST_F(FrontendTextFit, NoCaptionIsCutOff) {
    start();
    QWidget* windows[] = {mainWindow, layoutWindow, helpWindow, nodeEditor, outputWindow};
    for (QWidget* window : windows) {
        window->ensurePolished();
        for (QWidget* w : window->findChildren<QWidget*>()) w->ensurePolished();
        for (const std::string& c : clipped(window)) ADD_FAILURE() << window->objectName().toStdString() << ": " << c;
    }
    // The units panel's captions end before the inner panel that lies over the rest of
    // their row.
    for (QLabel* label : mainWindow->UnitLabels)
        EXPECT_LT(label->geometry().right(), mainWindow->Panel5->x()) << label->text().toStdString();
}

}  // namespace
}  // namespace hmtest

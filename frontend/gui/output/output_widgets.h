#pragma once
// The small builders the output window's parts lay their controls out with: each control is
// named (tests and help topics find it by that name) and placed at a fixed spot.

#include <QRect>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace hm::fe {

QLineEdit* outputEdit(QWidget* parent, const char* name, const QRect& geometry, const char* text = "");
QPushButton* outputButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry);
// A caption; `name` may be empty for a caption nothing finds.
QLabel* outputLabel(QWidget* parent, const char* caption, const QRect& geometry, const char* name = "");
QCheckBox* outputCheck(QWidget* parent, const char* name, const char* caption, const QRect& geometry,
                       bool ticked = false);
QAction* outputAction(QMenu* menu, const char* name, const char* caption);

// Widens (and heightens) each caption under `root` that its text does not fit at the font in
// use; places stay.
void fitCaptions(QWidget* root);

}  // namespace hm::fe

#pragma once
// Control makers for pages whose controls sit on tabs or sub-panels: the EditorPage makers
// place controls on the page itself, these on any parent.

#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace hm::fe {

QLabel* labelOn(QWidget* parent, const char* name, const QString& text, const QRect& at);
QLineEdit* editOn(QWidget* parent, const char* name, const QString& text, const QRect& at);
QCheckBox* checkOn(QWidget* parent, const char* name, const QString& text, const QRect& at);
QRadioButton* radioOn(QWidget* parent, const char* name, const QString& text, const QRect& at);
// A tab page named `name` with caption `caption`, added to `tabs`.
QWidget* tabOn(QTabWidget* tabs, const char* name, const QString& caption);
// Shows or hides the tab page within its tab widget.
void setTabShown(QTabWidget* tabs, QWidget* tab, bool shown);

}  // namespace hm::fe

#include <cstddef>

namespace hm::fe {

class EditorContext;

// Whether the open node file has line `lastLine`; when not, one message names the file
// and the line, and the caller's page does not open.
bool pageLinesPresent(EditorContext& editor, std::size_t lastLine);

}  // namespace hm::fe

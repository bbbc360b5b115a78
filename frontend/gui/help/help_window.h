#pragma once
// The single help window. The help loaders of the other windows put one topic of a help
// file into it; besides showing help it is a small rich-text editor whose text lasts only
// until the next help request.

#include <QMainWindow>

class QAction;
class QMenu;
class QTextEdit;

namespace hm::fe {

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // What the user sees: fills the client area, paragraphs centred unless the topic's
    // own paragraphs say otherwise.
    QTextEdit* Editor = nullptr;
    // Never seen: the loaders read a whole help file into it and cut the topic out.
    QTextEdit* RichEdit1 = nullptr;

    QMenu* Detail1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* Character1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Cut1 = nullptr;  // not in the menu; works on its shortcut
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Delete1 = nullptr;  // not in the menu; works on its shortcut
    QAction* Selectall1 = nullptr;
    QAction* Font1 = nullptr;

    void Close1Click();
    void Cut1Click();
    void Copy1Click();
    void Paste1Click();
    void Delete1Click();
    void Selectall1Click();
    void Font1Click();
};

}  // namespace hm::fe

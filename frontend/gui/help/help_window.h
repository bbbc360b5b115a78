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
    QTextEdit* topicView = nullptr;
    // Never seen: the loaders read a whole help file into it and cut the topic out.
    QTextEdit* helpFileText = nullptr;

    QMenu* fileMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* characterMenu = nullptr;
    QAction* closeAction = nullptr;
    QAction* cutAction = nullptr;  // not in the menu; works on its shortcut
    QAction* copyAction = nullptr;
    QAction* pasteAction = nullptr;
    QAction* deleteAction = nullptr;  // not in the menu; works on its shortcut
    QAction* selectAllAction = nullptr;
    QAction* fontAction = nullptr;

    void closeWindow();
    void cutSelection();
    void copySelection();
    void pasteClipboard();
    void deleteSelection();
    void selectAll();
    void chooseFont();
};

}  // namespace hm::fe

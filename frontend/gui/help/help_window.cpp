#include "frontend/gui/help/help_window.h"

#include <QAction>
#include <QFontDialog>
#include <QGridLayout>
#include <QMenuBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>

#include "frontend/gui/main/screen_fit.h"
#include "platform/qt/fonts.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("HelpForm");
    setWindowTitle("Help Window");
    // A tool window that stays above the program's other windows.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setStyleSheet("#HelpForm { background: white; }");
    QFont base = hm::designFont("MS Sans Serif", 11);
    setFont(base);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    // The hidden list that loaders cut topics from lies under the editor.
    helpFileText = new QTextEdit(central);
    helpFileText->setObjectName("RichEdit1");
    helpFileText->setGeometry(24, 8, 321, 377);
    helpFileText->setFont(base);
    helpFileText->hide();
    topicView = new QTextEdit(central);
    topicView->setObjectName("Editor");
    topicView->setFont(base);
    topicView->setLineWrapMode(QTextEdit::WidgetWidth);
    topicView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption centred = topicView->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    topicView->document()->setDefaultTextOption(centred);
    // The selection stays highlighted while another window has the focus.
    QPalette pal = topicView->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    topicView->setPalette(pal);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(topicView, 0, 0);

    auto make = [this](const char* name, const QString& caption, QKeySequence keys,
                       void (HelpWindow::*handler)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        if (!keys.isEmpty()) a->setShortcut(keys);
        hm::connectGuarded(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    closeAction = make("Close1", "&Close", {}, &HelpWindow::closeWindow);
    cutAction = make("Cut1", "Cu&t", QKeySequence("Ctrl+X"), &HelpWindow::cutSelection);
    copyAction = make("Copy1", "&Copy", QKeySequence("Ctrl+C"), &HelpWindow::copySelection);
    pasteAction = make("Paste1", "&Paste", QKeySequence("Ctrl+V"), &HelpWindow::pasteClipboard);
    deleteAction = make("Delete1", "&Delete", QKeySequence("Ctrl+D"), &HelpWindow::deleteSelection);
    selectAllAction = make("Selectall1", "Select &all", QKeySequence("Ctrl+A"), &HelpWindow::selectAll);
    fontAction = make("Font1", "Font", {}, &HelpWindow::chooseFont);

    fileMenu = menuBar()->addMenu("File");
    fileMenu->setObjectName("Detail1");
    fileMenu->addAction(closeAction);
    fileMenu->addSeparator();
    editMenu = menuBar()->addMenu("Edit");
    editMenu->setObjectName("Edit1");
    editMenu->addAction(copyAction);
    editMenu->addAction(pasteAction);
    editMenu->addSeparator();
    editMenu->addAction(selectAllAction);
    characterMenu = menuBar()->addMenu("Character");
    characterMenu->setObjectName("Character1");
    characterMenu->addSeparator();
    characterMenu->addAction(fontAction);
    // Cut and Delete are not shown in the menu but act on their shortcuts while the
    // window is active.
    addAction(cutAction);
    addAction(deleteAction);

    // Designed place and client size, kept inside the screen's free area; afterwards where
    // and as the user leaves it.
    move(224, 699);
    resize(368, 217 + menuBar()->sizeHint().height());
    keepOnScreen(this);
}

void HelpWindow::closeWindow() { close(); }
void HelpWindow::cutSelection() { topicView->cut(); }
void HelpWindow::copySelection() { topicView->copy(); }
void HelpWindow::pasteClipboard() { topicView->paste(); }
void HelpWindow::deleteSelection() { topicView->textCursor().removeSelectedText(); }
void HelpWindow::selectAll() { topicView->selectAll(); }

void HelpWindow::chooseFont() {
    bool ok = false;
    // The dialog starts from the editor's base font, not the selection's.
    QFont chosen = QFontDialog::getFont(&ok, topicView->font(), this, "Font");
    if (!ok) return;
    QTextCharFormat fmt;
    fmt.setFont(chosen);
    // With a selection it gets the font; without one the text typed next does.
    topicView->mergeCurrentCharFormat(fmt);
}

}  // namespace hm::fe

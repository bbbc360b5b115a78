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
    RichEdit1 = new QTextEdit(central);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setGeometry(24, 8, 321, 377);
    RichEdit1->setFont(base);
    RichEdit1->hide();
    Editor = new QTextEdit(central);
    Editor->setObjectName("Editor");
    Editor->setFont(base);
    Editor->setLineWrapMode(QTextEdit::WidgetWidth);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QTextOption centred = Editor->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    Editor->document()->setDefaultTextOption(centred);
    // The selection stays highlighted while another window has the focus.
    QPalette pal = Editor->palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    Editor->setPalette(pal);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Editor, 0, 0);

    auto make = [this](const char* name, const QString& caption, QKeySequence keys,
                       void (HelpWindow::*handler)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        if (!keys.isEmpty()) a->setShortcut(keys);
        hm::connectGuarded(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    Close1 = make("Close1", "&Close", {}, &HelpWindow::Close1Click);
    Cut1 = make("Cut1", "Cu&t", QKeySequence("Ctrl+X"), &HelpWindow::Cut1Click);
    Copy1 = make("Copy1", "&Copy", QKeySequence("Ctrl+C"), &HelpWindow::Copy1Click);
    Paste1 = make("Paste1", "&Paste", QKeySequence("Ctrl+V"), &HelpWindow::Paste1Click);
    Delete1 = make("Delete1", "&Delete", QKeySequence("Ctrl+D"), &HelpWindow::Delete1Click);
    Selectall1 = make("Selectall1", "Select &all", QKeySequence("Ctrl+A"), &HelpWindow::Selectall1Click);
    Font1 = make("Font1", "Font", {}, &HelpWindow::Font1Click);

    Detail1 = menuBar()->addMenu("File");
    Detail1->setObjectName("Detail1");
    Detail1->addAction(Close1);
    Detail1->addSeparator();
    Edit1 = menuBar()->addMenu("Edit");
    Edit1->setObjectName("Edit1");
    Edit1->addAction(Copy1);
    Edit1->addAction(Paste1);
    Edit1->addSeparator();
    Edit1->addAction(Selectall1);
    Character1 = menuBar()->addMenu("Character");
    Character1->setObjectName("Character1");
    Character1->addSeparator();
    Character1->addAction(Font1);
    // Cut and Delete are not shown in the menu but act on their shortcuts while the
    // window is active.
    addAction(Cut1);
    addAction(Delete1);

    // Designed place and client size, kept inside the screen's free area; afterwards where
    // and as the user leaves it.
    move(224, 699);
    resize(368, 217 + menuBar()->sizeHint().height());
    keepOnScreen(this);
}

void HelpWindow::Close1Click() { close(); }
void HelpWindow::Cut1Click() { Editor->cut(); }
void HelpWindow::Copy1Click() { Editor->copy(); }
void HelpWindow::Paste1Click() { Editor->paste(); }
void HelpWindow::Delete1Click() { Editor->textCursor().removeSelectedText(); }
void HelpWindow::Selectall1Click() { Editor->selectAll(); }

void HelpWindow::Font1Click() {
    bool ok = false;
    // The dialog starts from the editor's base font, not the selection's.
    QFont chosen = QFontDialog::getFont(&ok, Editor->font(), this, "Font");
    if (!ok) return;
    QTextCharFormat fmt;
    fmt.setFont(chosen);
    // With a selection it gets the font; without one the text typed next does.
    Editor->mergeCurrentCharFormat(fmt);
}

}  // namespace hm::fe

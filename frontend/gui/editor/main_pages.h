#pragma once
// The main pages of the node types: the page the node editor's "Layout" button opens on a
// node, which the node's type row names by the page's object name (NodeType::mainPage).
//
// The page pair of a main page gives its maker: a function that makes the page on an editor
// and adds the page's opener to the editor's table under the page's object name, defined as
// `void make<Name>MainPage(EditorContext& editor, MainPageOpeners& openers)` at the start of a
// line of its .cpp. The build finds the makers there and writes the list of them
// (mainPageMakers, frontend/CMakeLists.txt); the editor builds the table once, with
// makeMainPages, which walks that list. Nothing registers itself while the program starts, so
// no maker is lost when a library is linked statically. A new type with a main page of its
// own adds its row and its page pair with the maker; nothing else in the editor.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/gui/editor/editor_context.h"

class QWidget;

namespace hm::fe {

// The openers of main pages by the pages' object names.
class MainPageOpeners {
public:
    // Adds the opener of `page` under its object name. A name given twice is a fault of the
    // list of makers (std::logic_error).
    void addOpener(const QWidget& page, std::function<void()> opener);
    // The opener of the page of this object name; nothing for an empty or unknown name.
    const std::function<void()>* openerOf(std::string_view name) const;
    // The object names of the pages, in name order.
    std::vector<std::string> pageNames() const;

private:
    std::map<std::string, std::function<void()>, std::less<>> openers_;
};

// Makes a main page on the editor (its panel among the editor's pages) and adds its opener.
using MainPageMaker = void (*)(EditorContext& editor, MainPageOpeners& openers);

// Every main page's maker, in the order of their files' names: the list the build writes
// from the editor's sources (frontend/gui/editor/main_page_makers.cpp.in).
std::span<const MainPageMaker> mainPageMakers();

// Makes every main page on the editor, and gives the table of their openers. The pages may
// call on the editor's shared pages and panels, made before (node, runoff model, salinity,
// calibration and cost pages, the month and distribution panels).
MainPageOpeners makeMainPages(EditorContext& editor);

// What a maker does for most pages: makes the page (a child of the editor's page host),
// adds it to the editor's pages and its open() as its opener.
template <class Page>
Page& addMainPage(EditorContext& editor, MainPageOpeners& openers) {
    auto* page = new Page(editor);
    editor.addPage(page);
    openers.addOpener(*page, [page] { page->open(); });
    return *page;
}

}  // namespace hm::fe

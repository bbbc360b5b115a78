#include "frontend/gui/editor/main_pages.h"

#include <QWidget>

#include <stdexcept>
#include <utility>

#include "frontend/gui/editor/inflow_page.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/urban_runoff_page.h"

namespace hm::fe {

namespace {

// Every page pair's maker of a main page, in the order the pages are made.
constexpr MainPageMaker kMakers[] = {
    makeRuralMainPage,
    makeUrbanRunoffMainPage,
    makeInflowMainPage,
    makeTownMainPage,
};

}  // namespace

void MainPageOpeners::add(const QWidget& page, std::function<void()> opener) {
    std::string name = page.objectName().toStdString();
    if (name.empty() || openers_.count(name))
        throw std::logic_error("main page without a name of its own: '" + name + "'");
    openers_.emplace(std::move(name), std::move(opener));
}

const std::function<void()>* MainPageOpeners::find(std::string_view name) const {
    auto it = openers_.find(name);
    return it == openers_.end() ? nullptr : &it->second;
}

std::vector<std::string> MainPageOpeners::names() const {
    std::vector<std::string> out;
    for (const auto& entry : openers_) out.push_back(entry.first);
    return out;
}

MainPageOpeners makeMainPages(EditorContext& editor) {
    MainPageOpeners openers;
    for (MainPageMaker make : kMakers) make(editor, openers);
    return openers;
}

}  // namespace hm::fe

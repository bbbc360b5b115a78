/*
 * Runs the listed makers once over a fresh table, each adding its opener by page name, and then
 * answers lookups from that table.
 */
#include "frontend/gui/editor/main_pages.h"

#include <QWidget>

#include <stdexcept>
#include <utility>

namespace hm::fe {

void MainPageOpeners::addOpener(const QWidget& page, std::function<void()> opener) {
    std::string name = page.objectName().toStdString();
    // Refusing an empty name here is what makes openerOf("") find nothing.
    if (name.empty() || openers_.count(name))
        throw std::logic_error("main page without a name of its own: '" + name + "'");
    openers_.emplace(std::move(name), std::move(opener));
}

const std::function<void()>* MainPageOpeners::openerOf(std::string_view name) const {
    auto it = openers_.find(name);
    // The pointer leads into the map's own entry: later additions leave it valid, but it must not
    // outlive the table.
    return it == openers_.end() ? nullptr : &it->second;
}

std::vector<std::string> MainPageOpeners::pageNames() const {
    std::vector<std::string> out;
    for (const auto& entry : openers_) out.push_back(entry.first);
    return out;
}

MainPageOpeners makeMainPages(EditorContext& editor) {
    MainPageOpeners openers;
    for (MainPageMaker make : mainPageMakers()) make(editor, openers);
    return openers;
}

}  // namespace hm::fe

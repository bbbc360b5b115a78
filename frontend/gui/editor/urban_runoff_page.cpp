/*
 * Shows an urban runoff node's houses, quality code and surface values, and writes back what the
 * user changes. The table in surfaceValues() ties each surface box to a node-file field and, by
 * its position, to a field of a catch.txt row. Which of the two applies is held only in the ticks,
 * read through chosenSet(), so ticks must be set before boxes are filled. open() ticks the stored
 * choice and fills the page, chooseSet() switches source and refills the surfaces, and
 * applyUrbanRunoff() commits a draft of the node file, together with catch.txt when a set is
 * ticked.
 */
#include "frontend/gui/editor/urban_runoff_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "frontend/gui/editor/catch_sets.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/main_pages.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/node_types.h"
#include "frontend/core/qt_text.h"
#include "frontend/core/project_open.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

// The order of the entries is part of the file format: entry i is field i + 1 of a set's row, so
// "Other Area", entry 10, is field 11. Inserting or moving an entry would shift the fields after
// it. Member pointers let one static table serve the page's own edits.
const std::array<UrbanRunoffPage::SurfaceValue, 14>& UrbanRunoffPage::surfaceValues() {
    using P = UrbanRunoffPage;
    namespace u = nf::urban;
    using Q = nf::Quantity;
    // The pervious losses have no connection share, so their fields start one lower: the initial
    // loss is field 0 there but field 1 for roof and impervious.
    static const std::array<SurfaceValue, 14> values{{
        {&P::roofAreaEdit, "Roof Area", &u::roofArea, 0, kConm2, 1, Q::Area},
        {&P::roofConnectionEdit, "Roof Connection", &u::roofLosses, 0, -1, 2, Q::Share},
        {&P::roofInitialLossEdit, "Roof Initial Loss", &u::roofLosses, 1, kConrain, 2, Q::Depth},
        {&P::roofOngoingEdit, "Roof Ongoing fraction", &u::roofLosses, 2, -1, 2, std::nullopt},
        {&P::roofAntecedentEdit, "Roof Antecedent loss index", &u::roofLosses, 3, -1, 3, std::nullopt},
        {&P::imperviousAreaEdit, "Impervious Area", &u::pavedArea, 0, kConm2, 1, Q::Area},
        {&P::imperviousConnectionEdit, "Impervious Connection", &u::pavedLosses, 0, -1, 2, Q::Share},
        {&P::imperviousInitialLossEdit, "Impervious Initial Loss", &u::pavedLosses, 1, kConrain, 2, Q::Depth},
        {&P::imperviousOngoingEdit, "Impervious Ongoing fraction", &u::pavedLosses, 2, -1, 2, std::nullopt},
        {&P::imperviousAntecedentEdit, "Impervious Antecedent loss index", &u::pavedLosses, 3, -1, 3, std::nullopt},
        {&P::otherAreaEdit, "Other Area", &u::perviousArea, 0, kConm2, 1, Q::Area},
        {&P::otherInitialLossEdit, "Other Initial Loss", &u::perviousLosses, 0, kConrain, 2, Q::Depth},
        {&P::otherOngoingEdit, "Other Ongoing fraction", &u::perviousLosses, 1, -1, 2, std::nullopt},
        {&P::otherAntecedentEdit, "Other Antecedent loss index", &u::perviousLosses, 2, -1, 3, std::nullopt},
    }};
    return values;
}

// Builds the controls at fixed places and declares the boxes last, since the declarations take the
// edit pointers assigned here.
UrbanRunoffPage::UrbanRunoffPage(EditorContext& editor) : EditorPage(editor, "Panelurbro", 289, 305) {
    label("Label25", "Urban Runoff Model Setup", QRect(8, 4, 200, 20));
    helpButton = button("BBilclhelp", "?", QRect(230, 4, 24, 22), [this] { editor_.ShowHelpTopic(511); });
    closeButton = button("BitBtn42", "X", QRect(258, 4, 24, 22), [this] { closePage(); });
    label("Label38", "Number of Houses", QRect(8, 30, 110, 20));
    housesEdit = edit("Ehouses", "100", QRect(120, 28, 60, 22));
    label("Label111", "Quality out", QRect(186, 30, 60, 20));
    qualityOutEdit = edit("Equrbout", "5", QRect(246, 28, 36, 22));
    label("Label118", "Catchment characteristic sets", QRect(8, 54, 200, 20));
    localCheck = checkBox("CBlocaldata", "Local", QRect(8, 74, 50, 20));
    // The clicked signal comes from the user's click and not from setChecked(), so chooseSet() and
    // open() can set the ticks without starting another choice.
    connectGuarded(localCheck, &QCheckBox::clicked, this, [this] { chooseSet(0); });
    for (int n = 1; n <= 5; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        // Set n carries the caption of its catch.txt row: n = 1 is "Set16" and n = 5 is "Set20".
        setChecks[at] = checkBox(("CBset" + std::to_string(n)).c_str(), QString("Set%1").arg(15 + n),
                                 QRect(58 + (n - 1) * 46, 74, 46, 20));
        // n is captured by value, as each box must keep its own set number after the loop has
        // moved on.
        connectGuarded(setChecks[at], &QCheckBox::clicked, this, [this, n] { chooseSet(n); });
    }
    label("Lurb8", "Roof", QRect(110, 100, 56, 18));
    label("Lurb7", "Impervious", QRect(168, 100, 60, 18));
    label("Lurb6", "Other ", QRect(230, 100, 56, 18));
    const char* rows[] = {"Lurb4", "Lurb5", "Lurb1", "Lurb2", "Lurb3"};
    const char* rowText[] = {"Area", "Connection", "Initial Loss", "Ongoing fraction", "Antecedent loss index"};
    for (int r = 0; r < 5; ++r) label(rows[r], rowText[r], QRect(4, 122 + r * 26, 104, 20));
    // Places an edit on the surface grid: column 2, row 3 lands at x = 110 + 116 = 226 and y = 120
    // + 78 = 198. Column 2, row 1 stays empty because the other surface has no connection.
    auto cell = [this](const char* name, int column, int row) {
        return edit(name, "0", QRect(110 + column * 58, 120 + row * 26, 54, 22));
    };
    roofAreaEdit = cell("Eroof", 0, 0);
    imperviousAreaEdit = cell("Epave1", 1, 0);
    otherAreaEdit = cell("Epave2", 2, 0);
    roofConnectionEdit = cell("Erconnect", 0, 1);
    imperviousConnectionEdit = cell("Epconnect", 1, 1);
    roofInitialLossEdit = cell("Eurb6", 0, 2);
    imperviousInitialLossEdit = cell("Eurb1", 1, 2);
    otherInitialLossEdit = cell("Eurb4", 2, 2);
    roofOngoingEdit = cell("Eurb7", 0, 3);
    imperviousOngoingEdit = cell("Eurb2", 1, 3);
    otherOngoingEdit = cell("Eurb5", 2, 3);
    roofAntecedentEdit = cell("Eurb8", 0, 4);
    imperviousAntecedentEdit = cell("Eurb3", 1, 4);
    otherAntecedentEdit = cell("Eurb9", 2, 4);
    areaUnitLabel = label("Luarea", "m^2", QRect(4, 252, 50, 18));
    lossUnitLabel = label("Luloss", "mm", QRect(60, 252, 50, 18));
    salinityModelButton = button("BBsalmodcoeff", "Salinity model", QRect(150, 270, 132, 28),
                                 [this] { editor_.salinityPage->openForUrban(); });
    applyButton = pageApply(button("BBurosave", "Apply Changes", QRect(8, 270, 120, 28), [this] { applyUrbanRunoff(); }));
    declareBoxes();
}

// Tells the editor which field each box stands for, with its decimals, unit and bound; showing and
// writing then both go through these declarations.
void UrbanRunoffPage::declareBoxes() {
    namespace u = nf::urban;
    editor_.declareBox(nodeBox(housesEdit, "Number of Houses", u::houses)
                           .shownWith(1)
                           .within(nf::BoundOf(nf::Quantity::Dwellings)));
    editor_.declareBox(nodeBox(qualityOutEdit, "Quality out", u::qualityCode)
                           .shownWith(0)
                           .wholeNumber()
                           .within(nf::BoundOf(nf::Quantity::QualityCode)));
    // Each surface box shows and writes the node's own field under "Local", or its value in
    // the characteristic set chosen (field 0 of the set's catch.txt row is its code).
    for (std::size_t i = 0; i < surfaceValues().size(); ++i) {
        const SurfaceValue& v = surfaceValues()[i];
        const nf::NodeLine* line = v.line;
        const std::size_t field = v.field;
        // The content rule asks chosenSet() when it is called rather than now, so one declaration
        // follows the ticks. With set 2 ticked, "Impervious Area" (entry 5) stands for field 6 of
        // catch.txt row 17; with no tick it stands for no field.
        BoxDeclaration d = nodeBox(this->*(v.edit), v.caption, *line, field)
                               .shownWith(v.shownDecimals)
                               .forContent([this, line, field, i](const std::string&) -> std::optional<BoxField> {
                                   const std::optional<int> set = chosenSet();
                                   if (!set) return std::nullopt;
                                   if (*set == 0) return BoxField{BoxFile::Node, line->index, field, {}, line};
                                   return BoxField{BoxFile::Catch, setRow(*set), i + 1, {}, nullptr};
                               });
        // -1 marks a value without a display unit and must not reach the cast to a slot.
        if (v.factor >= 0) d.inUnit(editor_, static_cast<UnitFactorSlot>(v.factor));
        if (v.holds) d.within(nf::BoundOf(*v.holds));
        editor_.declareBox(std::move(d));
    }
}

// Valid for sets 1 to 5 only: 0 ("Local") would give the row before the first set, so callers deal
// with it beforehand.
std::size_t UrbanRunoffPage::setRow(int set) { return static_cast<std::size_t>(kFirstUrbanSetRow + set - 1); }

// "Local" is asked first and then the sets in rising order, so the first tick found decides if
// several were set.
std::optional<int> UrbanRunoffPage::chosenSet() const {
    if (localCheck->isChecked()) return 0;
    for (int n = 1; n <= kUrbanSetCount; ++n)
        if (setChecks[static_cast<std::size_t>(n - 1)]->isChecked()) return n;
    return std::nullopt;
}

// Fills the page from the node's stored lines; the order runs from ticks to catch.txt lines to
// boxes, as each step depends on the one before.
void UrbanRunoffPage::open() {
    editor_.openPanel(*this);
    areaUnitLabel->setText(qs(editor_.unitName(kUrbanArea)));
    lossUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
    // "Local" is the starting state and stays ticked when the stored choice is not exactly one of
    // the texts "1" to "5".
    for (auto* box : setChecks) box->setChecked(false);
    localCheck->setChecked(true);
    const std::string choice = editor_.nodeFileLines.at(nf::urban::urbanSet);
    for (int n = 1; n <= kUrbanSetCount; ++n)
        if (choice == std::to_string(n)) {
            setChecks[static_cast<std::size_t>(n - 1)]->setChecked(true);
            localCheck->setChecked(false);
        }
    const hm::TextLines catchLines = chosenSetLines();
    editor_.showDeclaredBoxes(*this, {&catchLines});
}

// Reads catch.txt anew at each call. "Local" and no tick give empty lines, while a file that
// cannot be loaded or lacks the row is refused by exception.
hm::TextLines UrbanRunoffPage::chosenSetLines() const {
    hm::TextLines lines;
    const std::optional<int> set = chosenSet();
    if (!set || *set == 0) return lines;
    if (auto refused = loadProjectFile(lines, editor_.catchPath(), "catch.txt")) throw ApplyRefused(*refused);
    // The row is an index from 0, so set 5 at row 20 needs at least 21 lines.
    if (setRow(*set) >= lines.size()) throw ApplyRefused("catch.txt has no set " + std::to_string(setRow(*set)));
    return lines;
}

// Refills only the surface boxes, one by one, so numbers typed for houses or quality out survive a
// change of set.
void UrbanRunoffPage::fillSurfaces() {
    const hm::TextLines catchLines = chosenSetLines();
    // The surface boxes show what the chosen values hold (what an apply compares them with);
    // the choice itself stays a change.
    for (const SurfaceValue& v : surfaceValues()) {
        QLineEdit& box = *(this->*(v.edit));
        editor_.showDeclaredBoxes(box, {&catchLines});
        editor_.panelRefilled(box);
    }
}

// Plain check boxes do not exclude each other, so the ticks are set by hand; clicking the ticked
// box again ticks it back on. They must stand before fillSurfaces(), which reads them.
void UrbanRunoffPage::chooseSet(int n) {
    localCheck->setChecked(n == 0);
    for (int k = 1; k <= kUrbanSetCount; ++k) setChecks[static_cast<std::size_t>(k - 1)]->setChecked(k == n);
    fillSurfaces();
}

// Builds and commits the change inside runApply(); a refusal is thrown before the commit, and a
// commit that returns false leaves the page open.
void UrbanRunoffPage::applyUrbanRunoff() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        if (draft.get(nf::head::typeCode) != std::to_string(kTypeUrbanRunoff))
            throw ApplyRefused("This page is for urban runoff nodes (type 13) - nothing was written");
        const std::optional<int> set = chosenSet();
        if (!set) throw ApplyRefused("Choose Local or a set - nothing was written");
        // Compared as numbers, so a stored text of equal value keeps its spelling. A text that is
        // no number differs from any set and is replaced.
        if (ReadNumberText(draft.get(nf::urban::urbanSet)) != static_cast<double>(*set))
            draft.setWhole(nf::urban::urbanSet, std::to_string(*set));
        if (*set == 0) {
            editor_.writeDeclaredBoxes(*this, draft);
            if (!editor_.commit(draft)) return;
        } else {
            // The rows are loaded again for the apply, and a copy is kept before the boxes write
            // into them, since the commit takes both the earlier and the changed lines.
            hm::TextLines catchLines = chosenSetLines();
            const hm::TextLines storedCatch = catchLines;
            editor_.writeDeclaredBoxes(*this, draft, {&catchLines});
            if (!editor_.commitWithCatch(draft, storedCatch, catchLines)) return;
        }
        hide();
        editor_.goHome();
    });
}

// Leaves without building a draft, so typed values are not written.
void UrbanRunoffPage::closePage() {
    editor_.goHome();
    hide();
}

void makeUrbanRunoffMainPage(EditorContext& editor, MainPageOpeners& openers) {
    editor.urbanRunoffPage = &addMainPage<UrbanRunoffPage>(editor, openers);
}

}  // namespace hm::fe

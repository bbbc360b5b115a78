#include "frontend/gui/editor/urban_runoff_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "frontend/gui/editor/catch_sets.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/main_pages.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_types.h"
#include "frontend/core/qt_text.h"
#include "frontend/core/project_open.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// A surface field of lines 25, 27 and 29: a field with a character that cannot be part of
// a number reads "0" when the page opens.
std::string numberOrZero(const std::string& field) {
    for (char c : field)
        if (std::string_view("1234567890.+-,;:/").find(c) == std::string_view::npos) return "0";
    return field;
}

const std::string& field(const std::vector<std::string>& fields, std::size_t i, std::size_t line) {
    if (i >= fields.size())
        throw ApplyRefused("Line " + std::to_string(line) + " of the node file holds too few values");
    return fields[i];
}

}  // namespace

const std::array<UrbanRunoffPage::SetValue, 14>& UrbanRunoffPage::setValues() {
    using P = UrbanRunoffPage;
    static const std::array<SetValue, 14> values{{
        {&P::roofAreaEdit, kConm2, 2},
        {&P::roofConnectionEdit, -1, 2},
        {&P::roofInitialLossEdit, kConrain, 2},
        {&P::roofOngoingEdit, -1, 2},
        {&P::roofAntecedentEdit, -1, 0},
        {&P::imperviousAreaEdit, kConm2, 1},
        {&P::imperviousConnectionEdit, -1, 2},
        {&P::imperviousInitialLossEdit, kConrain, 2},
        {&P::imperviousOngoingEdit, -1, 2},
        {&P::imperviousAntecedentEdit, -1, 0},
        {&P::otherAreaEdit, kConm2, 1},
        {&P::otherInitialLossEdit, kConrain, 2},
        {&P::otherOngoingEdit, -1, 2},
        {&P::otherAntecedentEdit, -1, 0},
    }};
    return values;
}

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
    connectGuarded(localCheck, &QCheckBox::clicked, this, [this] { chooseSet(0); });
    for (int n = 1; n <= 5; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        setChecks[at] = checkBox(("CBset" + std::to_string(n)).c_str(), QString("Set%1").arg(15 + n),
                                 QRect(58 + (n - 1) * 46, 74, 46, 20));
        connectGuarded(setChecks[at], &QCheckBox::clicked, this, [this, n] { chooseSet(n); });
    }
    label("Lurb8", "Roof", QRect(110, 100, 56, 18));
    label("Lurb7", "Impervious", QRect(168, 100, 60, 18));
    label("Lurb6", "Other ", QRect(230, 100, 56, 18));
    const char* rows[] = {"Lurb4", "Lurb5", "Lurb1", "Lurb2", "Lurb3"};
    const char* rowText[] = {"Area", "Connection", "Initial Loss", "Ongoing fraction", "Antecedent loss index"};
    for (int r = 0; r < 5; ++r) label(rows[r], rowText[r], QRect(4, 122 + r * 26, 104, 20));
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
    applyButton = button("BBurosave", "Apply Changes", QRect(8, 270, 120, 28), [this] { applyUrbanRunoff(); });
}

void UrbanRunoffPage::open() {
    editor_.openPanel(*this);
    areaUnitLabel->setText(qs(editor_.unitName(kUrbanArea)));
    lossUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
    const hm::TextLines& lines = editor_.nodeFileLines;
    housesEdit->setText(qs(FormatDecimals(lines.at(nf::urban::houses), 1)));
    qualityOutEdit->setText(qs(FormatDecimals(lines.at(nf::urban::qualityCode), 0)));
    loadLocal();
    for (auto* box : setChecks) box->setChecked(false);
    localCheck->setChecked(true);
    const std::string choice = lines.at(nf::urban::urbanSet);
    for (int n = 1; n <= 5; ++n)
        if (choice == std::to_string(n)) {
            setChecks[static_cast<std::size_t>(n - 1)]->setChecked(true);
            localCheck->setChecked(false);
            loadSet(n);
        }
}

void UrbanRunoffPage::loadLocal() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const float area = editor_.unitFactors[kConm2];
    const float rain = editor_.unitFactors[kConrain];
    roofAreaEdit->setText(qs(FormatForDisplay(lines.at(nf::urban::roofArea), 1, area)));
    imperviousAreaEdit->setText(qs(FormatForDisplay(lines.at(nf::urban::pavedArea), 1, area)));
    otherAreaEdit->setText(qs(FormatForDisplay(lines.at(nf::urban::perviousArea), 1, area)));
    auto fill = [&](std::size_t line, std::array<QLineEdit*, 4> edits, std::array<int, 4> decimals, int lossAt) {
        std::vector<std::string> fields = SplitFields(lines.at(line));
        for (std::size_t i = 0; i < 4; ++i) {
            if (!edits[i]) continue;
            const std::string text = numberOrZero(field(fields, i, line));
            if (static_cast<int>(i) == lossAt) edits[i]->setText(qs(FormatForDisplay(text, 2, rain)));
            else edits[i]->setText(qs(FormatDecimals(text, decimals[i])));
        }
    };
    fill(nf::urban::roofLosses, {roofConnectionEdit, roofInitialLossEdit, roofOngoingEdit, roofAntecedentEdit},
         {2, 2, 2, 3}, 1);
    fill(nf::urban::pavedLosses,
         {imperviousConnectionEdit, imperviousInitialLossEdit, imperviousOngoingEdit, imperviousAntecedentEdit},
         {2, 2, 2, 3}, 1);
    fill(nf::urban::perviousLosses, {otherInitialLossEdit, otherOngoingEdit, otherAntecedentEdit, nullptr},
         {2, 2, 3, 0}, 0);
}

void UrbanRunoffPage::loadSet(int n) {
    hm::TextLines lines;
    if (auto refused = loadProjectFile(lines, editor_.catchPath(), "catch.txt")) throw ApplyRefused(*refused);
    const std::size_t row = static_cast<std::size_t>(kFirstUrbanSetRow + n - 1);
    if (row >= lines.size()) throw ApplyRefused("catch.txt has no set " + std::to_string(row));
    CatchSetRow set = ReadCatchSetRow(lines.lines()[row]);
    std::array<std::string, 14> texts;
    for (std::size_t i = 0; i < 14; ++i) {
        const SetValue& v = setValues()[i];
        double value = static_cast<double>(set.values[i + 1]);
        if (v.factor >= 0)
            value = static_cast<double>(set.values[i + 1] * editor_.unitFactors[static_cast<std::size_t>(v.factor)]);
        texts[i] = FormatDecimals(GeneralNumberText(value), v.shownDecimals);
    }
    for (std::size_t i = 0; i < 14; ++i) (this->*(setValues()[i].edit))->setText(qs(texts[i]));
}

void UrbanRunoffPage::chooseSet(int n) {
    localCheck->setChecked(false);
    for (auto* box : setChecks) box->setChecked(false);
    if (n == 0) {
        localCheck->setChecked(true);
        loadLocal();
    } else {
        setChecks[static_cast<std::size_t>(n - 1)]->setChecked(true);
        loadSet(n);
    }
}

void UrbanRunoffPage::applyUrbanRunoff() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        if (draft.get(nf::head::typeCode) != std::to_string(kTypeUrbanRunoff))
            throw ApplyRefused("This page is for urban runoff nodes (type 13) - nothing was written");
        const float area = editor_.unitFactors[kConm2];
        const float rain = editor_.unitFactors[kConrain];
        int set = 0;
        for (int n = 5; n >= 1; --n)
            if (setChecks[static_cast<std::size_t>(n - 1)]->isChecked()) set = n;
        if (!localCheck->isChecked() && set == 0) throw ApplyRefused("Choose Local or a set - nothing was written");
        std::string houses = FormatDecimals(fieldAmountText(housesEdit), 1);
        draft.setEdit(housesEdit, houses);
        draft.set(nf::urban::houses, houses);
        std::string quality = FormatDecimals(fieldNumberText(qualityOutEdit), 0);
        draft.setEdit(qualityOutEdit, quality);
        draft.set(nf::urban::qualityCode, quality);
        auto rewrite = [&draft](QLineEdit* e, int decimals) {
            std::string t = FormatDecimals(fieldNumberText(e), decimals);
            draft.setEdit(e, t);
            return t;
        };
        if (localCheck->isChecked()) {
            draft.set(nf::urban::roofArea, FormatForStore(fieldAmountText(roofAreaEdit), 1, area));
            std::string rc = TextToFloatChecked(fieldNumberText(roofConnectionEdit), 0.0f) > 1.0f
                                 ? "1.00"
                                 : fieldNumberText(roofConnectionEdit);
            rc = FormatDecimals(rc, 2);
            draft.setEdit(roofConnectionEdit, rc);
            std::string roofLoss = FormatForStore(fieldAmountText(roofInitialLossEdit), 2, rain);
            std::string r7 = rewrite(roofOngoingEdit, 2), r8 = rewrite(roofAntecedentEdit, 2);
            draft.set(nf::urban::roofLosses, rc + ";" + roofLoss + ";" + r7 + ";" + r8 + ";");
            draft.set(nf::urban::pavedArea, FormatForStore(fieldAmountText(imperviousAreaEdit), 1, area));
            std::string pc = TextToFloatChecked(fieldNumberText(imperviousConnectionEdit), 0.0f) > 1.0f
                                 ? "1"
                                 : fieldNumberText(imperviousConnectionEdit);
            pc = FormatDecimals(pc, 2);
            draft.setEdit(imperviousConnectionEdit, pc);
            std::string paveLoss = FormatForStore(fieldAmountText(imperviousInitialLossEdit), 2, rain);
            std::string p2 = rewrite(imperviousOngoingEdit, 2), p3 = rewrite(imperviousAntecedentEdit, 2);
            draft.set(nf::urban::pavedLosses, pc + ";" + paveLoss + ";" + p2 + ";" + p3 + ";");
            draft.set(nf::urban::perviousArea, FormatForStore(fieldAmountText(otherAreaEdit), 1, area));
            std::string otherLoss = FormatForStore(fieldAmountText(otherInitialLossEdit), 2, rain);
            std::string o5 = rewrite(otherOngoingEdit, 2), o9 = rewrite(otherAntecedentEdit, 2);
            draft.set(nf::urban::perviousLosses, otherLoss + ";" + o5 + ";" + o9 + ";");
            draft.set(nf::urban::urbanSet, "0");
            if (!editor_.commit(draft)) return;
        } else {
            draft.set(nf::urban::urbanSet, std::to_string(set));
            hm::TextLines catchLines;
            if (auto refused = loadProjectFile(catchLines, editor_.catchPath(), "catch.txt"))
                throw ApplyRefused(*refused);
            const std::size_t row = static_cast<std::size_t>(kFirstUrbanSetRow + set - 1);
            if (row >= catchLines.size()) throw ApplyRefused("catch.txt has no set " + std::to_string(row));
            std::array<std::string, 14> values;
            for (std::size_t i = 0; i < 14; ++i) {
                const SetValue& v = setValues()[i];
                QLineEdit* e = this->*(v.edit);
                values[i] = v.factor >= 0 ? FormatForStore(fieldAmountText(e), 2,
                                                           editor_.unitFactors[static_cast<std::size_t>(v.factor)])
                                          : FormatDecimals(fieldNumberText(e), 2);
            }
            const hm::TextLines storedCatch = catchLines;
            catchLines.lines()[row] = FormatUrbanSetRow(values);
            if (!editor_.commitWithCatch(draft, storedCatch, catchLines)) return;
        }
        hide();
        editor_.goHome();
    });
}

void UrbanRunoffPage::closePage() {
    editor_.goHome();
    hide();
}

void makeUrbanRunoffMainPage(EditorContext& editor, MainPageOpeners& openers) {
    editor.urbanRunoffPage = &addMainPage<UrbanRunoffPage>(editor, openers);
}

}  // namespace hm::fe

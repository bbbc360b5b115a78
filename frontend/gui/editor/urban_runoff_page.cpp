#include "frontend/gui/editor/urban_runoff_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "frontend/gui/editor/catch_sets.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_types.h"
#include "frontend/core/qt_text.h"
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
        {&P::Eroof, kConm2, 2},     {&P::Erconnect, -1, 2}, {&P::Eurb6, kConrain, 2},
        {&P::Eurb7, -1, 2},         {&P::Eurb8, -1, 0},     {&P::Epave1, kConm2, 1},
        {&P::Epconnect, -1, 2},     {&P::Eurb1, kConrain, 2}, {&P::Eurb2, -1, 2},
        {&P::Eurb3, -1, 0},         {&P::Epave2, kConm2, 1}, {&P::Eurb4, kConrain, 2},
        {&P::Eurb5, -1, 2},         {&P::Eurb9, -1, 0},
    }};
    return values;
}

UrbanRunoffPage::UrbanRunoffPage(EditorContext& editor) : EditorPage(editor, "Panelurbro", 289, 305) {
    label("Label25", "Urban Runoff Model Setup", QRect(8, 4, 200, 20));
    BBilclhelp = button("BBilclhelp", "?", QRect(230, 4, 24, 22), [this] { editor_.ShowHelpTopic(511); });
    BitBtn42 = button("BitBtn42", "X", QRect(258, 4, 24, 22), [this] { BitBtn42Click(); });
    label("Label38", "Number of Houses", QRect(8, 30, 110, 20));
    Ehouses = edit("Ehouses", "100", QRect(120, 28, 60, 22));
    label("Label111", "Quality out", QRect(186, 30, 60, 20));
    Equrbout = edit("Equrbout", "5", QRect(246, 28, 36, 22));
    label("Label118", "Catchment characteristic sets", QRect(8, 54, 200, 20));
    CBlocaldata = checkBox("CBlocaldata", "Local", QRect(8, 74, 50, 20));
    connectGuarded(CBlocaldata, &QCheckBox::clicked, this, [this] { CBsetClick(0); });
    for (int n = 1; n <= 5; ++n) {
        const auto at = static_cast<std::size_t>(n - 1);
        CBset[at] = checkBox(("CBset" + std::to_string(n)).c_str(), QString("Set%1").arg(15 + n),
                             QRect(58 + (n - 1) * 46, 74, 46, 20));
        connectGuarded(CBset[at], &QCheckBox::clicked, this, [this, n] { CBsetClick(n); });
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
    Eroof = cell("Eroof", 0, 0);
    Epave1 = cell("Epave1", 1, 0);
    Epave2 = cell("Epave2", 2, 0);
    Erconnect = cell("Erconnect", 0, 1);
    Epconnect = cell("Epconnect", 1, 1);
    Eurb6 = cell("Eurb6", 0, 2);
    Eurb1 = cell("Eurb1", 1, 2);
    Eurb4 = cell("Eurb4", 2, 2);
    Eurb7 = cell("Eurb7", 0, 3);
    Eurb2 = cell("Eurb2", 1, 3);
    Eurb5 = cell("Eurb5", 2, 3);
    Eurb8 = cell("Eurb8", 0, 4);
    Eurb3 = cell("Eurb3", 1, 4);
    Eurb9 = cell("Eurb9", 2, 4);
    Luarea = label("Luarea", "m^2", QRect(4, 252, 50, 18));
    Luloss = label("Luloss", "mm", QRect(60, 252, 50, 18));
    BBsalmodcoeff = button("BBsalmodcoeff", "Salinity model", QRect(150, 270, 132, 28),
                           [this] { editor_.salinityPage->openForUrban(); });
    BBurosave = button("BBurosave", "Apply Changes", QRect(8, 270, 120, 28), [this] { BBurosaveClick(); });
}

void UrbanRunoffPage::open() {
    editor_.openPanel(*this);
    Luarea->setText(qs(editor_.unitName(kUrbanArea)));
    Luloss->setText(qs(editor_.unitName(kRainRunoff)));
    const hm::TextLines& lines = editor_.nodeFileLines;
    Ehouses->setText(qs(FormatDecimals(lines.at(nf::urban::houses), 1)));
    Equrbout->setText(qs(FormatDecimals(lines.at(nf::urban::qualityCode), 0)));
    loadLocal();
    for (auto* box : CBset) box->setChecked(false);
    CBlocaldata->setChecked(true);
    const std::string choice = lines.at(nf::urban::urbanSet);
    for (int n = 1; n <= 5; ++n)
        if (choice == std::to_string(n)) {
            CBset[static_cast<std::size_t>(n - 1)]->setChecked(true);
            CBlocaldata->setChecked(false);
            loadSet(n);
        }
}

void UrbanRunoffPage::loadLocal() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const float area = editor_.unitFactors[kConm2];
    const float rain = editor_.unitFactors[kConrain];
    Eroof->setText(qs(FormatForDisplay(lines.at(nf::urban::roofArea), 1, area)));
    Epave1->setText(qs(FormatForDisplay(lines.at(nf::urban::pavedArea), 1, area)));
    Epave2->setText(qs(FormatForDisplay(lines.at(nf::urban::perviousArea), 1, area)));
    auto fill = [&](std::size_t line, std::array<QLineEdit*, 4> edits, std::array<int, 4> decimals, int lossAt) {
        std::vector<std::string> fields = SplitFields(lines.at(line));
        for (std::size_t i = 0; i < 4; ++i) {
            if (!edits[i]) continue;
            const std::string text = numberOrZero(field(fields, i, line));
            if (static_cast<int>(i) == lossAt) edits[i]->setText(qs(FormatForDisplay(text, 2, rain)));
            else edits[i]->setText(qs(FormatDecimals(text, decimals[i])));
        }
    };
    fill(nf::urban::roofLosses, {Erconnect, Eurb6, Eurb7, Eurb8}, {2, 2, 2, 3}, 1);
    fill(nf::urban::pavedLosses, {Epconnect, Eurb1, Eurb2, Eurb3}, {2, 2, 2, 3}, 1);
    fill(nf::urban::perviousLosses, {Eurb4, Eurb5, Eurb9, nullptr}, {2, 2, 3, 0}, 0);
}

void UrbanRunoffPage::loadSet(int n) {
    hm::TextLines lines;
    if (!lines.load(editor_.catchPath())) throw ApplyRefused("Cant open - " + editor_.catchPath().string());
    const std::size_t row = static_cast<std::size_t>(kFirstUrbanSetRow + n - 1);
    if (row >= lines.size()) throw ApplyRefused("catch.txt has no set " + std::to_string(row));
    CatchSetRow set = ReadCatchSetRow(lines.lines()[row]);
    std::array<std::string, 14> texts;
    for (std::size_t i = 0; i < 14; ++i) {
        const SetValue& v = setValues()[i];
        double value = static_cast<double>(set.values[i + 1]);
        if (v.factor >= 0) value = static_cast<double>(set.values[i + 1] * editor_.unitFactors[static_cast<std::size_t>(v.factor)]);
        texts[i] = FormatDecimals(GeneralNumberText(value), v.shownDecimals);
    }
    for (std::size_t i = 0; i < 14; ++i) (this->*(setValues()[i].edit))->setText(qs(texts[i]));
}

void UrbanRunoffPage::CBsetClick(int n) {
    CBlocaldata->setChecked(false);
    for (auto* box : CBset) box->setChecked(false);
    if (n == 0) {
        CBlocaldata->setChecked(true);
        loadLocal();
    } else {
        CBset[static_cast<std::size_t>(n - 1)]->setChecked(true);
        loadSet(n);
    }
}

void UrbanRunoffPage::BBurosaveClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        if (draft.get(nf::head::typeCode) != std::to_string(kTypeUrbanRunoff))
            throw ApplyRefused("This page is for urban runoff nodes (type 13) - nothing was written");
        const float area = editor_.unitFactors[kConm2];
        const float rain = editor_.unitFactors[kConrain];
        int set = 0;
        for (int n = 5; n >= 1; --n)
            if (CBset[static_cast<std::size_t>(n - 1)]->isChecked()) set = n;
        if (!CBlocaldata->isChecked() && set == 0)
            throw ApplyRefused("Choose Local or a set - nothing was written");
        std::string houses = FormatDecimals(fieldAmountText(Ehouses), 1);
        draft.setEdit(Ehouses, houses);
        draft.set(nf::urban::houses, houses);
        std::string quality = FormatDecimals(fieldNumberText(Equrbout), 0);
        draft.setEdit(Equrbout, quality);
        draft.set(nf::urban::qualityCode, quality);
        auto rewrite = [&draft](QLineEdit* e, int decimals) {
            std::string t = FormatDecimals(fieldNumberText(e), decimals);
            draft.setEdit(e, t);
            return t;
        };
        if (CBlocaldata->isChecked()) {
            draft.set(nf::urban::roofArea, FormatForStore(fieldAmountText(Eroof), 1, area));
            std::string rc = TextToFloatChecked(fieldNumberText(Erconnect), 0.0f) > 1.0f ? "1.00" : fieldNumberText(Erconnect);
            rc = FormatDecimals(rc, 2);
            draft.setEdit(Erconnect, rc);
            std::string roofLoss = FormatForStore(fieldAmountText(Eurb6), 2, rain);
            std::string r7 = rewrite(Eurb7, 2), r8 = rewrite(Eurb8, 2);
            draft.set(nf::urban::roofLosses, rc + ";" + roofLoss + ";" + r7 + ";" + r8 + ";");
            draft.set(nf::urban::pavedArea, FormatForStore(fieldAmountText(Epave1), 1, area));
            std::string pc = TextToFloatChecked(fieldNumberText(Epconnect), 0.0f) > 1.0f ? "1" : fieldNumberText(Epconnect);
            pc = FormatDecimals(pc, 2);
            draft.setEdit(Epconnect, pc);
            std::string paveLoss = FormatForStore(fieldAmountText(Eurb1), 2, rain);
            std::string p2 = rewrite(Eurb2, 2), p3 = rewrite(Eurb3, 2);
            draft.set(nf::urban::pavedLosses, pc + ";" + paveLoss + ";" + p2 + ";" + p3 + ";");
            draft.set(nf::urban::perviousArea, FormatForStore(fieldAmountText(Epave2), 1, area));
            std::string otherLoss = FormatForStore(fieldAmountText(Eurb4), 2, rain);
            std::string o5 = rewrite(Eurb5, 2), o9 = rewrite(Eurb9, 2);
            draft.set(nf::urban::perviousLosses, otherLoss + ";" + o5 + ";" + o9 + ";");
            draft.set(nf::urban::urbanSet, "0");
            if (!editor_.commit(draft)) return;
        } else {
            draft.set(nf::urban::urbanSet, std::to_string(set));
            hm::TextLines catchLines;
            if (!catchLines.load(editor_.catchPath()))
                throw ApplyRefused("Cant open - " + editor_.catchPath().string());
            const std::size_t row = static_cast<std::size_t>(kFirstUrbanSetRow + set - 1);
            if (row >= catchLines.size()) throw ApplyRefused("catch.txt has no set " + std::to_string(row));
            std::array<std::string, 14> values;
            for (std::size_t i = 0; i < 14; ++i) {
                const SetValue& v = setValues()[i];
                QLineEdit* e = this->*(v.edit);
                values[i] = v.factor >= 0
                                ? FormatForStore(fieldAmountText(e), 2, editor_.unitFactors[static_cast<std::size_t>(v.factor)])
                                : FormatDecimals(fieldNumberText(e), 2);
            }
            catchLines.lines()[row] = FormatUrbanSetRow(values);
            if (!editor_.commitWithCatch(draft, catchLines)) return;
        }
        hide();
        editor_.goHome();
    });
}

void UrbanRunoffPage::BitBtn42Click() {
    editor_.goHome();
    hide();
}

}  // namespace hm::fe

#include "frontend/gui/editor/runoff_model_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/gui/editor/catch_sets.h"
#include "frontend/gui/editor/editor_help.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/runoff_models.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_types.h"
#include "frontend/core/project.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "frontend/core/project_open.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/core/runoff_parameters.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// The property of a parameter's edit holding the default its model's choice put up.
constexpr const char* kModelDefault = "hmModelDefault";

hm::TextLines loadCatch(const EditorContext& editor) {
    hm::TextLines lines;
    if (auto refused = loadProjectFile(lines, editor.catchPath(), "catch.txt")) throw ApplyRefused(*refused);
    return lines;
}

const std::string& catchRow(const hm::TextLines& lines, int set) {
    if (set < 0 || static_cast<std::size_t>(set) >= lines.size())
        throw ApplyRefused("catch.txt has no set " + std::to_string(set));
    return lines.lines()[static_cast<std::size_t>(set)];
}

}  // namespace

RunoffModelPage::RunoffModelPage(EditorContext& editor) : EditorPage(editor, "Panelrofact", 560, 470) {
    label("Lrofacttitle", "Runoff Model Setup", QRect(8, 4, 200, 20));
    helpButton = button("BBmodrfrohelp", "?", QRect(500, 4, 24, 22), [this] { showModelHelp(); });
    closeButton = button("Brofactclose", "X", QRect(528, 4, 24, 22), [this] { closePage(); });
    label("Lcatchset", "Catchment Set", QRect(8, 30, 90, 20));
    setNumberEdit = edit("Erfroset", "1", QRect(100, 28, 40, 22));
    label("Lsethint", "(value 1 - 15)", QRect(146, 30, 90, 20));
    label("Lparamsreq", "Parameters required", QRect(250, 30, 120, 20));
    parameterCountEdit = edit("Edit21", "12", QRect(372, 28, 40, 22));
    // The count the model shown needs: shown, never typed.
    parameterCountEdit->setReadOnly(true);
    for (int i = 0; i < 15; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int y = 58 + i * 24;
        parameterNameLabels[at] = label(("Lrfrod" + std::to_string(i + 1)).c_str(), " ", QRect(8, y + 2, 200, 20));
        parameterEdits[at] = edit(("Erfro" + std::to_string(i + 1)).c_str(), "0", QRect(210, y, 80, 22));
        parameterUnitLabels[at] = label(("Lrfro" + std::to_string(i + 1)).c_str(), " ", QRect(294, y + 2, 40, 20));
    }
    const auto& captions = runoffModelCaptions();
    for (int b = 0; b < 15; ++b) {
        const auto at = static_cast<std::size_t>(b);
        modelChecks[at] = checkBox(("CBrfro" + std::to_string(b + 1)).c_str(), captions[at],
                                   QRect(350 + (b / 8) * 100, 58 + (b % 8) * 24, 96, 22));
        connectGuarded(modelChecks[at], &QCheckBox::clicked, this, [this, b] {
            if (b < 10) chooseModel(b + 1);
            else resetModelChoice();
        });
    }
    label("Linitial", "Initial Conditions", QRect(350, 260, 150, 20));
    soilStoreLabel = label("Lsstore", "Soil Store", QRect(350, 284, 80, 20));
    soilStoreEdit = edit("Esstore", "0", QRect(430, 282, 60, 22));
    label("Lgstore", "Ground Store", QRect(350, 310, 80, 20));
    groundStoreEdit = edit("Egstore", "0", QRect(430, 308, 60, 22));
    storeUnitLabel = label("Lstoreunits", "mm", QRect(494, 296, 50, 20));
    modelChangedLabel = label("LWarning", "Warning! you have changed model type in this Set", QRect(8, 422, 300, 20));
    modelChangedHelpButton = button("BBwarning", "?", QRect(310, 420, 24, 22), [this] { editor_.ShowHelpTopic(516); });
    runoffFilePanel = new QFrame(this);
    runoffFilePanel->setObjectName("Prfrofile");
    runoffFilePanel->setGeometry(350, 340, 200, 56);
    auto* fileLabel = new QLabel("RFRO file", runoffFilePanel);
    fileLabel->setGeometry(4, 2, 100, 20);
    runoffFileEdit = new QLineEdit("rfro_local.txt", runoffFilePanel);
    runoffFileEdit->setObjectName("Erfrofile");
    runoffFileEdit->setGeometry(4, 26, 190, 22);
    applyButton = pageApply(button("BBsaveruralpar", "Apply Changes", QRect(400, 430, 120, 28), [this] { applyRunoffModel(); }));
    connectGuarded(setNumberEdit, &QLineEdit::textChanged, this, [this] { showChosenSet(); });
    resetModelChoice();
    declareBoxes();
}

bool RunoffModelPage::forTown() const { return editor_.nodeFileLines.at(nf::head::keyword) == "total_urban"; }

std::optional<std::size_t> RunoffModelPage::shownSetRow() const {
    const std::optional<std::int32_t> set = hm::tryStrToInt(hm::TrimBlanks(editText(setNumberEdit)));
    if (!set || *set < kFirstRuralSet || *set >= kCatchSetRows) return std::nullopt;
    return static_cast<std::size_t>(*set);
}

int RunoffModelPage::modelWritten() const {
    return modelChangedLabel->isVisibleTo(this) ? std::max(tickedBox(), 1) : shownCode_;
}

std::optional<BoxField> RunoffModelPage::parameterField(std::size_t index) const {
    const std::optional<std::size_t> row = shownSetRow();
    if (!row) return std::nullopt;
    BoxField at{BoxFile::Catch, *row, index + 1, {}, nullptr};
    const QLineEdit* e = parameterEdits[index];
    // A default the model's pick put up is the page's own, not typed: the engine holds it
    // within the bound at its run.
    if (const QVariant d = e->property(kModelDefault); d.isValid() && d.toString() == e->text()) return at;
    const hm::runoff::Parameter p = hm::runoff::ReadBound(
        modelWritten(), forTown() ? hm::runoff::Reader::Town : hm::runoff::Reader::Catchment, index);
    if (p.used())
        at.kindBound = nf::QuantityBound{p.low, std::max(std::fabs(p.low), std::fabs(p.high)), {}};
    return at;
}

void RunoffModelPage::declareBoxes() {
    // The set and the initial stores: a catchment's own lines, or a town's pervious area's
    // fields (the stores as stored there, in mm).
    editor_.declareBox(nodeBox(setNumberEdit, "Catchment Set", nf::rural::parameterSet)
                           .shownWith(0)
                           .wholeNumber()
                           .within({kFirstRuralSet, kLastRuralSet, {}})
                           .forContent([this](const std::string&) -> std::optional<BoxField> {
                               if (!forTown()) return BoxField{BoxFile::Node, nf::rural::parameterSet.index, 0, {},
                                                               &nf::rural::parameterSet};
                               return BoxField{BoxFile::Node, nf::town::perviousElementLine, 3, {},
                                               &nf::town::perviousElementValues};
                           }));
    const nf::QuantityBound store{0.0, hm::runoff::kStoreHigh, "mm"};
    const auto storeBox = [this, store](QLineEdit* box, const char* caption, const nf::NodeLine& ruralLine,
                                        std::size_t townField, std::function<std::string()> captionFn) {
        editor_.declareBox(nodeBox(box, caption, ruralLine)
                               .namedBy(std::move(captionFn))
                               .inFactor([this] { return forTown() ? 1.0 : DecimalFactor(editor_.unitFactors[kConrain]); })
                               .shownWith([this] { return forTown() ? -1 : 0; })
                               .within(store)
                               .forContent([this, &ruralLine, townField](const std::string&) -> std::optional<BoxField> {
                                   if (!forTown()) return BoxField{BoxFile::Node, ruralLine.index, 0, {}, &ruralLine};
                                   return BoxField{BoxFile::Node, nf::town::perviousElementLine, townField, {},
                                                   &nf::town::perviousElementValues};
                               }));
    };
    // SDI's soil store is a deficit: the box is named as its caption reads under the model.
    storeBox(soilStoreEdit, "Soil Store", nf::rural::soilStore, 9,
             [this] { return std::string(hm::runoff::StartingSoilStoreCaption(modelWritten())); });
    storeBox(groundStoreEdit, "Ground Store", nf::rural::groundStore, 10, [] { return std::string("Ground Store"); });
    // The parameters of the set the set box names, each called by its name under the model
    // on show, in the unit the model gives it.
    for (std::size_t i = 0; i < parameterEdits.size(); ++i) {
        QLineEdit* box = parameterEdits[i];
        editor_.declareBox(catchBox(box, "P" + std::to_string(i + 1), i + 1)
                               .namedBy([this, i] { return bytes(parameterNameLabels[i]->text().trimmed()); })
                               .inFactor([this, i] { return DecimalFactor(storedRainFactors()[i + 1]); })
                               .shownWith([this, i] {
                                   return runoffParameterDecimals(shownCode_, static_cast<int>(i) + 1);
                               })
                               .shownWhen([this, box] { return box->isVisibleTo(this); })
                               .forContent([this, i](const std::string&) { return parameterField(i); }));
    }
    editor_.declareBox(catchBox(runoffFileEdit, "RFRO file", kRunoffParameterCount + 1)
                           .textItem([](const std::string& typed) {
                               return RunoffFileText(hm::TrimBlanks(typed)).value_or(typed);
                           })
                           .forContent([this](const std::string&) -> std::optional<BoxField> {
                               const std::optional<std::size_t> row = shownSetRow();
                               if (!row) return std::nullopt;
                               return BoxField{BoxFile::Catch, *row, kRunoffParameterCount + 1, {}, nullptr};
                           }));
}

void RunoffModelPage::resetModelChoice() {
    for (int b = 0; b < 15; ++b) {
        const auto at = static_cast<std::size_t>(b);
        modelChecks[at]->setChecked(false);
        modelChecks[at]->setEnabled(b < 10);
    }
    for (auto* l : parameterUnitLabels) l->setText(" ");
    for (auto* l : parameterNameLabels) l->setText(" ");
    for (auto* e : parameterEdits) {
        e->show();
        e->setProperty(kModelDefault, QVariant());
    }
    modelChangedLabel->hide();
    modelChangedHelpButton->hide();
    parameterFactors.fill(1.0f);
    runoffFilePanel->hide();
}

int RunoffModelPage::showParameterSet() {
    // A set box holding a word (named on opening) shows row 0, no set.
    const int set = hm::tryStrToInt(hm::TrimBlanks(editText(setNumberEdit))).value_or(0);
    hm::TextLines lines = loadCatch(editor_);
    CatchSetRow row = ReadCatchSetRow(catchRow(lines, set));
    shownCode_ = row.code;
    soilStoreLabel->setText(qs(hm::runoff::StartingSoilStoreCaption(row.code)));
    const RunoffModelRow* model = runoffModel(row.code);
    int count = 14;
    if (model && model->stored) {
        const RunoffModelView& v = *model->stored;
        count = v.count;
        modelChecks[static_cast<std::size_t>(v.box - 1)]->setChecked(true);
        parameterCountEdit->setText(QString::number(v.count));
        const QString rain = qs(editor_.unitName(kRainRunoff));
        for (int p : v.rainMarks) {
            parameterFactors[static_cast<std::size_t>(p)] = editor_.unitFactors[kConrain];
            parameterUnitLabels[static_cast<std::size_t>(p - 1)]->setText(rain);
        }
        for (int i = 0; i < 15; ++i) {
            const auto at = static_cast<std::size_t>(i);
            parameterNameLabels[at]->setText(i < v.count ? qs(v.names[at]) : QString(" "));
            parameterEdits[at]->setVisible(i < v.count);
        }
        runoffFilePanel->setVisible(v.filePanel);
    }
    for (int i = count; i < 15; ++i) parameterEdits[static_cast<std::size_t>(i)]->setText("0");
    runoffFileEdit->setText(qs(row.text));
    showSetBoxes(lines);
    return set;
}

void RunoffModelPage::showSetBoxes(const hm::TextLines& catchLines) {
    std::vector<QLineEdit*> boxes(parameterEdits.begin(), parameterEdits.end());
    boxes.push_back(runoffFileEdit);
    editor_.showDeclaredBoxes(boxes, {&catchLines});
}

std::array<float, 16> RunoffModelPage::storedRainFactors() const {
    std::array<float, 16> factors = parameterFactors;
    const RunoffModelRow* model = runoffModel(shownCode_);
    // A stored model's marks count only when its box is the one ticked: parameters the
    // chosen model does not measure in rain are not divided by the rain factor.
    if (model && model->stored && model->stored->box == tickedBox())
        for (int p : model->loadMarks) factors[static_cast<std::size_t>(p)] = editor_.unitFactors[kConrain];
    return factors;
}

void RunoffModelPage::showChosenSet() {
    // A set number on its way ("1", then "12") shows its set; text that is no whole number
    // stays as typed, for the apply to refuse by the box's caption.
    if (!isVisible() || !hm::tryStrToInt(editText(setNumberEdit))) return;
    resetModelChoice();
    showParameterSet();
    // Another set shown is what an apply compares its boxes with: showing it is no edit.
    for (QLineEdit* box : parameterEdits) editor_.panelRefilled(*box);
    editor_.panelRefilled(*runoffFileEdit);
}

void RunoffModelPage::chooseModel(int box) {
    // The click has ticked a box that was clear: a model picked. The set's own model picked
    // back after another shows the set as stored; a click on the ticked box puts up the
    // model's defaults.
    const bool picked = box >= 1 && box <= 15 && modelChecks[static_cast<std::size_t>(box - 1)]->isChecked();
    resetModelChoice();
    const std::optional<std::int32_t> set = hm::tryStrToInt(editText(setNumberEdit));
    const CatchSetRow stored = set ? ReadCatchSetRow(catchRow(loadCatch(editor_), *set)) : CatchSetRow{};
    if (const RunoffModelRow* own = runoffModel(stored.code);
        picked && own && own->stored && own->stored->box == box) {
        showParameterSet();
        return;
    }
    const RunoffModelRow* model = runoffModel(box);
    if (!model || !model->choice) return;
    const RunoffModelView& v = *model->choice;
    const QString rain = qs(editor_.unitName(kRainRunoff));
    for (int p : v.rainMarks) parameterFactors[static_cast<std::size_t>(p)] = editor_.unitFactors[kConrain];
    for (int p : v.rainUnitLabels) parameterUnitLabels[static_cast<std::size_t>(p - 1)]->setText(rain);
    parameterCountEdit->setText(QString::number(v.count));
    for (int i = 0; i < 15; ++i) {
        const auto at = static_cast<std::size_t>(i);
        parameterNameLabels[at]->setText(i < v.count ? qs(v.names[at]) : QString(" "));
        if (model->defaults[at]) parameterEdits[at]->setText(model->defaults[at]);
        parameterEdits[at]->setProperty(kModelDefault, model->defaults[at] ? QVariant(model->defaults[at]) : QVariant());
        parameterEdits[at]->setVisible(i < v.count);
    }
    runoffFilePanel->setVisible(v.filePanel);
    modelChangedLabel->show();
    modelChangedHelpButton->show();
    modelChecks[static_cast<std::size_t>(box - 1)]->setChecked(true);
    soilStoreLabel->setText(qs(hm::runoff::StartingSoilStoreCaption(modelWritten())));
}

int RunoffModelPage::tickedBox() const {
    for (int b = 15; b >= 1; --b)
        if (modelChecks[static_cast<std::size_t>(b - 1)]->isChecked()) return b;
    return 0;
}

namespace {

// Whether a node other than the open one, of the reader `reader`, names catch.txt set `set`:
// a rural catchment by its parameter set line, a town by its pervious area's set field.
bool setNamedBy(EditorContext& editor, int set, hm::runoff::Reader reader) {
    const bool town = reader == hm::runoff::Reader::Town;
    for (const auto& node : editor.project().nodeTable()) {
        if (!node || node->Number == editor.nodeNumber) continue;
        if (node->Kind != (town ? kTypeTown : kTypeRuralCatchment)) continue;
        hm::TextLines lines;
        const std::filesystem::path path = std::filesystem::path(editor.projectFolder()) / node->FileName;
        if (loadProjectFile(lines, path, node->FileName)) continue;
        std::optional<std::int32_t> named;
        if (town && lines.size() > nf::town::perviousElementLine) {
            const std::vector<std::string> f = SplitFields(lines.at(nf::town::perviousElementLine));
            if (f.size() > 3) named = TextToIntChecked(f[3]);
        } else if (!town && lines.size() > nf::rural::parameterSet.index) {
            named = TextToIntChecked(lines.at(nf::rural::parameterSet));
        }
        if (named == set) return true;
    }
    return false;
}

// A town's pervious area line of an older form, too short to hold the initial stores
// (fields 9 and 10), with them added as 0 before its end mark, its other bytes kept; an
// empty line is built whole with the set shown.
std::string PerviousLineWithStores(std::string_view line, const std::string& set) {
    std::string body(hm::TrimBlanks(line));
    if (body.empty()) return RebuildPerviousLine(line, {{3, set}});
    const bool marked = body.back() == ':';
    if (marked) body.pop_back();
    auto fields = hm::FieldsOfLine(body).size();
    if (fields > 10) return std::string(line);
    for (; fields < 10; ++fields) body += ";0";
    body += ",0";
    return body + (marked ? ":" : "");
}

// "model 12 is no model the run knows - tick a model" for a model code the page shows (a box
// stands for it) that `reader` does not run; nothing for a model it runs or a code no box shows.
std::optional<std::string> unknownModel(int code, hm::runoff::Reader reader) {
    const RunoffModelRow* model = runoffModel(code);
    if (!model || !model->stored || hm::runoff::ReaderHasModel(code, reader)) return std::nullopt;
    return "model " + std::to_string(code) + " is no model the run knows - tick a model";
}

std::string boundText(float value) { return hm::formatPrintf("%g", static_cast<double>(value)); }

}  // namespace

void RunoffModelPage::refuseOutsideParameterTable(int model, int set, hm::runoff::Reader reader,
                                                  const std::array<float, 15>& values) const {
    using hm::runoff::Reader;
    const Reader other = reader == Reader::Town ? Reader::Catchment : Reader::Town;
    std::vector<Reader> readers{reader};
    if (hm::runoff::ReaderHasModel(model, other) && setNamedBy(editor_, set, other)) readers.push_back(other);
    for (const Reader r : readers) {
        if (!hm::runoff::ReaderHasModel(model, r)) continue;
        for (std::size_t i = 0; i < values.size(); ++i) {
            QLineEdit* e = parameterEdits[i];
            if (!e->isVisibleTo(this) || !editor_.controlEdited(e)) continue;
            // A default the model's choice put up is the page's own, not typed: the engine
            // holds it within the bound at its run.
            if (const QVariant d = e->property(kModelDefault); d.isValid() && d.toString() == e->text()) continue;
            const hm::runoff::Parameter bound = hm::runoff::ReadBound(model, r, i);
            if (bound.within(values[i])) continue;
            const float shownFactor = parameterFactors[i + 1];
            throw ApplyRefused("\"" + fieldName(e) + "\" (" + editText(e) + ") lies outside " +
                               boundText(bound.low * shownFactor) + " to " + boundText(bound.high * shownFactor) +
                               ", the bound of the " + std::string(bound.what) + " in a " +
                               std::string(hm::runoff::ReaderName(r)) + " - nothing was changed");
        }
    }
}

void RunoffModelPage::applyRunoffModel() {
    editor_.runApply(*this, [this] {
        const std::optional<std::int32_t> typedSet = hm::tryStrToInt(hm::TrimBlanks(editText(setNumberEdit)));
        if (!typedSet)
            throw ApplyRefused("\"" + fieldName(setNumberEdit) + "\" must be a whole number, not '" +
                               editText(setNumberEdit) + "' - nothing was changed");
        const int set = *typedSet;
        if (set < kFirstRuralSet || set > kLastRuralSet)
            throw ApplyRefused("\"" + fieldName(setNumberEdit) + "\" holds " + std::to_string(set) +
                               ", which is not a rural runoff set (1 - 15) - nothing was written");
        if (!RunoffFileText(hm::TrimBlanks(editText(runoffFileEdit))))
            throw ApplyRefused("The RFRO file name cannot hold \",\", \";\", \":\", \"/\" or a line break - "
                               "nothing was written");
        const hm::TextLines storedCatch = loadCatch(editor_);
        catchRow(storedCatch, set);
        hm::TextLines catchLines = storedCatch;
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        if (forTown() && (editor_.controlEdited(setNumberEdit) || editor_.controlEdited(soilStoreEdit) ||
                          editor_.controlEdited(groundStoreEdit)))
            draft.setWhole(nf::town::perviousElementLine,
                           PerviousLineWithStores(draft.get(nf::town::perviousElementLine), std::to_string(set)));
        editor_.writeDeclaredBoxes(*this, draft, {&catchLines});
        // A model picked writes its code; the set's own model keeps the code as stored.
        std::string& row = catchLines.lines()[static_cast<std::size_t>(set)];
        const bool picked = modelChangedLabel->isVisibleTo(this);
        const int code = picked ? modelWritten() : ReadCatchSetRow(row).code;
        if (picked && ReadCatchSetRow(row).code != code)
            row = WithBoxField(row, {BoxFile::Catch, static_cast<std::size_t>(set), 0, {}, nullptr},
                               std::to_string(code));
        // A set written or named with a model the run does not know would end the run.
        const hm::runoff::Reader reader = forTown() ? hm::runoff::Reader::Town : hm::runoff::Reader::Catchment;
        if (row != storedCatch.lines()[static_cast<std::size_t>(set)] || editor_.controlEdited(setNumberEdit))
            if (const std::optional<std::string> why = unknownModel(code, reader)) throw ApplyRefused(*why);
        const ParameterValues written = ReadCatchSetRow(row).values;
        std::array<float, 15> p{};
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = written[i + 1];
        refuseOutsideParameterTable(code, set, kind == "total_urban" ? hm::runoff::Reader::Town
                                                                     : hm::runoff::Reader::Catchment, p);
        if (!editor_.commitWithCatch(draft, storedCatch, catchLines)) return;
        modelChangedLabel->hide();
        modelChangedHelpButton->hide();
        hide();
        if (kind == "rural") {
            editor_.openPanel(*editor_.ruralPage);
        } else if (kind == "total_urban" && showTownPage) {
            showTownPage();
        } else {
            editor_.goHome();
        }
    });
}

void RunoffModelPage::open() {
    closeTarget = 0;
    editor_.contentShown(*this, "rural");
    {
        const QSignalBlocker quiet(setNumberEdit);
        editor_.showDeclaredBoxes({setNumberEdit, soilStoreEdit, groundStoreEdit});
    }
    storeUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
    resetModelChoice();
    showParameterSet();
    editor_.openPanel(*this);
    // A stored set of a model the page shows but a catchment does not run is named, as the run
    // names it, before the user applies anything.
    if (const std::optional<std::string> why = unknownModel(shownCode_, hm::runoff::Reader::Catchment))
        hm::showMessage(*why);
}

void RunoffModelPage::openForTown(const QString& setOnTownPage) {
    // A line too short to hold the stores shows them as 0.
    soilStoreEdit->setText("0");
    groundStoreEdit->setText("0");
    {
        const QSignalBlocker quiet(setNumberEdit);
        editor_.showDeclaredBoxes({setNumberEdit, soilStoreEdit, groundStoreEdit});
        // The set the town page's box holds, typed there or not: an apply writes it.
        setNumberEdit->setText(setOnTownPage);
    }
    storeUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
    resetModelChoice();
    showParameterSet();
}

void RunoffModelPage::closePage() {
    hide();
    if (closeTarget == 2 && showTownPage) {
        showTownPage();
        return;
    }
    editor_.openPanel(*editor_.ruralPage);
}

void RunoffModelPage::showModelHelp() {
    int first = 0;
    for (int b = 1; b <= 10 && !first; ++b)
        if (modelChecks[static_cast<std::size_t>(b - 1)]->isChecked()) first = b;
    editor_.ShowHelpTopic(runoffModelHelpTopic(first));
}

}  // namespace hm::fe

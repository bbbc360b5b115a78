#include "frontend/gui/editor/editor_context.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "frontend/core/project_open.h"
#include "frontend/gui/editor/diversion_page.h"
#include "frontend/gui/editor/editor_help.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/shown_controls.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/field_merge.h"
#include "frontend/core/node_files.h"
#include "frontend/core/node_table.h"
#include "frontend/core/number_text.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

int screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

}  // namespace

EditorContext::EditorContext(Project& project, WindowLinks& links)
    : metrics(editorMetrics(screenDpi())), project_(project), links_(links) {}

EditorContext::~EditorContext() = default;

void EditorContext::setPageHost(QWidget* host, NumericKeyCheck* keyCheck) {
    host_ = host;
    keyCheck_ = keyCheck;
    shownControls_ = std::make_unique<ShownControls>(host);
}

std::string EditorContext::nodeFileLineName(std::size_t line) const {
    return hm::FileLine(boxFileName(BoxFile::Node), line);
}

bool EditorContext::loadNode(const std::filesystem::path& nodeFile, int number) {
    hm::TextLines lines;
    if (std::optional<std::string> refused = loadProjectFile(lines, nodeFile, nodeFile.filename().string())) {
        hm::showMessage(*refused);
        return false;
    }
    nodeNumber = number;
    ++nodeOpenings;
    nodeFilePath = nodeFile.string();
    linesOnDisk_ = lines.size();
    addLinesFromTemplate(lines, project_.folders().data);
    nodeFileLines = std::move(lines);
    wordsNamed_.clear();
    nodeLeft_ = false;
    return true;
}

void EditorContext::RefreshUnitFactors() {
    std::array<std::string, kUnitFactorCount> texts;
    const auto& quantities = unitQuantities();
    for (std::size_t q = 0; q < quantities.size(); ++q)
        texts[static_cast<std::size_t>(quantities[q].slot)] = project_.unitTexts()[q].factor;
    readUnitFactors(texts, unitFactors);
}

void EditorContext::setOpenNodeIcon(std::int32_t icon) {
    auto& table = project_.nodeTable();
    const auto n = static_cast<std::size_t>(nodeNumber);
    if (n < table.size() && table[n]) table[n]->IconIndex = icon;
}

bool EditorContext::saveFiles(const std::vector<std::pair<std::filesystem::path, const hm::TextLines*>>& files) {
    // Every file is written beside its target first; only when all are written are they
    // renamed, so a refused or failed file changes none of them. A file the opening refused
    // (not read, or left as it is for not fitting its kind) is never written over.
    for (const auto& [path, lines] : files) {
        if (const std::optional<std::string> refused = project_.refusedFiles().saveRefusal(path)) {
            hm::showMessage(*refused);
            return false;
        }
    }
    std::vector<std::filesystem::path> temps;
    auto dropTemps = [&temps](std::size_t from) {
        std::error_code ec;
        for (std::size_t i = from; i < temps.size(); ++i) std::filesystem::remove(temps[i], ec);
    };
    for (const auto& [path, lines] : files) {
        std::optional<std::filesystem::path> tmp = lines->writeBeside(path);
        if (!tmp) {
            dropTemps(0);
            hm::showMessage("Cant save - " + path.string());
            return false;
        }
        temps.push_back(*tmp);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!hm::TextLines::replaceWith(temps[i], files[i].first)) {
            dropTemps(i + 1);
            hm::showMessage("Cant save - " + files[i].first.string());
            return false;
        }
    }
    return true;
}

namespace {

// Ends an apply's build replayed with the controls put back, carrying the lines it set.
class ReplayReachedCommit : public std::exception {
public:
    ReplayReachedCommit(hm::TextLines built, std::optional<hm::TextLines> builtCatch)
        : lines(std::move(built)), catchLines(std::move(builtCatch)) {}
    const char* what() const noexcept override { return "the replayed apply reached its commit"; }
    hm::TextLines lines;
    std::optional<hm::TextLines> catchLines;
};

// Keeps back the messages of a replayed build (the apply itself has shown them). A question
// is answered no and kept: the apply it came from fails naming it.
class ReplaySink : public hm::MessageSink {
public:
    hm::MessageAnswer show(std::string_view text, hm::MessageButtons buttons) override {
        if (buttons == hm::MessageButtons::Ok) return hm::MessageAnswer::Ok;
        if (question.empty()) question = text;
        return buttons == hm::MessageButtons::OkCancel ? hm::MessageAnswer::Cancel : hm::MessageAnswer::No;
    }
    std::string question;
};

// How a line an apply sets is written where it differs from the stored one.
enum class LineBuilt {
    FromControls,  // field by field from the controls (MergeEditedFields)
    FromChoice,    // from a choice in a list: the fields the choice sets
    Whole,         // from what the page holds besides its controls: as built
};

// The lines of `built` that differ from `stored`, each merged with the stored text field by
// field: unchanged on the pages, a line stands as stored; after an edit, only the fields
// the edit changed take the page's text (`asShown` holds the lines written from the
// controls as shown). A typed box writes its field whole through its declaration
// (writeDeclaredBoxes) before the build gets here, so the fields that differ between the
// build as shown and the build now are the edit's.
void keepStoredFields(std::vector<std::string>& built, const std::vector<std::string>& stored,
                      const std::vector<std::string>* asShown, bool nothingChanged,
                      const std::function<LineBuilt(std::size_t)>& how, const std::vector<std::size_t>& lines,
                      const std::function<std::optional<std::size_t>(std::size_t)>& chosenField, bool shownKnown) {
    for (std::size_t i : lines) {
        if (i >= built.size() || i >= stored.size() || built[i] == stored[i]) continue;
        const LineBuilt b = how(i);
        if (b == LineBuilt::Whole) continue;
        if (nothingChanged) {
            built[i] = stored[i];
            continue;
        }
        // Nothing known of what the pages showed: the line is written as built. Where the
        // build as shown was refused (a stored value the page refuses), the edited fields alone change.
        if (!asShown && !shownKnown) continue;
        // Built as shown only where that build reached its commit; else the edited fields alone.
        const std::string& shown = asShown && i < asShown->size() ? asShown->at(i) : built[i];
        if (b == LineBuilt::FromChoice) {
            const std::optional<std::size_t> chosen = chosenField(i);
            built[i] = chosen ? MergeEditedFields(stored[i], shown, built[i], {}, *chosen)
                              : MergeEditedFields(stored[i], shown, built[i], true);
        } else {
            built[i] = MergeEditedFields(stored[i], shown, built[i]);
        }
    }
}

}  // namespace

std::optional<EditorContext::AsShown> EditorContext::buildWith(const ShownControls::States& states) {
    if (!applyRunning_ || buildingAsShown_ || !shownControls_) return std::nullopt;
    const ShownControls::States now = shownControls_->current();
    std::optional<AsShown> out;
    if (shownControls_->setStates(states)) {
        ReplaySink replay;
        const hm::ScopedMessageSink quiet(replay);
        buildingAsShown_ = true;
        try {
            (*applyRunning_)();
        } catch (const ReplayReachedCommit& built) {
            out = AsShown{built.lines, built.catchLines};
        } catch (const std::exception&) {
            // A build refused with the controls so gives no lines to compare with.
        }
        buildingAsShown_ = false;
        if (questionAsked_.empty()) questionAsked_ = replay.question;
    }
    shownControls_->setStates(now);
    if (!questionAsked_.empty())
        throw ApplyRefused("The apply asked \"" + questionAsked_ + "\" when built again as the page showed it - " +
                           "nothing was changed");
    return out;
}

const std::optional<EditorContext::AsShown>& EditorContext::asShownBuild() {
    if (!asShown_) {
        const std::optional<ShownControls::States> shown = shownControls_ ? shownControls_->shown() : std::nullopt;
        asShown_ = shown ? buildWith(*shown) : std::nullopt;
    }
    return *asShown_;
}

std::vector<const QWidget*> EditorContext::editedControls() const {
    std::vector<const QWidget*> out;
    const std::optional<ShownControls::States> shown = shownControls_ ? shownControls_->shown() : std::nullopt;
    if (!shown) return out;
    for (const auto& [w, state] : shownControls_->current()) {
        const auto was = shown->find(w);
        if (was != shown->end() && !(was->second == state)) out.push_back(w);
    }
    return out;
}

hm::TextLines EditorContext::linesToSave(const ApplyDraft& draft, const hm::TextLines* asShown,
                                         std::vector<std::size_t>& changed) const {
    hm::TextLines out = draft.lines();
    std::vector<std::string>& lines = out.lines();
    const std::vector<std::string>& stored = nodeFileLines.lines();
    const std::string keyword = stored.size() > hm::nodefile::head::keyword.index
                                    ? stored[hm::nodefile::head::keyword] : std::string();
    const std::string panel = applyPage_ ? applyPage_->objectName().toStdString() : std::string();
    keepStoredFields(lines, stored, asShown ? &asShown->lines() : nullptr, nothingChanged_,
                     [&](std::size_t i) {
                         return draft.writtenWhole(i)           ? LineBuilt::Whole
                                : BuiltFromChoice(keyword, i, panel) ? LineBuilt::FromChoice
                                                              : LineBuilt::FromControls;
                     },
                     draft.writtenLines(),
                     [&](std::size_t i) { return ChosenField(keyword, i, panel); },
                     shownControls_ && shownControls_->shown().has_value());
    changed.clear();
    // A line the file lacks on disk is written whatever the page did with it.
    for (std::size_t i = 0; i < std::max(lines.size(), stored.size()); ++i)
        if (i >= lines.size() || i >= stored.size() || i >= linesOnDisk_ || lines[i] != stored[i]) changed.push_back(i);
    return out;
}

bool EditorContext::commitFiles(const ApplyDraft& draft, const CatchRows* catchRows) {
    if (buildingAsShown_)
        throw ReplayReachedCommit(draft.lines(),
                                  catchRows ? std::optional<hm::TextLines>(catchRows->built) : std::nullopt);
    // The builds with the controls put back are needed only where a line the page set differs.
    auto lineDiffers = [&draft, this](std::size_t i) {
        return !draft.writtenWhole(i) && i < nodeFileLines.size() && i < draft.lines().size() &&
               draft.lines().at(i) != nodeFileLines.at(i);
    };
    const bool catchDiffers = catchRows && catchRows->built.lines() != catchRows->stored.lines();
    const AsShown* asShown = nullptr;
    if (!nothingChanged_ && shownControls_ &&
        (catchDiffers || std::any_of(draft.writtenLines().begin(), draft.writtenLines().end(), lineDiffers))) {
        const std::optional<AsShown>& shown = asShownBuild();
        asShown = shown ? &*shown : nullptr;
    }
    std::vector<std::size_t> changed;
    const hm::TextLines lines = linesToSave(draft, asShown ? &asShown->lines : nullptr, changed);
    // A field beyond its bound is named by the edit holding its value (a declared box has
    // refused its own value by its caption already).
    const auto writerOf = [this](std::size_t, std::size_t, double value) -> const QWidget* {
        return editedControlHolding(value);
    };
    try {
        refuseWrittenBeyondBounds(nodeFileLines.lines(), lines.lines(), changed, writerOf);
    } catch (const ApplyRefused& e) {
        hm::showMessage(e.what());
        return false;
    }
    // catch.txt keeps its stored rows as the node file keeps its lines: a row written from
    // controls nobody changed stands as stored, an edited row changes only its edited fields.
    std::optional<hm::TextLines> catchLines;
    if (catchDiffers && catchRowsDeclared_) {
        // Rows the declared boxes wrote hold what was typed, field by field, and nothing else.
        catchLines = catchRows->built;
    } else if (catchDiffers) {
        catchLines = catchRows->built;
        std::vector<std::size_t> rows(catchLines->size());
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
        const std::vector<std::string>* catchAsShown =
            asShown && asShown->catchLines ? &asShown->catchLines->lines() : nullptr;
        keepStoredFields(catchLines->lines(), catchRows->stored.lines(), catchAsShown, nothingChanged_,
                         [](std::size_t) { return LineBuilt::FromControls; }, rows,
                         [](std::size_t) { return std::optional<std::size_t>(); },
                         shownControls_ && shownControls_->shown().has_value());
    }
    if (catchLines && catchLines->lines() == catchRows->stored.lines()) catchLines.reset();
    catchRowsDeclared_ = false;
    std::vector<std::pair<std::filesystem::path, const hm::TextLines*>> files;
    // catch.txt first, the node file last where a line of it changes: a node file that
    // cannot be saved leaves catch.txt as it was. A node file none of whose lines change
    // is not written again.
    if (catchLines) files.emplace_back(catchPath(), &*catchLines);
    if (!changed.empty()) files.emplace_back(nodeFilePath, &lines);
    if (!saveFiles(files)) return false;
    nodeFileLines = lines;
    linesOnDisk_ = lines.size();
    lastWrittenLines = changed;
    draft.showEdits();
    for (const QWidget* box : typedWritten_) {
        if (shownControls_) shownControls_->typedSaved(box);
        if (const auto* edit = qobject_cast<const QLineEdit*>(box)) declaredShown_[box] = edit->text();
    }
    typedWritten_.clear();
    if (shownControls_) shownControls_->applied(applyPage_, hm::handlerRunning());
    nodeFileWritten();
    return true;
}

bool EditorContext::commit(const ApplyDraft& draft) {
    const bool saved = commitFiles(draft, nullptr);
    commitFailed_ = commitFailed_ || !saved;
    return saved;
}

bool EditorContext::commitWithCatch(const ApplyDraft& draft, const hm::TextLines& storedCatch,
                                    const hm::TextLines& catchLines) {
    const CatchRows rows{storedCatch, catchLines};
    const bool saved = commitFiles(draft, &rows);
    commitFailed_ = commitFailed_ || !saved;
    return saved;
}

void EditorContext::refuseUnreadableBoxes(const QWidget& page) const {
    const std::optional<ShownControls::States> shown = shownControls_ ? shownControls_->shown() : std::nullopt;
    if (!shown) return;
    for (const QWidget* control : editedControls()) {
        // A box the user cannot type into (one that mirrors another) is judged through that one.
        if (!page.isAncestorOf(control) || !qobject_cast<const QLineEdit*>(control) || !control->isEnabled()) continue;
        // A declared box is judged by its declaration as its apply writes it.
        if (declarations_.of(control)) continue;
        // A number box: one the typing check watches, or one the user can see (not a box a
        // page keeps hidden for its own text) that showed a number.
        std::optional<NumberKind> kind = numberKindOf(control);
        const auto was = shown->find(control);
        if (!kind && !control->isHidden() && was != shown->end() && !was->second.values.isEmpty() &&
            ReadNumberText(bytes(was->second.values.front())))
            kind = kNumberField;
        if (!kind) continue;
        const std::string text = editText(static_cast<const QLineEdit*>(control));
        if (QString::fromStdString(text).trimmed().isEmpty()) continue;
        const std::optional<double> value = ReadNumberText(text);
        if (!value)
            throw ApplyRefused("\"" + fieldName(control) + "\" must be a number, not '" + text +
                               "' - nothing was changed");
        if (!kind->point && *value != std::trunc(*value))
            throw ApplyRefused("\"" + fieldName(control) + "\" must be a whole number, not '" + text +
                               "' - nothing was changed");
    }
}

bool EditorContext::runApply(QWidget& page, const std::function<void()>& build) {
    std::optional<ShownControls::States> shown;
    if (shownControls_) shown = shownControls_->shown();
    nothingChanged_ = shown && shownControls_->current() == *shown;
    // The flags of the apply running stand until it ends (an apply run from inside another
    // gets them back as they were).
    struct Restore {
        EditorContext& e;
        const std::function<void()>* build;
        QWidget* page;
        std::optional<std::optional<AsShown>> asShown;
        std::string question;
        ~Restore() {
            e.nothingChanged_ = false;
            e.applyRunning_ = build;
            e.applyPage_ = page;
            e.asShown_ = std::move(asShown);
            e.questionAsked_ = std::move(question);
        }
    } restore{*this, applyRunning_, applyPage_, std::move(asShown_), std::move(questionAsked_)};
    applyRunning_ = &build;
    applyPage_ = &page;
    typedWritten_.clear();
    catchRowsDeclared_ = false;
    asShown_.reset();
    questionAsked_.clear();
    // The outcome this apply leaves for the one who pressed it (leaving the node).
    lastApplyPage_ = &page;
    lastApplyWent_ = false;
    commitFailed_ = false;
    try {
        refuseUnreadableBoxes(page);
        build();
        lastApplyWent_ = !commitFailed_;
        if (lastApplyWent_) cellsApplied(page);
        return true;
    } catch (const ApplyRefused& e) {
        hm::showMessage(e.what());
    } catch (const hm::ConversionError& e) {
        hm::showMessage(std::string(e.what()) + " - nothing was changed");
    } catch (const hm::FileError& e) {
        hm::showMessage(std::string(e.what()) + " - nothing was changed");
    }
    return false;
}

namespace {

// Keeps the messages of an opening back to show them once the page is filled; a question
// goes to the sink in use at once.
class OpeningSink : public hm::MessageSink {
public:
    explicit OpeningSink(hm::MessageSink& outer) : outer_(outer) {}
    hm::MessageAnswer show(std::string_view text, hm::MessageButtons buttons) override {
        if (buttons != hm::MessageButtons::Ok) return outer_.show(text, buttons);
        texts.emplace_back(text);
        return hm::MessageAnswer::Ok;
    }
    std::vector<std::string> texts;

private:
    hm::MessageSink& outer_;
};

}  // namespace

void EditorContext::openNamingWords(const std::function<void()>& open) {
    OpeningSink opening(hm::messageSink());
    try {
        const hm::ScopedMessageSink keep(opening);
        open();
    } catch (...) {
        for (const std::string& text : opening.texts) hm::showMessage(text);
        throw;
    }
    for (const std::string& text : opening.texts) hm::showMessage(text);
}

std::string EditorContext::unitName(int quantityRow) const {
    return project_.unitTexts()[static_cast<std::size_t>(quantityRow)].shortName;
}

std::string EditorContext::projectFolder() const { return project_.folder(); }

std::filesystem::path EditorContext::catchPath() const {
    return std::filesystem::path(project_.folder()) / "catch.txt";
}

void EditorContext::ShowHelpTopic(int topic) {
    std::optional<EditorHelpTopic> t =
        editorHelpTopic(topic, diversionPage && diversionPage->diversionRadio->isChecked());
    if (!t) return;
    std::filesystem::path file = std::filesystem::path(project_.folders().program) / "helpfiles" / t->file;
    links_.showHelpTopic({file, qs(t->file), qs(t->marker)});
}

bool EditorContext::layoutLocked() const { return project_.layoutLocked(); }

std::string EditorContext::defaultRainFile() const { return project_.defaultRainFile(); }

void EditorContext::addPage(QWidget* panel) {
    panel->hide();
    pages_.push_back(panel);
}

void EditorContext::HideAllPanels() {
    for (QWidget* page : pages_) page->hide();
}

void EditorContext::controlsShown() {
    if (shownControls_) shownControls_->allShown(hm::handlerRunning());
}

void EditorContext::panelRefilled(QWidget& panel) {
    if (shownControls_) shownControls_->panelRefilled(&panel, hm::handlerRunning());
}

void EditorContext::contentShown(QWidget& part, std::string key) {
    if (shownControls_) shownControls_->contentShown(&part, std::move(key), hm::handlerRunning());
}

void EditorContext::selectsContent(QWidget& control) {
    if (shownControls_) shownControls_->selectsContent(&control);
}

bool EditorContext::choosesContent(const QWidget* control) const {
    return shownControls_ && shownControls_->choosesContent(control);
}

void EditorContext::forgetTyped(QWidget& page) {
    if (shownControls_) shownControls_->forgetTyped(&page);
}

void EditorContext::openFromTool(const std::string& caption, const std::function<void()>& open) {
    struct Restore {
        std::string& caption;
        std::string was;
        ~Restore() { caption = std::move(was); }
    } restore{openingCaption_, openingCaption_};
    openingCaption_ = caption;
    open();
}

void EditorContext::openPanel(QWidget& panel) {
    if (!openingCaption_.empty()) pageCaptions_[&panel] = openingCaption_;
    if (shownControls_) shownControls_->panelOpened(&panel, hm::handlerRunning());
    HideAllPanels();
    sizeToPanel(panel);
    panel.move(0, metrics.PanelTop);
    panel.raise();
    panel.show();
}

const QWidget* EditorContext::editedControlHolding(double value) const {
    const std::optional<ShownControls::States> shown = shownControls_ ? shownControls_->shown() : std::nullopt;
    if (!shown) return nullptr;
    std::vector<const QLineEdit*> edited;
    for (const auto& [control, state] : shownControls_->current()) {
        const auto was = shown->find(control);
        if (was != shown->end() && was->second == state) continue;
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) edited.push_back(edit);
    }
    // The edit whose number is the value in the file's unit or in a display unit.
    for (const QLineEdit* edit : edited) {
        const std::optional<double> typed = ReadNumberText(editText(edit));
        if (!typed) continue;
        if (*typed == value) return edit;
        for (const float f : unitFactors) {
            const double factor = static_cast<double>(f);
            if (value == 0.0 || factor <= 0.0) continue;
            if (std::fabs(*typed / (value * factor) - 1.0) < 1e-3 || std::fabs(*typed * factor / value - 1.0) < 1e-3)
                return edit;
        }
    }
    return edited.size() == 1 ? edited.front() : nullptr;
}

bool EditorContext::controlEdited(const QWidget* control, bool whenUnknown) const {
    if (buildingAsShown_) return false;
    if (!shownControls_) return whenUnknown;
    return shownControls_->changedSinceShown(control).value_or(whenUnknown);
}

}  // namespace hm::fe

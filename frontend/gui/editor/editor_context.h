#pragma once
// What a page of the node editor asks of the editor: the open node (its file, lines and
// number), the display-unit factors, the layout numbers by screen density, the project,
// saving an apply, help, and the page convention (open a panel over the others, go home).
// A page is made from a context alone: the node editor is one, a page test makes a small
// one of its own, so a page and its tests need neither the editor window nor the other
// pages.
//
// The window side (the panel the pages lie on, sizing the window, handing the node to the
// layout's delete box) is the deriving class's; the rest is done here, the same for both.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_metrics.h"
#include "frontend/gui/window_links.h"
#include "platform/core/text_lines.h"

class QAbstractButton;
class QWidget;

namespace hm::fe {

class ApplyDraft;
class AquiferPage;
class CalibrationPage;
class CostPage;
class DemandPage;
class DistributionEditor;
class DistributionView;
class DiversionPage;
class InflowPage;
class LossModifierPage;
class MonthlyValuePanel;
class NodePage;
class NumericKeyCheck;
class PowerPage;
class Project;
class RoutingPage;
class RunoffModelPage;
class RuralPage;
class ShownControls;
struct ShownControlState;
class SalinityPage;
class StoragePage;
class TownPage;
class TreatmentPage;
class UrbanRunoffPage;
class VolumeAreaPage;

// The lines of the files a page's declared boxes show and write: the node file's own
// unless given (catch.txt, source.txt, usedistribution.txt as the page read them).
struct BoxFileLines {
    const hm::TextLines* catchRows = nullptr;
    const hm::TextLines* source = nullptr;
    const hm::TextLines* useDistribution = nullptr;
};
// The same files' lines as an apply writes them.
struct BoxFileDrafts {
    hm::TextLines* catchRows = nullptr;
    hm::TextLines* source = nullptr;
    hm::TextLines* useDistribution = nullptr;
};

class EditorContext {
public:
    EditorContext(Project& project, WindowLinks& links);
    virtual ~EditorContext();
    EditorContext(const EditorContext&) = delete;
    EditorContext& operator=(const EditorContext&) = delete;

    // --- the open node ------------------------------------------------------------------
    // Display factor of each quantity, by slot (see UnitFactorSlot).
    UnitFactorArray unitFactors{};
    std::string nodeFilePath;      // the open node file
    // Its lines, line N of the file at N; where a file that fits its kind lacks lines its pages
    // keep, those follow its own as the kind's template holds them (addLinesFromTemplate).
    hm::TextLines nodeFileLines;
    std::vector<std::size_t> lastWrittenLines;  // the lines the last saved apply changed
    int nodeNumber = 0;            // the number of the open node
    int nodeOpenings = 0;          // how many nodes were opened: which opening a page holds
    EditorMetrics metrics;         // set once from the screen's density

    // A line of the open node file as a message names it: "<file name> line <n>".
    std::string nodeFileLineName(std::size_t line) const;

    // Loads the node file whole and remembers its path and number; lines its pages keep that
    // it lacks are added from its kind's template, and the next apply that writes the file
    // writes it whole. A file that cannot be
    // read is reported ("Cant open - <path>"), as is one far larger than any node file, and
    // changes nothing.
    bool loadNode(const std::filesystem::path& nodeFile, int number);
    // Reads the factors again from the project's display units (a message per empty
    // factor text; a factor below 1e-10 becomes 1).
    void RefreshUnitFactors();
    // Gives the open node's record in the project's node table a new layout icon.
    void setOpenNodeIcon(std::int32_t icon);

    // --- applies ------------------------------------------------------------------------
    // Saves the draft's lines to the node file (temporary file, rename, CRLF); on success
    // they become the open node's lines and the draft's edit texts are shown. A failed save
    // is reported ("Cant save - <path>") and changes nothing.
    //
    // An apply with every control of the pages as it was shown (ShownControls) keeps the
    // stored bytes of every line set through ApplyDraft::set, however the page would write
    // them. After an edit, the apply is built once more with the controls as shown, and each
    // line set through set keeps the stored text of every field the two builds write alike,
    // with its stored separators, terminator and trailing fields (MergeEditedFields): only
    // the edited fields change. Lines set through setWhole are written as built when they
    // differ; lines an apply builds from a choice in a list (BuiltFromChoice) also take each
    // value the choice changed. A file none
    // of whose lines change is not written. Once saved, the controls of the page whose apply
    // runs count as shown as they stand; typing on other pages stays unsaved.
    bool commit(const ApplyDraft& draft);
    // As commit, also writing catch.txt from `catchLines`, the rows read as `storedCatch`:
    // its rows keep their stored fields as the node file's lines do, and a catch.txt none of
    // whose rows change is not written. Both files are written to temporary files first,
    // then renamed, the node file last.
    bool commitWithCatch(const ApplyDraft& draft, const hm::TextLines& storedCatch, const hm::TextLines& catchLines);
    // Runs the apply of `page` (the panel whose button applies): ApplyRefused and conversion
    // errors from `build` show one message and change nothing. Returns true when the apply
    // went through.
    //
    // `build` may run twice: once more with the controls as shown when it commits after an
    // edit, with messages kept back and the commit ending that run. A page whose build
    // changes what the page holds besides its controls keeps it as it was in that run
    // (buildingAsShown).
    bool runApply(QWidget& page, const std::function<void()>& build);
    // Refuses the apply of `page` where a number box on it (one the typing check watches,
    // or one that showed a number) that the user changed holds a
    // text that is no number as a node-file number is read (a comma, a word, "inf"), or a
    // box for whole numbers holds a fraction: named by the box's caption, never taken as
    // another number. An empty box is left to the page's own reading.
    void refuseUnreadableBoxes(const QWidget& page) const;
    bool buildingAsShown() const { return buildingAsShown_; }
    // While the apply is built again with the controls put back (as shown, or with one of
    // them set otherwise), its checks pass without judging and a question fails the apply.
    bool replaying() const { return buildingAsShown_; }

    // --- the declared boxes (box_declarations.h) -------------------------------------------
    // Declares a box as its page makes it: the field it shows and writes, its caption
    // (which messages call it from then on), unit, whole-number flag and bound.
    void declareBox(BoxDeclaration declaration);
    // Declares a column of grid cells, each cell a box (CellColumnDeclaration).
    void declareCellColumn(CellColumnDeclaration declaration);
    const BoxDeclarations& boxDeclarations() const { return declarations_; }
    // Fills every declared box on `page` from its field, read in double, at its decimals. A
    // word where a number belongs shows as stored and is named, once the page is filled, by
    // the box's caption and the file's line ("Non-numeric entered - Possible Error!!").
    // The cells of the declared columns on `page` are filled alike.
    void showDeclaredBoxes(QWidget& page, const BoxFileLines& files = {});
    // As showDeclaredBoxes, for some of a page's boxes alone.
    void showDeclaredBoxes(const std::vector<QLineEdit*>& boxes, const BoxFileLines& files = {});
    // Writes into `draft` (and `catchLines`, `sourceLines`, `useLines` where given) the field
    // of every declared box on `page` the user changed, on every content it showed: the typed
    // value whole in the stored unit (StoredNumberText). A word, an empty box, a fraction in
    // a whole-number box or a value beyond the bound refuses the apply by the box's caption
    // (and its element's name), nothing written. A value equal to the stored one keeps the
    // stored text; a box the user did not change writes nothing.
    // The cells of the declared columns on `page` are written too.
    void writeDeclaredBoxes(QWidget& page, ApplyDraft& draft, const BoxFileDrafts& files = {});
    // Writes the field of every cell of the declared columns on `page` whose text differs
    // from what the fill gave it, as writeDeclaredBoxes writes a box's (refused by the row's
    // name), into `files` (and `draft`, for a field of the node file).
    void writeDeclaredCells(const QWidget& page, const BoxFileDrafts& files, ApplyDraft* draft = nullptr);
    // For a page that writes the content on show itself: whether a declared box of `page`
    // holds typing over another content it showed, and that typing written into the draft's
    // node-file lines (refused by the content's name and the box's caption as
    // writeDeclaredBoxes refuses it).
    // Declared choices (ChoiceDeclaration) changed on a content not on show count as such
    // typing, and are written alike by both writers.
    bool declaredTypingOverOthers(const QWidget& page) const;
    void writeDeclaredTypingOverOthers(const QWidget& page, ApplyDraft& draft);
    // Declares a choice a page keeps per content (ChoiceDeclaration).
    void declareChoice(ChoiceDeclaration declaration);
    // The states a control was changed to on each content other than the one it shows now,
    // by content key.
    std::map<std::string, QStringList> typedOverOthersOf(const QWidget* control) const;
    // The number typed into a declared box, in its shown unit, for a page that works its
    // field out itself; a word or a fraction in a whole-number box refuses the apply by the
    // box's caption.
    double typedValue(const QLineEdit* box) const;
    // Whether a declared box holds other text than its page's fill (or last apply) gave it.
    bool boxRetyped(const QWidget* box) const;
    // The key of the content `box` shows (an element's number; empty for a box of one content).
    std::string contentShownBy(const QWidget* box) const;
    // Whether `control` chooses the content its part shows (selectsContent).
    bool choosesContent(const QWidget* control) const;
    // For a page that builds a line of items itself (the power page's energy lines): the
    // declared box's field in `line`, the line of its field as the apply builds it. Where the
    // user changed the box, the line with the field written as writeDeclaredBoxes writes it
    // (refused alike); else the line as it stands. Nothing for a box not declared or whose
    // field the content shown leaves unwritten.
    struct DeclaredField {
        std::string line;                 // the line with the field as written
        std::string text;                 // the field's text in it ("0" for an item it lacks)
        std::optional<std::string> shown;  // the box's new text, where the user changed it
    };
    std::optional<DeclaredField> declaredField(const QLineEdit* box, const std::string& line) const;

    // --- typing left on the node -----------------------------------------------------------
    // Declares `apply` as the button that applies `page`: what leaving the node presses to
    // apply the typing left on the page (a page inside another applies its own boxes).
    void declareApply(QWidget& page, QAbstractButton& apply);
    // The declared boxes (and cells of declared columns) holding typing not applied, by the
    // page whose apply writes them: what switching pages keeps typed (shown_controls.h),
    // named as messages name them. A box whose page declares no apply, or whose field the
    // page's choices leave unwritten, holds none. Nothing once the node was left.
    // A control holding a change not applied: the name of the file its apply writes it
    // into (boxFileName), and what the question calls it.
    struct LeftControl {
        std::string file;
        std::string name;
    };
    struct TypingLeft {
        QPointer<QWidget> page;
        QPointer<QAbstractButton> apply;
        std::vector<LeftControl> boxes;    // the boxes typed into
        std::vector<LeftControl> choices;  // the choices changed, named with their page
        // The names of the boxes, then of the choices.
        std::vector<std::string> names() const;
    };
    // A radio, check box or combo the user changed from what its page showed is a choice left
    // alike (ShownControls::choicesMade), named with its page.
    std::vector<TypingLeft> typingNotApplied() const;
    // A control whose changes its own state does not tell (a list of ticks whose entries a
    // page holds apart, a table toggled by clicks, a drawing whose elements are dragged and
    // linked): `changed` names what the user changed on it that its page's apply writes,
    // which leaving the node asks about as it asks about a choice. The control and every
    // widget within it are asked about (askedAbout).
    void declareAsked(QWidget& control, std::function<std::vector<std::string>()> changed);
    // Whether leaving the node asks about `control`: a radio, check box or combo (whose
    // changes the question sees itself), a control declared with declareAsked or lying within
    // one, or a grid whose cells are declared boxes.
    bool askedAbout(const QWidget* control) const;
    // `control` (a spin box's arrows, a list that picks a name) only sets the declared `box`,
    // which writes its field: it writes nothing of its own.
    void declareProxy(QWidget& control, QLineEdit& box);
    // The box a proxy sets; nullptr for a control declared as none.
    const QLineEdit* proxiedBox(const QWidget* control) const;
    // `control` sets how the page works (a drawing tool), no value an apply writes: changed,
    // it leaves nothing to apply.
    void declareMode(QWidget& control);
    bool isMode(const QWidget* control) const;
    // Leaving the node (another node opened, the editor closed, a run started): where typing
    // is left, asks once, naming each control under the file it writes ("<node file>: ...;
    // usedistribution.txt: ..."), whether to apply it (Yes: each page's apply pressed in
    // turn, judged as that apply is), drop it (No: every control shows again what the pages
    // showed from the files, and the set editor, which every node shares, is emptied) or stay
    // on the node (Cancel). Returns whether the node may be left: false when the user stays
    // or an apply is refused, and the editor then shows the node, the page refused in front.
    bool leaveNode();
    // The name of the file a declared box's field lies in: the open node's file, catch.txt,
    // source.txt or usedistribution.txt.
    std::string boxFileName(BoxFile file) const;
    // The cells of the declared columns on `page` hold no typing: what the fill gave each is
    // forgotten (a grid emptied for the next node or project).
    void forgetDeclaredCells(const QWidget& page);

    // --- opening a page ------------------------------------------------------------------
    // Runs `open`, which fills a page from the node file, and shows the messages its reading
    // gave once the page is filled, so that the page behind them shows this opening. A word
    // found where a number belongs is named by the caption of the declared box that shows it
    // and the file's line (showDeclaredBoxes). A question the opening asks is asked at once.
    void openNamingWords(const std::function<void()>& open);

    // --- which fields a control writes ---------------------------------------------------
    // The controls of the pages whose state differs from what the pages showed; nothing
    // while what they showed is not known.
    std::vector<const QWidget*> editedControls() const;
    // Whether the user changed a control since the pages showed it: `whenUnknown` where what
    // they showed is not known, false while the apply is built with the controls as shown.
    bool controlEdited(const QWidget* control, bool whenUnknown = true) const;
    // The edit the user changed whose number is `value` of a node-file field, in the file's
    // unit or a display unit (the only edit changed, where none matches); nullptr for none.
    const QWidget* editedControlHolding(double value) const;

    // --- the project, units and help ----------------------------------------------------
    Project& project() { return project_; }
    // The short unit name shown for a display quantity (the main window's U... edit), by
    // the quantity's row in unitQuantities().
    std::string unitName(int quantityRow) const;
    std::string projectFolder() const;
    std::filesystem::path catchPath() const;
    // Shows a topic of the editor's help files in the help window.
    void ShowHelpTopic(int topic);
    // The layout window's choices, kept in the project.
    bool layoutLocked() const;
    std::string defaultRainFile() const;

    // --- the panels ---------------------------------------------------------------------
    // The widget the pages lie on, and the check of key presses in number fields.
    QWidget* pageHost() const { return host_; }
    NumericKeyCheck& keyCheck() { return *keyCheck_; }
    // A page panel that HideAllPanels hides.
    void addPage(QWidget* panel);
    // Hides every registered page panel (and whatever else the window shows over them).
    virtual void HideAllPanels();
    // Hides all pages, sizes the window to the panel, places the panel at left 0 and the
    // panel top and shows it.
    void openPanel(QWidget& panel);
    // A panel already open has filled its controls afresh (another item of it shown): what
    // they now show is what an apply compares them with.
    void panelRefilled(QWidget& panel);
    // The controls within `part` show the content named `key` (an element of the town, an
    // energy source, the caller of a shared panel): what the user types over one content
    // stays typed for it within the node (shown_controls.h).
    void contentShown(QWidget& part, std::string key);
    // `control` chooses which content a part shows (a panel set's pick): it is never kept as
    // typed over one.
    void selectsContent(QWidget& control);
    // What was typed on `page` and not yet applied is forgotten.
    void forgetTyped(QWidget& page);

    // --- the window ---------------------------------------------------------------------
    // Sizes the window to a panel plus the margins without hiding anything.
    virtual void sizeToPanel(const QWidget& panel) = 0;
    // The window's home size: home width and height plus the margins.
    virtual void goHome() = 0;
    // Gives the window a fixed size.
    virtual void fixWindowSize(int width, int height) = 0;
    virtual void hideWindow() = 0;
    // Shows the window in front with the keyboard focus (the user stays on its node).
    virtual void showWindow() {}
    // Hands the open node to the layout window's delete or renumber box, placed by the
    // window's place on the screen.
    virtual void handToLayoutBox(DeleteBoxRequest::Mode mode) = 0;

    // --- the pages a page opens or fills (none until made) ------------------------------
    // Only pages that other pages reach are held here: a type's main page that none of them
    // calls on needs no member, the node editor opening it by its object name. The context
    // knows nothing of how main pages are listed and made: that list builds on the context,
    // never the other way round.
    NodePage* nodePage = nullptr;
    RuralPage* ruralPage = nullptr;
    RunoffModelPage* runoffModelPage = nullptr;
    SalinityPage* salinityPage = nullptr;
    CalibrationPage* calibrationPage = nullptr;
    UrbanRunoffPage* urbanRunoffPage = nullptr;
    InflowPage* inflowPage = nullptr;
    // Shared panels: the 12-month values, the water-use distribution view and the set
    // editor (see their headers for how a page opens them), and the cost page's set buttons.
    MonthlyValuePanel* monthlyValuePanel = nullptr;
    DistributionView* distributionView = nullptr;
    DistributionEditor* distributionEditor = nullptr;
    CostPage* costPage = nullptr;
    TownPage* townPage = nullptr;  // the town page, with its set strip
    // Storage, volume-area, aquifer, demand, routing, diversion and treatment pages.
    StoragePage* storagePage = nullptr;
    TreatmentPage* treatmentPage = nullptr;
    DiversionPage* diversionPage = nullptr;
    RoutingPage* routingPage = nullptr;
    LossModifierPage* lossModifierPage = nullptr;
    VolumeAreaPage* volumeAreaPage = nullptr;
    AquiferPage* aquiferPage = nullptr;
    DemandPage* demandPage = nullptr;
    PowerPage* powerPage = nullptr;  // the power page and the domestic page of a town

protected:
    // The deriving class makes the widget the pages lie on, and the key check, before any
    // page is made.
    void setPageHost(QWidget* host, NumericKeyCheck* keyCheck);
    // Called after an apply has saved the node file.
    virtual void nodeFileWritten() {}
    // The deriving class says so once a node it opened has filled its first page: what the
    // controls now show is what an apply compares them with.
    void controlsShown();
    // Runs `open`, which opens a page from the tool button captioned `caption`: the panels
    // it opens are called so where a choice on them is named (typingNotApplied).
    void openFromTool(const std::string& caption, const std::function<void()>& open);

    Project& project_;
    WindowLinks& links_;

private:
    // The cells of the declared columns on `page` count as applied as they stand.
    void cellsApplied(const QWidget& page);
    // Presses the apply of a page holding typing; whether that apply went through.
    bool applyTypingLeft(const TypingLeft& typing);
    // The typing left dropped: every control back as the pages showed it, the set editor emptied.
    void dropTypingLeft();
    // A choice control as the question on leaving names it: `name` where given, else its
    // caption (a declared choice's, a button's text, else its field name), and the page it
    // lies on.
    std::string choiceName(const QWidget& control, std::string name = {}) const;
    // Writes every declared choice on `page` changed on a content not on show.
    void writeDeclaredChoicesOverOthers(const QWidget& page, ApplyDraft& draft);
    // catch.txt as read and as an apply writes it.
    struct CatchRows {
        const hm::TextLines& stored;
        const hm::TextLines& built;
    };
    // The lines an apply writes with the controls as shown.
    struct AsShown {
        hm::TextLines lines;
        std::optional<hm::TextLines> catchLines;
    };
    bool saveFiles(const std::vector<std::pair<std::filesystem::path, const hm::TextLines*>>& files);
    // The node lines to save for a draft, and the lines whose text changes; `asShown` holds
    // the lines the apply writes from the controls as shown, when known.
    hm::TextLines linesToSave(const ApplyDraft& draft, const hm::TextLines* asShown,
                              std::vector<std::size_t>& changed) const;
    bool commitFiles(const ApplyDraft& draft, const CatchRows* catchRows);
    // The lines the apply running writes with the controls in `states`, or nothing when
    // that build does not reach its commit. The controls stand as they were afterwards.
    std::optional<AsShown> buildWith(const std::map<const QWidget*, ShownControlState>& states);
    // The lines the apply running writes with the controls as shown, built once an apply.
    const std::optional<AsShown>& asShownBuild();

    std::unique_ptr<ShownControls> shownControls_;
    BoxDeclarations declarations_;
    // By declared box, the text the page's fill gave it (what an apply compares it with
    // where what the pages showed is not known).
    std::map<const QWidget*, QString> declaredShown_;
    void showDeclarations(const std::vector<const BoxDeclaration*>& declarations, const BoxFileLines& files);
    // The text a declared box shows of its field for `content`; nothing where it shows none.
    std::optional<std::string> declaredText(const BoxDeclaration& d, const std::string& content,
                                            const BoxFileLines& files);
    // By grid, column and row, the text the fill gave each declared cell.
    std::map<std::tuple<const QWidget*, int, int>, std::string> cellsShown_;
    // The word messages the declared boxes have given since the node was opened: a word a
    // box of each of two pages shows under one caption is named once.
    std::set<std::string> wordsNamed_;
    // The declared boxes the apply running wrote: their typing is saved with its commit.
    std::vector<const QWidget*> typedWritten_;
    // The catch.txt rows of the apply running are written by declared boxes alone.
    bool catchRowsDeclared_ = false;
    bool nothingChanged_ = false;  // the controls stand as shown in the apply running
    const std::function<void()>* applyRunning_ = nullptr;  // the build of the apply running
    QWidget* applyPage_ = nullptr;                          // the page whose apply runs
    bool buildingAsShown_ = false;
    // The build with the controls as shown, once made in the apply running.
    std::optional<std::optional<AsShown>> asShown_;
    std::string questionAsked_;  // a question the apply asked while replayed
    std::vector<QPointer<QWidget>> modes_;  // the controls declared as modes
    // The controls declared asked about, with what was changed on each.
    std::vector<std::pair<QPointer<QWidget>, std::function<std::vector<std::string>()>>> askedControls_;
    // The proxies declared, with the box each sets.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QLineEdit>>> proxies_;
    // The applies pressed when the node is left, by page.
    std::vector<std::pair<QPointer<QWidget>, QPointer<QAbstractButton>>> applies_;
    // The page whose apply ran last and whether it went through (nothing refused, its save
    // done); a commit refused or failed in the apply running.
    QPointer<QWidget> lastApplyPage_;
    bool lastApplyWent_ = false;
    bool commitFailed_ = false;
    // The node was left (its typing applied or dropped): nothing is typed on it any more.
    bool nodeLeft_ = false;
    // The lines the open node file holds on disk; nodeFileLines may hold more.
    std::size_t linesOnDisk_ = 0;

    // By panel, the caption of the tool button that opened it; the caption of the button
    // whose opener runs.
    std::map<const QWidget*, std::string> pageCaptions_;
    std::string openingCaption_;

    QWidget* host_ = nullptr;
    NumericKeyCheck* keyCheck_ = nullptr;
    std::vector<QWidget*> pages_;
};

}  // namespace hm::fe

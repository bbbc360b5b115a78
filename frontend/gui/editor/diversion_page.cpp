/*
 * Edits the diversion settings of a weir or a store: rates, fractions, baseflow, and the limits on
 * when water may be diverted. The constructor builds the tabs and ends in declareBoxes(), which
 * ties each number box to a line and field of the node file. open() sets the radios, checks and
 * month cells from those lines and then has the declared boxes filled; applyDiversion() takes the
 * same controls back through a draft, commits it and copies the option number to the node table.
 * The kind word, "dam" or "weir", decides which controls are enabled and which lines count, and
 * shownOptions_ carries the option bits from open() to the apply.
 */
#include "frontend/gui/editor/diversion_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/core/node_types.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/gui/main/letter_row.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "platform/core/node_layout.h"
#include "platform/core/text_fields.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

// A store's diversion lines lie where a weir's do; the page reads both through the weir's names.
static_assert(nf::store::storageFlags == nf::diversion::options && nf::store::monthMask == nf::diversion::monthMask &&
              nf::store::divertRate == nf::diversion::maxDivertRate &&
              nf::store::baseflowToPass == nf::diversion::baseflow &&
              nf::store::divertFraction == nf::diversion::divertFraction &&
              nf::store::sumpCapacity == nf::diversion::sumpSize &&
              nf::store::forceRelease == nf::diversion::forceRelease);

namespace hm::fe {

namespace {

// Indexed from 0 for January. Besides the labels, these texts go into the names of the declared
// boxes and into the refusal of a bad month cell.
const std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A tab with a head value and twelve monthly factor edits.
struct MonthTab {
    QLineEdit* head;
    // Null for a tab built without a unit, as the fraction tab is.
    QLabel* unit;
};

// Builds one tab and fills the caller's `months` array in month order, which declareBoxes() later
// relies on to match each edit to its field. The head edit's name is also the stem for the names
// of its caption, unit and month heading.
MonthTab monthTab(QWidget* tab, const char* headName, const char* caption, const char* headText,
                  const char* monthsCaption, const std::array<const char*, 12>& names,
                  std::array<QLineEdit*, 12>& months, bool withUnit) {
    labelOn(tab, (std::string(headName) + "Caption").c_str(), caption, QRect(4, 10, 130, 20));
    QLineEdit* head = editOn(tab, headName, headText, QRect(140, 8, 66, 20));
    QLabel* unit = nullptr;
    if (withUnit) {
        unit = labelOn(tab, (std::string(headName) + "Unit").c_str(), "LC", QRect(210, 10, 40, 20));
        labelOn(tab, (std::string(headName) + "PerDay").c_str(), "/day", QRect(244, 10, 30, 20));
    }
    labelOn(tab, (std::string(headName) + "Months").c_str(), monthsCaption, QRect(4, 34, 260, 18));
    for (int m = 0; m < 12; ++m) {
        // Three columns by four rows, filled across: August is m = 7, so column 1, row 2, with its
        // label at (88, 106) and its edit at (112, 104).
        const int col = m % 3, row = m / 3;
        labelOn(tab, (std::string(names[static_cast<std::size_t>(m)]) + "Label").c_str(), kMonthNames[static_cast<std::size_t>(m)],
                QRect(col * 88, 58 + row * 24, 30, 20));
        months[static_cast<std::size_t>(m)] =
            editOn(tab, names[static_cast<std::size_t>(m)], "1", QRect(32 + col * 80, 56 + row * 24, 50, 20));
    }
    return {head, unit};
}

}  // namespace

// Controls are only created here with design texts; the node's own values arrive in open(), which
// runs each time the page is shown for a node.
DiversionPage::DiversionPage(EditorContext& editor) : EditorPage(editor, "Panelvar", 289, 345) {
    label("Label129", "Variable Diversion Factors", QRect(13, 7, 200, 20));
    closeButton = button("BitBtn40", "X", QRect(264, 6, 20, 20), [this] { closePage(); });
    // The radios get a parent of their own because Qt makes radio buttons under one parent
    // exclusive, so checking one clears the other two.
    auto* on = new QWidget(this);
    on->setObjectName("Ponnoff");
    on->setGeometry(8, 30, 273, 33);
    on->setToolTip("Selecting on-stream will turn off all the diversion parameters");
    onStreamRadio = radioOn(on, "RBonstream", "Onstream ", QRect(6, 6, 86, 20));
    offStreamRadio = radioOn(on, "RBoffstream", "Offstream", QRect(96, 6, 86, 20));
    diversionRadio = radioOn(on, "RBdivert", "Diversion", QRect(186, 6, 86, 20));
    onStreamRadio->setChecked(true);
    diversionTabs = new QTabWidget(this);
    diversionTabs->setObjectName("PageControl4");
    diversionTabs->setGeometry(8, 72, 273, 241);
    QWidget* rate = tabOn(diversionTabs, "TSdivrate", "Rate");
    QWidget* fraction = tabOn(diversionTabs, "TSfracdiv", "Fraction");
    QWidget* base = tabOn(diversionTabs, "TSbaseflow", "Base");
    QWidget* other = tabOn(diversionTabs, "TSother", "Constraints");
    MonthTab r = monthTab(rate, "Edivrate", "Max Diversion Rate", "Edivrate", "Varying Monthly Diversion factors",
                          {"Edjan", "Edfeb", "Edmar", "Edapr", "Edmay", "Edjun", "Edjly", "Edaug", "Edsep",
                           "Edoct", "Ednov", "Eddec"},
                          rateMonths, true);
    maxRateEdit = r.head;
    rateUnitLabel = r.unit;
    // Replaces the name monthTab() built from the head edit's name; the baseflow unit label is
    // renamed in the same way below.
    rateUnitLabel->setObjectName("Labcondivrate");
    labelOn(rate, "Label130",
            "Diversion Rate required is calculated  by multiplying  the maximum diversion rate by the monthly "
            "fraction",
            QRect(4, 156, 260, 40))
        ->setWordWrap(true);
    MonthTab f = monthTab(fraction, "Efracdiv", "Constant Divert Fraction", "1.0", "Varying Monthly Fraction factors",
                          {"Efjan", "Effeb", "Efmar", "Efapr", "Efmay", "Efjun", "Efjly", "Efaug", "Efsep",
                           "Efoct", "Efnov", "Efdec"},
                          fractionMonths, false);
    fractionEdit = f.head;
    MonthTab b = monthTab(base, "Ebase", "Daily Baseflow to Pass", "Ebase", "Varying Monthly Baseflow factors",
                          {"Ejan", "Efeb", "Emar", "Eapr", "Emay", "Ejun", "Ejly", "Eaug", "Esep", "Eoct",
                           "Enov", "Edec"},
                          baseMonths, true);
    baseflowEdit = b.head;
    baseflowUnitLabel = b.unit;
    baseflowUnitLabel->setObjectName("Labconbase");
    forceReleaseCheck = checkOn(base, "CBforcerelease", "Force storage to supply baseflow", QRect(24, 165, 230, 20));
    // The three tabs share one help topic, but each button needs its own object name, hence the a,
    // b and c endings.
    for (QWidget* tab : {rate, fraction, base}) {
        auto* help = new QPushButton("?", tab);
        help->setObjectName(tab == rate ? "BBhelp51a" : tab == fraction ? "BBhelp51b" : "BBhelp51c");
        help->setGeometry(240, 190, 22, 20);
        connectGuarded(help, &QPushButton::clicked, this, [this] { editor_.ShowHelpTopic(51); });
    }

    labelOn(other, "Label131", "Diversion is limited such that if the salinity or qcode", QRect(4, 4, 265, 16));
    labelOn(other, "Label132", "as defined are not met then diversion will not occur", QRect(4, 20, 265, 16));
    labelOn(other, "Label133", "Salinity Limit", QRect(4, 42, 80, 20));
    salinityLimitEdit = editOn(other, "Esallimit", "5000", QRect(86, 40, 60, 20));
    labelOn(other, "Label134", "qcode limit", QRect(152, 42, 70, 20));
    qualityLimitEdit = editOn(other, "Eqclimit", "12", QRect(224, 40, 36, 20));
    labelOn(other, "Label135", "Limit diversion to these months  (otherwise 0)", QRect(4, 64, 265, 16));
    monthTable = new MonthSelector(other);
    monthTable->setObjectName("SGtake");
    monthTable->setGeometry(24, 96, 217, 21);
    // "All" and each month's initial over its own cell.
    auto* initials = new LetterRow(other, "Label136", QString("All J F M A M J J A S O N D").split(' '), monthTable);
    initials->setGeometry(24, 80, 217, 16);
    // Qt's own edit triggers are off; a click changes the cells through toggleMonth() instead.
    monthTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 13; ++c) setCell(c, "0");
    connectGuarded(monthTable, &QTableWidget::cellClicked, this, [this] { toggleMonth(monthTable->currentColumn()); });
    // A month clicked in or out is a choice the apply writes on a store or a weir.
    editor_.declareAsked(*monthTable, [this] {
        // The table is no declared number box, so it reports its pending change itself. The size
        // test comes first because the kind word is read by index, and any other kind of node
        // reports nothing, as the apply would not write its months.
        const bool written = editor_.nodeFileLines.size() > nf::head::kindWord &&
                             (storeOpen() || editor_.nodeFileLines.at(nf::head::kindWord) == "weir");
        return written && editor_.controlEdited(monthTable, false) ? std::vector<std::string>{"month table"}
                                                                   : std::vector<std::string>{};
    });
    labelOn(other, "Label137", "A pumping sump may be included to enhance diversion", QRect(4, 124, 265, 16));
    labelOn(other, "Label138", "Size of pumping sump", QRect(4, 146, 130, 20));
    sumpSizeEdit = editOn(other, "Esump", "0", QRect(136, 144, 60, 20));
    sumpUnitLabel = labelOn(other, "Lsumpu", "kL", QRect(200, 146, 50, 20));
    downstreamLimitCheck =
        checkOn(other, "CBdivlimit", "limit the diversion by downstream storage", QRect(4, 170, 260, 20));
    auto* help52 = new QPushButton("?", other);
    help52->setObjectName("BBhelp52");
    help52->setGeometry(240, 190, 22, 20);
    connectGuarded(help52, &QPushButton::clicked, this, [this] { editor_.ShowHelpTopic(52); });
    diversionTabs->setCurrentWidget(other);

    applyButton = pageApply(button("BBacceptdiv", "Apply Changes", QRect(185, 317, 100, 24), [this] { applyDiversion(); }));
    // Has to come last, since it hands on the edit pointers assigned above.
    declareBoxes();
}

// The kind word decides, not the keyword: a node with keyword "tank" and kind word "dam" counts as
// a store. With too few lines loaded the answer is false, and callers then use the weir's lines.
bool DiversionPage::storeOpen() const {
    return editor_.nodeFileLines.size() > nf::head::kindWord && editor_.nodeFileLines.at(nf::head::kindWord) == "dam";
}

// Returns a function that chooses between the two lines each time it is asked, because the boxes
// are declared once while the page is reused for stores and weirs. It keeps references to both
// lines, so pass the layout's lasting constants and never a temporary.
std::function<std::optional<BoxField>(const std::string&)> DiversionPage::fieldByKind(const nf::NodeLine& storeLine,
                                                                                     const nf::NodeLine& weirLine,
                                                                                     std::size_t field) const {
    return [this, &storeLine, &weirLine, field](const std::string&) -> std::optional<BoxField> {
        const nf::NodeLine& line = storeOpen() ? storeLine : weirLine;
        // A file that ends before the line gives no field instead of a read past its end.
        if (editor_.nodeFileLines.size() <= line.index) return std::nullopt;
        return BoxField{BoxFile::Node, line.index, field, {}, &line};
    };
}

void DiversionPage::declareBoxes() {
    namespace dv = nf::diversion;
    namespace st = nf::store;
    // A tank's rates are volumes a day in the tank's unit, any other node's flows.
    const auto flowFactor = [this] {
        // Worked out when the factor is needed, not when the boxes are declared, so it follows the
        // node that is open at that moment.
        const bool tank = editor_.nodeFileLines.size() > nf::head::keyword &&
                          editor_.nodeFileLines.at(nf::head::keyword) == "tank";
        return DecimalFactor(editor_.unitFactors[tank ? kConkl : kConflow]);
    };
    const nf::QuantityBound factor = nf::BoundOf(nf::Quantity::Factor);
    editor_.declareBox(nodeBox(maxRateEdit, "Max Diversion Rate", dv::maxDivertRate, 0)
                           .inFactor(flowFactor)
                           .shownWith(3)
                           .forContent(fieldByKind(st::divertRate, dv::maxDivertRate, 0)));
    // Needs no choice by kind: the static_assert at the top holds the store's baseflow line to the
    // weir's. The fraction line below rests on the same check.
    editor_.declareBox(nodeBox(baseflowEdit, "Daily Baseflow to Pass", dv::baseflow, 0)
                           .inFactor(flowFactor)
                           .shownWith(4)
                           .within(nf::BoundOf(nf::Quantity::Rate)));
    editor_.declareBox(nodeBox(fractionEdit, "Constant Divert Fraction", dv::divertFraction, 0)
                           .within(nf::BoundOf(nf::Quantity::Share)));
    // Field 0 of each of these lines is the head value, so the months follow one place later:
    // January is field 1 and December field 12.
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string month = kMonthNames[m];
        editor_.declareBox(nodeBox(rateMonths[m], "Monthly Diversion factor " + month, dv::maxDivertRate, m + 1)
                               .forContent(fieldByKind(st::divertRate, dv::maxDivertRate, m + 1)));
        editor_.declareBox(
            nodeBox(fractionMonths[m], "Monthly Fraction factor " + month, dv::divertFraction, m + 1).within(factor));
        editor_.declareBox(
            nodeBox(baseMonths[m], "Monthly Baseflow factor " + month, dv::baseflow, m + 1).within(factor));
    }
    editor_.declareBox(nodeBox(sumpSizeEdit, "Size of pumping sump", dv::sumpSize)
                           .inUnit(editor_, kConkl)
                           .shownWith(1)
                           .forContent(fieldByKind(st::sumpCapacity, dv::sumpSize, 0)));
    // The static_assert does not cover the salinity and qcode lines, so for these two boxes the
    // choice by kind is what finds the right line.
    editor_.declareBox(nodeBox(salinityLimitEdit, "Salinity Limit", dv::salinityLimit)
                           .inUnit(editor_, kConmgl)
                           .shownWith(0)
                           .within(nf::BoundOf(nf::Quantity::Salinity))
                           .forContent(fieldByKind(st::maxSupplySalinity, dv::salinityLimit, 0)));
    editor_.declareBox(nodeBox(qualityLimitEdit, "qcode limit", dv::qualityLimit)
                           .wholeNumber()
                           .within(nf::BoundOf(nf::Quantity::QualityCode))
                           .forContent(fieldByKind(st::maxSupplyQuality, dv::qualityLimit, 0)));
}

// Creates the cell's item on first use and afterwards only changes its text. setItem() gives the
// item to the table, which deletes it.
void DiversionPage::setCell(int column, const std::string& text) {
    QTableWidgetItem* item = monthTable->item(0, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        monthTable->setItem(0, column, item);
    }
    item->setText(qs(text));
}

// Column 0 is "All" and columns 1 to 12 are the months. A cell without an item reads as empty
// text, which applyDiversion() refuses.
MonthCells DiversionPage::monthCells() const {
    MonthCells cells;
    for (int c = 0; c < 13; ++c) {
        const QTableWidgetItem* item = monthTable->item(0, c);
        cells[static_cast<std::size_t>(c)] = item ? bytes(item->text()) : std::string();
    }
    return cells;
}

// Keeps "All" and the single months exclusive: choosing "All" clears the twelve months, and
// clicking a month clears "All". From "All", a click on March leaves only March at 1; a second
// click on March leaves all thirteen cells at 0, without setting "All" again.
void DiversionPage::toggleMonth(int column) {
    // The column comes from currentColumn(), which Qt gives as -1 when the table has no current
    // cell.
    if (column < 0 || column > 12) return;
    if (column == 0) {
        for (int c = 1; c <= 12; ++c) setCell(c, "0");
        setCell(0, "1");
        return;
    }
    setCell(0, "0");
    const std::string now = monthCells()[static_cast<std::size_t>(column)];
    // Only 0 and 1 are swapped; a cell holding other text keeps it.
    if (now == "1") setCell(column, "0");
    else if (now == "0") setCell(column, "1");
}

void DiversionPage::open() {
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string word = lines.at(nf::head::kindWord);
    const bool dam = word == "dam", weir = word == "weir";
    // The line required depends on the kind, and it is tested before the panel opens, so a file
    // that is too short never shows a half-filled page.
    if ((dam || weir) && !pageLinesPresent(editor_, dam ? nf::store::maxSupplyQuality : nf::diversion::divertFraction))
        return;
    editor_.openPanel(*this);
    if (!dam && !weir) return;
    const std::string& optionLine = lines.at(nf::diversion::options);
    const int options = optionLine.empty() ? 0 : TextToIntRounded(optionLine, 0);
    // Kept for applyDiversion(), which needs the bits of a weir that no control on this page
    // shows.
    shownOptions_ = options;
    // A weir can only divert, so its radio is fixed on Diversion and forced release is cleared and
    // disabled. A store chooses between onstream and offstream by bit 1 and has Diversion
    // disabled.
    if (weir) {
        onStreamRadio->setEnabled(false);
        offStreamRadio->setEnabled(false);
        diversionRadio->setEnabled(true);
        diversionRadio->setChecked(true);
        downstreamLimitCheck->setEnabled(true);
        downstreamLimitCheck->setChecked(options & 2);
        forceReleaseCheck->setChecked(false);
        forceReleaseCheck->setEnabled(false);
    } else {
        onStreamRadio->setEnabled(true);
        offStreamRadio->setEnabled(true);
        diversionRadio->setEnabled(false);
        (options & 1 ? offStreamRadio : onStreamRadio)->setChecked(true);
        downstreamLimitCheck->setEnabled(true);
        // Each check tests one bit: a store with options 3 opens as offstream (1) with the
        // downstream limit on (2) and bit 4 clear.
        downstreamLimitCheck->setChecked(options & 2);
        forceReleaseCheck->setEnabled(true);
        forceReleaseCheck->setChecked(options & 4);
    }
    for (int c = 0; c < 13; ++c) setCell(c, "0");
    const bool tank = lines.at(nf::head::keyword) == "tank";
    // This picks only the unit's name; the number is converted by flowFactor in declareBoxes().
    // Both test the keyword for "tank", and a change to one alone would label values with the
    // wrong unit.
    const QString unit = qs(editor_.unitName(tank ? kTankWetland : kDrainageFlow));
    rateUnitLabel->setText(unit);
    baseflowUnitLabel->setText(unit);
    // A field the node's line lacks shows its design text, never the previous node's.
    for (QLineEdit* head : {maxRateEdit, baseflowEdit, fractionEdit}) setEditText(head, "0");
    for (const auto* months : {&rateMonths, &fractionMonths, &baseMonths})
        for (QLineEdit* e : *months) setEditText(e, "1");
    if (dam) {
        const std::string& force = lines.at(nf::store::forceRelease);
        // The store's own release line has the last word over bit 4 of the options set above:
        // options 4 with "0" on this line leaves the box unchecked.
        forceReleaseCheck->setChecked(!force.empty() && TextToIntRounded(force, 0) == 1);
    }
    sumpUnitLabel->setText(qs(editor_.unitName(kTankWetland)));
    const std::string& maskLine = lines.at(nf::diversion::monthMask);
    // 4095 keeps the low twelve bits, one for each month, so a stray higher bit is dropped: 4101
    // becomes 5. The & applies to the parsed number only, and an empty line counts as 0.
    const MonthCells cells = MonthCellsFromMask(maskLine.empty() ? 0 : TextToIntRounded(maskLine, 0) & 4095);
    for (int c = 0; c < 13; ++c) setCell(c, cells[static_cast<std::size_t>(c)]);
    // Comes after the design texts are set, because it replaces them wherever the node's line has
    // the field.
    editor_.showDeclaredBoxes(*this);
}

// Everything is collected in a draft, so a refusal at any step before the commit leaves the node's
// lines as they were.
void DiversionPage::applyDiversion() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string word = draft.get(nf::head::kindWord);
        const bool dam = word == "dam", weir = word == "weir";
        // Stays -1 for a node that is neither store nor weir, which tells the end of the apply to
        // leave the node table's options alone.
        int options = -1;
        if (dam || weir) {
            const bool tank = draft.get(nf::head::keyword) == "tank";
            // Only bit 2 is taken from the page: shown options 9 give 11 with the downstream limit
            // checked and 9 without it.
            if (weir) {
                // The weir's other option bits stay as the node had them.
                options = (shownOptions_ & ~2) | (downstreamLimitCheck->isChecked() ? 2 : 0);
            } else {
                // A tank keeps its type code: the layout would otherwise draw it as a dam.
                if (!tank)
                    draft.set(nf::head::typeCode,
                              std::to_string(offStreamRadio->isChecked() ? kTypeOffstream : kTypeDam));
                // A store's number is built afresh from the controls, not merged with the old one:
                // offstream with the downstream limit and no forced release gives 1 + 2 + 0 = 3.
                options = (offStreamRadio->isChecked() ? 1 : 0) + (downstreamLimitCheck->isChecked() ? 2 : 0) +
                          (forceReleaseCheck->isChecked() ? 4 : 0);
            }
            draft.set(nf::diversion::options, std::to_string(options));
            // A weir's file may end before that line (its template does, and the engine
            // does not read it for a weir): it is written where the file has it.
            if (dam || draft.lines().size() > nf::store::forceRelease)
                draft.set(nf::store::forceRelease, forceReleaseCheck->isChecked() ? "1" : "0");
            // A month cell takes 0 or 1, as the page's bounded boxes take their bounds: another
            // value typed in it is refused, nothing written.
            const MonthCells cells = monthCells();
            // Cell 0 is "All", so month names are looked up one place back: cell 3 is reported as
            // "Mar". Throwing here drops the draft along with the options already set in it.
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const std::string_view cell = hm::TrimBlanks(cells[c]);
                if (cell != "0" && cell != "1")
                    throw ApplyRefused("\"Limit diversion to these months\" " +
                                       std::string(c == 0 ? "All" : kMonthNames[c - 1]) + " holds '" +
                                       std::string(cell) + "', which is no 0 or 1 - nothing was changed");
            }
            // The inverse step of MonthCellsFromMask() in open(); it runs only after each cell has
            // been found to be 0 or 1.
            draft.set(nf::diversion::monthMask, std::to_string(MonthMaskFromCells(cells)));
            // Adds the number boxes to the same draft, so they are saved with the options and
            // months in one commit or not at all.
            editor_.writeDeclaredBoxes(*this, draft);
        }
        // A failed commit returns with the page still open and the node table unchanged, so the
        // table does not run ahead of the file.
        if (!editor_.commit(draft)) return;
        if (options >= 0) {
            auto& table = editor_.project().nodeTable();
            const auto n = static_cast<std::size_t>(editor_.nodeNumber);
            // A negative node number turns into a huge index in the cast and fails the size test;
            // an empty table entry is passed over.
            if (n < table.size() && table[n]) table[n]->DiversionOptions = options;
        }
        // Sent after the table holds the new options, so that listeners reading the table find the
        // new value.
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

// Leaves without writing: edits not applied are dropped, and the next open() refills the controls
// from the node's lines.
void DiversionPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe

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

std::string shown(const std::string& line, int decimals, float factor) {
    return FormatForDisplay(line.find_first_not_of(' ') == std::string::npos ? "0" : line, decimals, factor);
}

// The thirteen fields of a monthly line; missing fields give "0" for the head and "1" for
// a month (the design texts), never the previous node's.
std::array<std::string, 13> monthlyFields(const std::string& line) {
    std::vector<std::string> f = SplitFields(line);
    std::array<std::string, 13> out;
    for (std::size_t i = 0; i < 13; ++i) out[i] = i < f.size() && !f[i].empty() ? f[i] : (i == 0 ? "0" : "1");
    return out;
}

// A tab with a head value and twelve monthly factor edits.
struct MonthTab {
    QLineEdit* head;
    QLabel* unit;
};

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
    static const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m) {
        const int col = m % 3, row = m / 3;
        labelOn(tab, (std::string(names[static_cast<std::size_t>(m)]) + "Label").c_str(), monthNames[m],
                QRect(col * 88, 58 + row * 24, 30, 20));
        months[static_cast<std::size_t>(m)] =
            editOn(tab, names[static_cast<std::size_t>(m)], "1", QRect(32 + col * 80, 56 + row * 24, 50, 20));
    }
    return {head, unit};
}

}  // namespace

DiversionPage::DiversionPage(EditorContext& editor) : EditorPage(editor, "Panelvar", 289, 345) {
    label("Label129", "Variable Diversion Factors", QRect(13, 7, 200, 20));
    closeButton = button("BitBtn40", "X", QRect(264, 6, 20, 20), [this] { closePage(); });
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
    monthTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 13; ++c) setCell(c, "0");
    connectGuarded(monthTable, &QTableWidget::cellClicked, this, [this] { toggleMonth(monthTable->currentColumn()); });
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

    applyButton = button("BBacceptdiv", "Apply Changes", QRect(185, 317, 100, 24), [this] { applyDiversion(); });
}

void DiversionPage::setCell(int column, const std::string& text) {
    QTableWidgetItem* item = monthTable->item(0, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        monthTable->setItem(0, column, item);
    }
    item->setText(qs(text));
}

MonthCells DiversionPage::monthCells() const {
    MonthCells cells;
    for (int c = 0; c < 13; ++c) {
        const QTableWidgetItem* item = monthTable->item(0, c);
        cells[static_cast<std::size_t>(c)] = item ? bytes(item->text()) : std::string();
    }
    return cells;
}

void DiversionPage::toggleMonth(int column) {
    if (column < 0 || column > 12) return;
    if (column == 0) {
        for (int c = 1; c <= 12; ++c) setCell(c, "0");
        setCell(0, "1");
        return;
    }
    setCell(0, "0");
    const std::string now = monthCells()[static_cast<std::size_t>(column)];
    if (now == "1") setCell(column, "0");
    else if (now == "0") setCell(column, "1");
}

void DiversionPage::open() {
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const hm::TextLines& lines = editor_.nodeFileLines;
    const std::string word = lines.at(nf::head::kindWord);
    const bool dam = word == "dam", weir = word == "weir";
    if ((dam || weir) && !pageLinesPresent(editor_, dam ? nf::store::maxSupplyQuality : nf::diversion::divertFraction))
        return;
    editor_.openPanel(*this);
    if (!dam && !weir) return;
    const std::string& optionLine = lines.at(nf::diversion::options);
    const int options = optionLine.empty() ? 0 : TextToIntRounded(optionLine, 0);
    shownOptions_ = options;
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
        downstreamLimitCheck->setChecked(options & 2);
        forceReleaseCheck->setEnabled(true);
        forceReleaseCheck->setChecked(options & 4);
    }
    for (int c = 0; c < 13; ++c) setCell(c, "0");
    const bool tank = lines.at(nf::head::keyword) == "tank";
    const float fv = editor_.unitFactors[tank ? kConkl : kConflow];
    const QString unit = qs(editor_.unitName(tank ? kTankWetland : kDrainageFlow));
    auto fill = [](const std::array<std::string, 13>& f, std::array<QLineEdit*, 12>& months) {
        for (std::size_t m = 0; m < 12; ++m) setEditText(months[m], f[m + 1]);
    };
    std::array<std::string, 13> rate = monthlyFields(lines.at(nf::diversion::maxDivertRate));
    rateUnitLabel->setText(unit);
    setEditText(maxRateEdit, shown(rate[0], tank ? 1 : 3, fv));
    fill(rate, rateMonths);
    std::array<std::string, 13> base = monthlyFields(lines.at(nf::diversion::baseflow));
    baseflowUnitLabel->setText(unit);
    setEditText(baseflowEdit, shown(base[0], tank ? 1 : 4, fv));
    fill(base, baseMonths);
    std::array<std::string, 13> fraction = monthlyFields(lines.at(nf::diversion::divertFraction));
    setEditText(fractionEdit, fraction[0]);
    fill(fraction, fractionMonths);
    if (dam) {
        const std::string& force = lines.at(nf::store::forceRelease);
        forceReleaseCheck->setChecked(!force.empty() && TextToIntRounded(force, 0) == 1);
    }
    setEditText(sumpSizeEdit, shown(lines.at(nf::diversion::sumpSize), 1, editor_.unitFactors[kConkl]));
    sumpUnitLabel->setText(qs(editor_.unitName(kTankWetland)));
    const std::string& maskLine = lines.at(nf::diversion::monthMask);
    const MonthCells cells = MonthCellsFromMask(maskLine.empty() ? 0 : TextToIntRounded(maskLine, 0) & 4095);
    for (int c = 0; c < 13; ++c) setCell(c, cells[static_cast<std::size_t>(c)]);
    const float fs = editor_.unitFactors[kConmgl];
    setEditText(salinityLimitEdit,
                shown(lines.at(dam ? nf::store::maxSupplySalinity : nf::diversion::salinityLimit), 0, fs));
    setEditText(qualityLimitEdit, lines.at(dam ? nf::store::maxSupplyQuality : nf::diversion::qualityLimit));
}

// The rate and months' factors the user changed beyond what the node file's fields can hold
// (the rest is judged at the save by its line's bound).
void DiversionPage::refuseImpossibleDiversion(bool dam, double rateFactor) const {
    const nf::NodeLine& rates = dam ? nf::store::divertRate : nf::diversion::maxDivertRate;
    refuseBeyondLineBound(editor_, maxRateEdit, rates, 0, rateFactor);
    for (std::size_t m = 0; m < rateMonths.size(); ++m) refuseBeyondLineBound(editor_, rateMonths[m], rates, m + 1);
}

void DiversionPage::applyDiversion() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string word = draft.get(nf::head::kindWord);
        const bool dam = word == "dam", weir = word == "weir";
        int options = -1;
        if (dam || weir) {
            const bool tank = draft.get(nf::head::keyword) == "tank";
            if (weir) {
                // The weir's other option bits stay as the node had them.
                options = (shownOptions_ & ~2) | (downstreamLimitCheck->isChecked() ? 2 : 0);
            } else {
                // A tank keeps its type code: the layout would otherwise draw it as a dam.
                if (!tank)
                    draft.set(nf::head::typeCode,
                              std::to_string(offStreamRadio->isChecked() ? kTypeOffstream : kTypeDam));
                options = (offStreamRadio->isChecked() ? 1 : 0) + (downstreamLimitCheck->isChecked() ? 2 : 0) +
                          (forceReleaseCheck->isChecked() ? 4 : 0);
            }
            draft.set(nf::diversion::options, std::to_string(options));
            // A weir's file may end before that line (its template does, and the engine
            // does not read it for a weir): it is written where the file has it.
            if (dam || draft.lines().size() > nf::store::forceRelease)
                draft.set(nf::store::forceRelease, forceReleaseCheck->isChecked() ? "1" : "0");
            const float fv = editor_.unitFactors[tank ? kConkl : kConflow];
            refuseImpossibleDiversion(dam, fv);
            auto monthly = [](const std::string& head, const std::array<QLineEdit*, 12>& months) {
                std::string line = head + ";";
                for (QLineEdit* e : months)
                    line += hm::formatPrintf("%0.3f;", static_cast<double>(static_cast<float>(fieldAmount(e))));
                return line;
            };
            draft.set(nf::diversion::maxDivertRate,
                      monthly(FormatForStore(fieldAmountText(maxRateEdit), tank ? 1 : 3, fv), rateMonths));
            draft.set(nf::diversion::baseflow,
                      monthly(FormatForStore(fieldAmountText(baseflowEdit), tank ? 1 : 4, fv), baseMonths));
            const float fraction = std::clamp(static_cast<float>(fieldAmount(fractionEdit)), 0.0f, 1.0f);
            const std::string fractionText = hm::formatPrintf("%0.3f", static_cast<double>(fraction));
            draft.setEdit(fractionEdit, fractionText);
            draft.set(nf::diversion::divertFraction, monthly(fractionText, fractionMonths));
            draft.set(nf::diversion::sumpSize,
                      FormatForStore(fieldAmountText(sumpSizeEdit), 1, editor_.unitFactors[kConkl]));
            draft.set(nf::diversion::monthMask, std::to_string(MonthMaskFromCells(monthCells())));
            draft.set(dam ? nf::store::maxSupplySalinity : nf::diversion::salinityLimit,
                      FormatForStore(fieldAmountText(salinityLimitEdit), 0, editor_.unitFactors[kConmgl]));
            const std::string code = FormatDecimals(fieldNumberText(qualityLimitEdit), 0);
            draft.setEdit(qualityLimitEdit, code);
            draft.set(dam ? nf::store::maxSupplyQuality : nf::diversion::qualityLimit, code);
        }
        if (!editor_.commit(draft)) return;
        if (options >= 0) {
            auto& table = editor_.project().nodeTable();
            const auto n = static_cast<std::size_t>(editor_.nodeNumber);
            if (n < table.size() && table[n]) table[n]->DiversionOptions = options;
        }
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

void DiversionPage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe

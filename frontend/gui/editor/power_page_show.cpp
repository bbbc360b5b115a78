// The power page's opening, the choice of the source shown and the filling of a source's
// controls from its lines.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>

#include "frontend/gui/editor/node_editor.h"
#include "frontend/core/node_types.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/range_list.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

constexpr const char* kSaleCaption = "Input the sale price of electricity";
constexpr const char* kSaleButton = "update supply price";
constexpr const char* kReferenceCaption = "Input the reference price of electricity";
constexpr const char* kReferenceButton = "Add a reference price";

// A value written with a format after its offset; "%i" entries are truncated.
void showValue(QLineEdit* e, const char* format, double value) { e->setText(qs(hm::formatPrintf(format, value))); }
void showWhole(QLineEdit* e, double value) {
    const double t = std::trunc(value);
    const int i = t >= 2147483647.0 ? 2147483647 : t <= -2147483648.0 ? -2147483647 - 1 : static_cast<int>(t);
    e->setText(QString::number(i));
}
void showHours(QLineEdit* from, QLineEdit* to, double packed) {
    const HourWindow w = UnpackHourWindow(packed);
    from->setText(QString::number(w.from));
    to->setText(QString::number(w.to));
}

// The fields of a location line: cut at each of `separators`; a missing final separator
// counts as one.
std::vector<std::string> locationFields(const std::string& line, std::string_view separators) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (separators.find(c) != std::string_view::npos) {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (line.empty() || separators.find(line.back()) == std::string_view::npos) fields.push_back(field);
    return fields;
}

// Remembers the page as shown when the handler ends, whichever way it returns.
class RememberShownAtEnd {
public:
    explicit RememberShownAtEnd(std::function<void()> remember) : remember_(std::move(remember)) {}
    ~RememberShownAtEnd() { remember_(); }
    RememberShownAtEnd(const RememberShownAtEnd&) = delete;
    RememberShownAtEnd& operator=(const RememberShownAtEnd&) = delete;

private:
    std::function<void()> remember_;
};

}  // namespace

void PowerPage::rememberShown() {
    shownState_.clear();
    for (QLineEdit* e : findChildren<QLineEdit*>()) shownState_.emplace_back(e, e->text());
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable()) shownState_.emplace_back(b, b->isChecked() ? "1" : "0");
}

bool PowerPage::unchangedSinceShown() const {
    if (shownState_.empty()) return false;
    for (const auto& [w, text] : shownState_) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != text) return false;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if ((b->isChecked() ? "1" : "0") != text) return false;
        }
    }
    return true;
}

const std::string& PowerPage::line(std::size_t i) const { return editor_.nodeFileLines.at(i); }

bool PowerPage::linesPresent(int pageMode) {
    const std::size_t last = pageMode == kPowerNodePage ? kHydroTailNodeLine : kTownReferencePriceLine;
    if (last < editor_.nodeFileLines.size()) return true;
    hm::showMessage("The node file " + editor_.nodeFilePath + " has no line " + std::to_string(last) +
                    " - the page cannot open");
    return false;
}

void PowerPage::hideSourceView() {
    PCpower->hide();
    Ppowcosts->hide();
    BBpupdate->setEnabled(false);
    for (QFrame* f : {Pshade, Pgridsupply, Psaleprice, Peorder}) f->hide();
}

void PowerPage::showSourceView() {
    PCpower->show();
    Ppowcosts->show();
    BBpupdate->setEnabled(true);
}

void PowerPage::setSalePriceCaptions(bool byMode) {
    const bool domestic = byMode && mode != kPowerNodePage;
    Lsaleprice->setText(domestic ? kReferenceCaption : kSaleCaption);
    BBaddsupplyprice->setText(domestic ? kReferenceButton : kSaleButton);
    if (byMode) BBeorder->setVisible(!domestic);
}

void PowerPage::setShareButtons(int set) {
    int slot = 0;
    for (int other = 0; other < 4; ++other) {
        if (other == set - 1) continue;
        shareTags[static_cast<std::size_t>(slot)] = other;
        RBshare[static_cast<std::size_t>(slot) + 1]->setText(QString("PV%1").arg(other + 1));
        ++slot;
    }
}

void PowerPage::selectShare(int shareValue, int setShown) {
    if (shareValue == 4) {
        RBshare[0]->setChecked(true);
        return;
    }
    if (shareValue < 0 || shareValue > 3 || shareValue == setShown) return;
    RBshare[static_cast<std::size_t>(shareValue < setShown ? shareValue + 1 : shareValue)]->setChecked(true);
}

void PowerPage::readPanelSetTags() {
    for (int set = 0; set < 4; ++set) {
        const std::size_t first = mode == kPowerNodePage ? nf::power::panelSets : nf::town::housePanelSetLines;
        const std::string& text = line(first + static_cast<std::size_t>(set));
        try {
            panelShare[static_cast<std::size_t>(set)] = ReadPanelSetTag(text);
        } catch (const hm::ConversionError& e) {
            hm::showMessage(std::string(e.what()) + " - panel set " + std::to_string(set + 1) +
                            " is taken to have its own inverter");
            panelShare[static_cast<std::size_t>(set)] = 4;
        }
    }
}

void PowerPage::showShadeEntry1(const std::string& shadeText) {
    shadeEntry = 1;
    RangeValues v{};
    // A line without a shade entry has no shade: nothing to read, nothing to report.
    if (!hm::TrimBlanks(shadeText).empty()) {
        try {
            ParseRangeList(shadeText, v);
        } catch (const hm::ConversionError& e) {
            if (badShade_ != shadeText)
                hm::showMessage(std::string(e.what()) + " - shade entry 1 \"" + shadeText + "\" is read as 0");
            badShade_ = shadeText;
        }
    }
    Estartshade->setText(QString::number(v[1]));
    Eshadearc->setText(QString::number(v[2]));
    Esunblock->setText(QString::number(v[3]));
    Eshadereduce->setText(QString::number(v[4]));
    RBshade[0]->setChecked(true);
    if (shadeChanged) shadeChanged();
}

bool PowerPage::ShowEnergySourceLine(const std::string& text, int code, bool costLine) {
    const auto read = ReadEnergyLine(text);
    if (!read) {
        // A line without costs shows none: never the costs of the source shown before.
        if (costLine)
            for (QLineEdit* e : {Epowinterest, Epowcap, Epowcaplife, Epowrep, Epowreplife, Epowmaint, Epowemb})
                e->clear();
        CBoperational->setChecked(false);
        return false;
    }
    const EnergyLineValues& v = *read;
    if (costLine) {
        showValue(Epowinterest, "%0.1f", v[kTagII]);
        showValue(Epowcap, "%0.0f", v[kTagCC]);
        showValue(Epowcaplife, "%0.0f", v[kTagCL]);
        showValue(Epowrep, "%0.0f", v[kTagRC]);
        showValue(Epowreplife, "%0.0f", v[kTagRL]);
        showValue(Epowmaint, "%0.0f", v[kTagMN]);
        showValue(Epowemb, "%0.2f", v[kTagEM]);
        if (code == kSourceNetwork) {
            CBnetwork->setChecked(true);
            CBoperational->setChecked(true);
        }
        return false;
    }
    CBoperational->setChecked(false);
    const bool included = v.included();
    if (code >= 0 && code <= 3) {
        CBpvsolar->setChecked(false);
        if (included) {
            CBpvsolar->setChecked(true);
            CBoperational->setChecked(true);
        }
        showValue(Esunpower, "%0.2f", v[kTagSW]);
        showValue(Epanarea, "%0.0f", v[kTagAR]);
        showValue(Einverter, "%0.0f", v[kTagDR]);
        // A line without "is" has its own inverter.
        const int share = v.present[kTagIS] ? static_cast<int>(std::trunc(v[kTagIS] + 0.1)) : 4;
        selectShare(share, code);
        showValue(Epaneleff, "%0.1f", v[kTagEO]);
        showValue(Epanface, "%0.1f", v[kTagAG]);
        showValue(Epantilt, "%0.1f", v[kTagTL]);
        for (std::size_t i = 0; i < 4; ++i) Epanshade[i]->setText(qs(v.shade[i]));
        showValue(Ehtrack, "%0.1f", v[kTagHT]);
        showValue(Evtrack, "%0.1f", v[kTagVT]);
        showShadeEntry1(v.shade[0]);
        return included;
    }
    if (code >= kSourceWind && code <= kSourcePotential) {
        QCheckBox* b = box(*energySourceByCode(code));
        b->setChecked(false);
        if (included) {
            b->setChecked(true);
            CBoperational->setChecked(true);
        }
    }
    constexpr double w = 0.0001;   // wind, hydro and the battery size
    constexpr double f = 0.00001;  // the other decimals
    switch (code) {
        case kSourceWind:
            showWhole(Ewndturbine, v[kTagTI] + w);
            showValue(Ewndpower, "%0.1f", v[kTagAP] + w);
            showValue(Ewndarea, "%0.1f", v[kTagAR] + w);
            showValue(Ewndeff, "%0.3f", v[kTagEO] + w);
            showValue(Ewndcutout, "%0.1f", v[kTagMX] + w);
            showValue(Ewndotsr, "%0.1f", v[kTagHD] + w);
            showValue(Ewndmtsr, "%0.1f", v[kTagMF] + w);
            CBwndpowcve->setChecked(v[kTagDS] > 0.5);
            Ewndpowername->setText(qs(v.fileName));
            break;
        case kSourceHydro:
            showWhole(Ehehead, v[kTagHW] + w);
            showWhole(Ehetail, v[kTagTW] + w);
            showValue(Ehesize, "%0.1f", v[kTagTI] + w);
            showValue(Ehegeneff, "%0.1f", v[kTagEO] + w);
            showValue(Ehepumpsize, "%0.1f", v[kTagRR] + w);
            showValue(Eheminpow, "%0.1f", v[kTagMF] * 100.0 + w);
            showValue(Eherecheff, "%0.1f", v[kTagEI] + w);
            showValue(Ehepothead, "%0.1f", v[kTagHD] + w);
            showValue(Ehesg, "%0.2f", v[kTagSG] + w);
            showValue(Ehehwconst, "%0.1f", v[kTagHC] + w);
            showValue(Ehepipediam, "%0.0f", v[kTagPD] + w);
            showValue(Ehepipelen, "%0.0f", v[kTagPL] + w);
            CBheusedata->setChecked(v[kTagDS] > 0.2);
            Eheeffname->setText(qs(v.fileName));
            break;
        case kSourceBattery:
            // The timing boxes are covered until a rule button of the timing panel fills them
            // from the masks shown here: ticks left from another line are never written back.
            if (subPanels) subPanels->Pgridsupply->cover();
            showValue(Ebatsize, "%0.0f", v[kTagTI] + w);
            showValue(Ebatreceff, "%0.1f", v[kTagEI] + f);
            showValue(Ebatloss, "%0.3f", v[kTagLI] + f);
            showValue(Ebatrecharge, "%0.1f", v[kTagRR] + f);
            showValue(Ebatdischarge, "%0.1f", v[kTagDR] + f);
            showValue(Ebatdiseff, "%0.1f", v[kTagEO] + f);
            showValue(Ebatlowlim, "%0.1f", v[kTagMF] + f);
            showValue(Ebatprior, "%0.1f", v[kTagBF] + f);
            showValue(Egridinput, "%0.1f", v[kTagGI] + f);
            showValue(Egridrate, "%0.3f", v[kTagGR] + f);
            showWhole(Egridtime, v[kTagGT] + 0.1);
            showWhole(Enobattery, v[kTagBN] + 0.1);
            showWhole(Egridmth, v[kTagGM] + 0.1);
            showWhole(Enobatmth, v[kTagBM] + 0.1);
            break;
        case kSourceHydrogen:
            showValue(Ehysize, "%0.0f", v[kTagRR] + f);
            showValue(Ehystore, "%0.0f", v[kTagTI] + f);
            showValue(Ehyeff, "%0.1f", v[kTagEI] + f);
            showValue(Ehycell, "%0.0f", v[kTagDR] + f);
            showValue(Ehycelleff, "%0.3f", v[kTagEO] + f);
            showValue(Ehyfuel, "%0.1f", v[kTagFE] + f);
            break;
        case kSourceDiesel:
            showValue(Edsgensize, "%0.1f", v[kTagDR] + f);
            showValue(Edsgeneff, "%0.1f", v[kTagEO] + f);
            showValue(Edsenergy, "%0.2f", v[kTagFE] + f);
            showValue(Edsco2, "%0.2f", v[kTagGG] + f);
            showValue(Edscost, "%0.2f", v[kTagFC] + f);
            break;
        case kSourceNatGas:
            showValue(Enggensize, "%0.0f", v[kTagDR] + f);
            showValue(Enggeneff, "%0.1f", v[kTagEO] + f);
            showValue(Engenergy, "%0.1f", v[kTagFE] + f);
            showValue(Engco2, "%0.2f", v[kTagGG] + f);
            showValue(Engcost, "%0.2f", v[kTagFC] + f);
            break;
        case kSourcePotential:
            break;
        case kSourceNetwork:
            CBnetwork->setChecked(true);
            CBoperational->setChecked(true);
            showValue(Epowinterest, "%0.1f", v[kTagII] + f);
            showValue(Epowcap, "%0.0f", v[kTagCC] + f);
            showValue(Epowcaplife, "%0.0f", v[kTagCL] + f);
            showValue(Epowrep, "%0.0f", v[kTagRC] + f);
            showValue(Epowreplife, "%0.0f", v[kTagRL] + f);
            showValue(Epowmaint, "%0.0f", v[kTagMN] + f);
            showValue(Epowemb, "%0.0f", v[kTagEM] + f);
            showValue(Enetpeak, "%0.3f", v[kTagTP] + f);
            showValue(Enetshould, "%0.3f", v[kTagTS] + f);
            showValue(Enetoffpeak, "%0.3f", v[kTagTO] + f);
            showValue(Enettran, "%0.3f", v[kTagTM] + f);
            showValue(Enetxport, "%0.3f", v[kTagXT] + f);
            showValue(Enetco2, "%0.2f", v[kTagGG] + f);
            showHours(Eopfrom, Eopto, v[kTagOF]);
            showHours(Espfrom, Espto, v[kTagSH]);
            return false;
        case kSalePriceCode:
            showValue(Esppeak, "%0.3f", v[kTagTP] + f);
            showValue(Espshoulder, "%0.3f", v[kTagTS] + f);
            showValue(Espoffpeak, "%0.3f", v[kTagTO] + f);
            showValue(Espshoulder2, "%0.3f", v[kTagET] + f);
            showValue(Esptransmission, "%0.3f", v[kTagTM] + f);
            showValue(Esolarebate, "%0.3f", v[kTagXT] + f);
            showHours(Esopfrom, Esopto, v[kTagOF]);
            showHours(Esspfrom, Esspto, v[kTagSH]);
            showHours(Esspfrom2, Esspto2, v[kTagED]);
            return false;
        default:
            return false;
    }
    return included;
}

// --- opening ---------------------------------------------------------------------------------

void PowerPage::openPowerNode() {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    if (!linesPresent(kPowerNodePage)) return;
    editor_.openPanel(*this);
    if (setCostPageTag) setCostPageTag(kTypePower);
    costHelpTag = 4;
    for (QWidget* w : std::initializer_list<QWidget*>{Lperdwell, Lshowdwell, Eshowdwell}) w->hide();
    Lpowercost->show();
    salePriceHelpTopic = 49;
    mode = kPowerNodePage;
    setSalePriceCaptions(false);
    BBeorder->show();  // a power node orders its sources, whatever page was open before
    hideSourceView();
    tabChangeByCode_ = true;  // a tab made current by showing or hiding tabs shows nothing
    for (std::size_t row = 2; row < kEnergySources.size(); ++row) {
        sourceBoxes[row]->setEnabled(true);
        setTabShown(PCpower, tabs[static_cast<std::size_t>(kEnergySources[row].tabIndex)], true);
    }
    tabChangeByCode_ = false;
    powerHelpTopic = 30;
    const std::pair<std::size_t, int> firstLines[] = {{kSalePriceLine, kSalePriceCode}, {19, 0}, {24, 6}, {26, 4},
                                                      {28, 7}, {30, 5}, {32, 9}, {34, 8}, {36, 10}, {38, 11}};
    for (const auto& [n, code] : firstLines) ShowEnergySourceLine(line(n), code, false);
    RBpanel[0]->setChecked(true);
    for (QLineEdit* e : {Elatitude, Elongitude, Epowinterest, Epaneleff, Epowcap, Epowcaplife, Epowrep, Epowreplife,
                         Epowmaint, Epowemb, Einverter, Epanarea, Epanface, Epantilt, Epanshade[0], Epanshade[1],
                         Ehtrack, Evtrack})
        e->setText("0");
    const std::vector<std::string> place = locationFields(line(kLocationLine), ",;:/");
    if (!place.empty()) Elatitude->setText(qs(place[0]));
    if (place.size() > 1) Elongitude->setText(qs(place[1]));
    // Every panel set's inverter sharing is read now, so the share check uses this node's.
    readPanelSetTags();
    setShareButtons(1);
    if (CBpvsolar->isChecked()) {
        sourceShown = 0;
        ShowEnergySourceLine(line(nf::power::panelSets), 0, false);
        ShowEnergySourceLine(line(nf::power::panelCosts), 0, true);
    }
}

void PowerPage::TBhousesolarClick() {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    if (!linesPresent(kDomesticPage)) return;
    editor_.openPanel(*this);
    mode = kDomesticPage;
    Lsaleprice->setText(kReferenceCaption);
    BBaddsupplyprice->setText(kReferenceButton);
    salePriceHelpTopic = 60;
    hideSourceView();
    BBeorder->hide();
    Psaleprice->resize(Psaleprice->width(), 200);
    Pgridsupply->resize(Pgridsupply->width(), 320);
    Pshade->resize(Pshade->width(), 250);
    Peorder->resize(Peorder->width(), 270);
    tabChangeByCode_ = true;
    for (std::size_t row = 2; row < kEnergySources.size(); ++row) {
        sourceBoxes[row]->setEnabled(false);
        setTabShown(PCpower, tabs[static_cast<std::size_t>(kEnergySources[row].tabIndex)], false);
    }
    tabChangeByCode_ = false;
    Lperdwell->show();
    Lpowercost->hide();
    Lshowdwell->show();
    Eshowdwell->show();
    powerHelpTopic = 29;
    if (line(kTownKindLine) != "town") return;
    const QString dwellings = qs(line(kTownDwellingsLine));
    Eshowdwell->setText(dwellings);
    if (setDwellings) setDwellings(dwellings);
    // Fields end at ",", ";" or ":" ("/" is part of a field), kept whole.
    const std::vector<std::string> place = locationFields(line(kTownLocationLine), ",;:\n");
    if (!place.empty()) Elatitude->setText(qs(place[0]));
    if (place.size() > 1) Elongitude->setText(qs(place[1]));
    ShowEnergySourceLine(line(nf::town::housePanelSetLines), 0, false);
    ShowEnergySourceLine(line(nf::town::houseBatteryLine), kSourceBattery, false);
    ShowEnergySourceLine(line(kTownReferencePriceLine), kSalePriceCode, false);
    RBpanel[0]->setChecked(true);
    readPanelSetTags();
    setShareButtons(1);
}

void PowerPage::EppdChange(const QString& dwellings) {
    Eshowdwell->setText(dwellings);
    if (setDwellings) setDwellings(dwellings);
}

// --- panel sets and inverter sharing --------------------------------------------------------

void PowerPage::showPanelSet(int set) {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    if (set < 1 || set > 4) return;
    showSourceView();
    tabChangeByCode_ = true;
    PCpower->setCurrentWidget(tabs[0]);
    tabChangeByCode_ = false;
    Lpowheader->setText(kEnergySources[0].boxHeader);
    sourceShown = set - 1;
    RBpanel[static_cast<std::size_t>(set - 1)]->setChecked(true);
    setShareButtons(set);
    ShowEnergySourceLine(line(static_cast<std::size_t>(sourceLine(sourceShown, mode))), sourceShown, false);
    ShowEnergySourceLine(line(static_cast<std::size_t>(sourceCostLine(sourceShown, mode))), sourceShown, true);
    CBpvsolar->setChecked(CBoperational->isChecked());
}

void PowerPage::RBshareClick(QRadioButton* share) {
    std::size_t slot = 0;
    for (std::size_t i = 1; i < 4; ++i)
        if (RBshare[i] == share) slot = i;
    if (slot == 0) return;
    const int named = shareTags[slot - 1];
    if (named < 0 || named > 3) return;
    if (panelShare[static_cast<std::size_t>(named)] <= 3) RBshare[0]->setChecked(true);
}

// --- choosing the source shown ---------------------------------------------------------------

void PowerPage::sourceBoxClicked(const EnergySource& s) {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    for (QFrame* f : {Pshade, Pgridsupply, Psaleprice}) f->hide();
    const bool ownPair = s.code == kSourceSolar || s.code == kSourceBattery;
    setSalePriceCaptions(ownPair);
    showSourceView();
    tabChangeByCode_ = true;
    PCpower->setCurrentIndex(s.tabIndex);
    tabChangeByCode_ = false;
    Lpowheader->setText(s.boxHeader);
    if (s.code == kSourceSolar) {
        sourceShown = 0;
        RBpanel[0]->setChecked(true);
        readPanelSetTags();
        bool found = false;
        for (int set = 0; set < 4 && !found; ++set) {
            sourceShown = set;
            RBpanel[static_cast<std::size_t>(set)]->setChecked(true);
            found = ShowEnergySourceLine(line(static_cast<std::size_t>(sourceLine(set, mode))), set, false);
            setShareButtons(set + 1);
        }
        if (!found) {
            sourceShown = 0;
            RBpanel[0]->setChecked(true);
            ShowEnergySourceLine(line(static_cast<std::size_t>(sourceLine(0, mode))), 0, false);
            setShareButtons(1);
        }
        ShowEnergySourceLine(line(static_cast<std::size_t>(sourceCostLine(sourceShown, mode))), sourceShown, true);
        CBpvsolar->setChecked(CBoperational->isChecked());
        shadeEntry = 1;
        if (shadeChanged) shadeChanged();
        Pshade->update();
        return;
    }
    sourceShown = s.code;
    if (s.code == kSourceNetwork) {
        CBoperational->setChecked(true);
        ShowEnergySourceLine(line(static_cast<std::size_t>(s.powerCostLine)), s.code, true);
        return;
    }
    ShowEnergySourceLine(line(static_cast<std::size_t>(sourceLine(s.code, mode))), s.code, false);
    ShowEnergySourceLine(line(static_cast<std::size_t>(sourceCostLine(s.code, mode))), s.code, true);
    box(s)->setChecked(CBoperational->isChecked());
}

void PowerPage::tabClicked(int tabIndex) {
    const RememberShownAtEnd remember([this] { rememberShown(); });
    badShade_.reset();
    Pshade->hide();
    Pgridsupply->hide();
    const EnergySource* s = energySourceByTab(tabIndex);
    if (s == nullptr) return;
    if (s->code == kSourceSolar || s->code == kSourceBattery) setSalePriceCaptions(true);
    sourceShown = s->code;
    Lpowheader->setText(s->tabHeader);
    if (s->code == kSourceNetwork) {
        ShowEnergySourceLine(line(static_cast<std::size_t>(s->powerCostLine)), s->code, true);
        return;
    }
    if (s->code == kSourceSolar) {
        // Set 1 is shown, with its own button and share buttons.
        RBpanel[0]->setChecked(true);
        setShareButtons(1);
    }
    ShowEnergySourceLine(line(static_cast<std::size_t>(sourceLine(s->code, mode))), s->code, false);
    ShowEnergySourceLine(line(static_cast<std::size_t>(sourceCostLine(s->code, mode))), s->code, true);
}

void PowerPage::BppowercloseClick() {
    hide();
    PCpower->hide();
    Ppowcosts->hide();
    BBpupdate->setEnabled(false);
    for (QFrame* f : {Pshade, Pgridsupply, Psaleprice}) f->hide();
    editor_.goHome();
}

}  // namespace hm::fe

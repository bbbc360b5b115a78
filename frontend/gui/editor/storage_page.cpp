#include "frontend/gui/editor/storage_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <array>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

const std::string& lineAt(const hm::TextLines& lines, std::size_t i) { return lines.lines()[i]; }

// A stored value shown through a factor; an empty line shows 0 in the same form.
std::string shown(const std::string& line, int decimals, float factor) {
    return FormatForDisplay(line.find_first_not_of(' ') == std::string::npos ? "0" : line, decimals, factor);
}

std::string printf3(double v) { return hm::formatPrintf("%0.3f", v); }
std::string printf1(double v) { return hm::formatPrintf("%0.1f", v); }

}  // namespace

StoragePage::StoragePage(EditorContext& editor) : EditorPage(editor, "Panelstore", 290, 329) {
    Lsss = label("Lsss", "Storage Setup", QRect(8, 4, 200, 20));
    BitBtn22 = button("BitBtn22", "X", QRect(262, 2, 24, 22), [this] { BitBtn22Click(); });
    BBstorehelp = button("BBstorehelp", "?", QRect(236, 2, 24, 22), [this] { editor_.ShowHelpTopic(50); });
    PageControl6 = new QTabWidget(this);
    PageControl6->setObjectName("PageControl6");
    PageControl6->setGeometry(2, 26, 286, 264);
    Tabvolume = tabOn(PageControl6, "Tabvolume", "Volume");
    Tabseepage = tabOn(PageControl6, "Tabseepage", "Seepage");
    Tabsupply = tabOn(PageControl6, "Tabsupply", "Supply");

    QWidget* v = Tabvolume;
    Lsmaxv = labelOn(v, "Lsmaxv", "Maximum volume", QRect(6, 8, 110, 20));
    E8 = editOn(v, "E8", "0", QRect(120, 6, 80, 22));
    Labcon1 = labelOn(v, "Labcon1", "LC1", QRect(204, 8, 70, 20));
    Lsminv = labelOn(v, "Lsminv", "Minimum volume", QRect(6, 34, 110, 20));
    E9 = editOn(v, "E9", "0", QRect(120, 32, 80, 22));
    Labcon2 = labelOn(v, "Labcon2", "LC2", QRect(204, 34, 70, 20));
    Lssal = labelOn(v, "Lssal", "Mean salinity", QRect(6, 60, 110, 20));
    Essal = editOn(v, "Essal", "0", QRect(120, 58, 80, 22));
    Lssalu = labelOn(v, "Lssalu", "mg/L", QRect(204, 60, 40, 20));
    Lssalu1 = labelOn(v, "Lssalu1", "/day", QRect(244, 60, 30, 20));
    BBpan = new QPushButton("Pan Factors", v);
    BBpan->setObjectName("BBpan");
    BBpan->setGeometry(6, 84, 100, 24);
    Lsmfr = labelOn(v, "Lsmfr", "Aquifer recharge", QRect(6, 86, 110, 20));
    Lsmfr->setToolTip("Number of days of storage before water can be supplied");
    E11 = editOn(v, "E11", "0", QRect(120, 84, 80, 22));
    Labcon4 = labelOn(v, "Labcon4", "LC4", QRect(204, 86, 40, 20));
    Lperday = labelOn(v, "Lperday", "/day", QRect(244, 86, 30, 20));
    Piconstore = new QWidget(v);
    Piconstore->setObjectName("Piconstore");
    Piconstore->setGeometry(6, 112, 270, 44);
    labelOn(Piconstore, "Label122", "Icon showing", QRect(0, 0, 90, 20));
    RBicondam = radioOn(Piconstore, "RBicondam", "Dam", QRect(0, 22, 80, 20));
    RBiconwaste = radioOn(Piconstore, "RBiconwaste", "Waste", QRect(90, 22, 80, 20));
    RBicontank = radioOn(Piconstore, "RBicontank", "Tank", QRect(180, 22, 80, 20));
    Piconmagic = new QWidget(v);
    Piconmagic->setObjectName("Piconmagic");
    Piconmagic->setGeometry(6, 112, 270, 44);
    labelOn(Piconmagic, "Label123", "Icon showing", QRect(0, 0, 90, 20));
    RBiconmagic = radioOn(Piconmagic, "RBiconmagic", "Source", QRect(0, 22, 90, 20));
    RBiconmagic2 = radioOn(Piconmagic, "RBiconmagic2", "Source 2", QRect(100, 22, 90, 20));
    Panel14 = new QFrame(v);
    Panel14->setObjectName("Panel14");
    Panel14->setGeometry(6, 160, 270, 72);
    labelOn(Panel14, "Label124", "Initial Conditions", QRect(4, 0, 150, 18));
    labelOn(Panel14, "Label125", "Volume", QRect(4, 22, 50, 20));
    Einitvol = editOn(Panel14, "Einitvol", "0", QRect(60, 20, 80, 22));
    Labcon1a = labelOn(Panel14, "Labcon1a", "LC1", QRect(144, 22, 60, 20));
    labelOn(Panel14, "Label126", "Salinity", QRect(4, 46, 50, 20));
    Einitsal = editOn(Panel14, "Einitsal", "0", QRect(60, 44, 60, 22));
    Labinitsal = labelOn(Panel14, "Labinitsal", "mg/L", QRect(122, 46, 40, 20));
    labelOn(Panel14, "Label127", "QCode", QRect(166, 46, 40, 20));
    Einitqcode = editOn(Panel14, "Einitqcode", "1", QRect(206, 44, 30, 22));
    labelOn(Panel14, "Label128", "same as accept qual", QRect(150, 2, 120, 16));

    QWidget* s = Tabseepage;
    labelOn(s, "Label1", "Seepage Model method", QRect(10, 10, 140, 20));
    Es15 = editOn(s, "Es15", "0", QRect(153, 8, 33, 24));
    UpDown2 = new QSpinBox(s);
    UpDown2->setObjectName("UpDown2");
    UpDown2->setRange(0, 3);
    UpDown2->setGeometry(186, 8, 20, 24);
    UpDown2->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    Label121 = labelOn(s, "Label121", "Base Seepage/Infiltration factors (per day)", QRect(12, 40, 260, 20));
    Label121->setStyleSheet("color: teal;");
    Lsseep1 = labelOn(s, "Lsseep1", "Seep A", QRect(8, 65, 110, 20));
    Es11 = editOn(s, "Es11", "0", QRect(120, 60, 58, 24));
    Labcon3 = labelOn(s, "Labcon3", "LC3", QRect(192, 68, 60, 20));
    Lsseep2 = labelOn(s, "Lsseep2", "Seep B", QRect(8, 92, 110, 20));
    Es12 = editOn(s, "Es12", "0", QRect(119, 87, 58, 24));
    Lsseep3 = labelOn(s, "Lsseep3", "Seep C", QRect(8, 119, 110, 20));
    Es13 = editOn(s, "Es13", "0", QRect(120, 114, 57, 24));
    Lsseep4 = labelOn(s, "Lsseep4", "minimum seep", QRect(11, 146, 110, 20));
    Es14 = editOn(s, "Es14", "0", QRect(121, 141, 57, 24));
    Labcon8 = labelOn(s, "Labcon8", "LC3", QRect(191, 149, 60, 20));

    labelOn(Tabsupply, "Label129", "Set the supply limiting rate FROM the node", QRect(8, 10, 270, 20));
    BitBtn6 = new QPushButton("Limit the supply FROM the node", Tabsupply);
    BitBtn6->setObjectName("BitBtn6");
    BitBtn6->setGeometry(8, 36, 220, 26);

    BBsac = button("BBsac", "Apply Changes", QRect(8, 296, 120, 28), [this] { BBsacClick(); });

    for (QLineEdit* e : {E8, E9, Einitvol, Einitsal, Einitqcode, Es11, Es12, Es13, Es14})
        connectGuarded(e, &QLineEdit::textEdited, this, [e] { CheckEditNumber(editText(e), 1); });
    connectGuarded(UpDown2, &QSpinBox::valueChanged, this, [this] {
        if (!filling_) Es15->setText(QString::number(UpDown2->value()));
    });
    connectGuarded(Es15, &QLineEdit::textChanged, this, [this] {
        if (!filling_) Es15Change();
    });
}

float StoragePage::seepVolumeFactor() const {
    const std::string& kind = editor_.nodeFileLines.at(nf::head::keyword);
    return kind == "tank" || kind == "wetland" ? editor_.unitFactors[kConkl] : editor_.unitFactors[kConml];
}

int StoragePage::seepVolumeUnit() const {
    const std::string& kind = editor_.nodeFileLines.at(nf::head::keyword);
    return kind == "tank" || kind == "wetland" ? kTankWetland : kDams;
}

void StoragePage::setMethodText(const std::string& text) {
    filling_ = true;
    Es15->setText(qs(text));
    filling_ = false;
}

void StoragePage::showSeepageRows(int method, const std::array<float, 15>& f, int row2Decimals) {
    for (QWidget* w : std::initializer_list<QWidget*>{Es11, Es12, Es13, Es14, Labcon3, Labcon8, Lsseep1, Lsseep2,
                                                      Lsseep3, Lsseep4})
        w->hide();
    setEditText(Es12, hm::formatPrintf("%0.*f", row2Decimals, static_cast<double>(f[2])));
    setEditText(Es13, printf3(f[3]));
    setEditText(Es14, printf3(f[4]));
    Label121->setText("Base Seepage/Infiltration factors  (per day)");
    if (method == 1 || method == 2) {
        setEditText(Es11, printf3(static_cast<double>(f[1]) * static_cast<double>(seepVolumeFactor())));
        Labcon3->setText(qs(editor_.unitName(seepVolumeUnit())));
        Lsseep1->setText("base seep");
        Lsseep2->setText(method == 1 ? "seep reduce" : "depth factor");
        Lsseep3->setText(method == 1 ? "store decay" : "power");
        for (QWidget* w : std::initializer_list<QWidget*>{Es11, Es12, Es13, Labcon3, Lsseep1, Lsseep2, Lsseep3})
            w->show();
        if (method == 2) {
            Lsseep4->setText("seepage above depth");
            Labcon8->setText("metres");
            for (QWidget* w : std::initializer_list<QWidget*>{Es14, Lsseep4, Labcon8}) w->show();
        }
    } else if (method == 3) {
        setEditText(Es11, printf1(static_cast<double>(f[1]) *
                                  static_cast<double>(editor_.unitFactors[kConrain])));
        Labcon3->setText(qs(editor_.unitName(kRainRunoff)));
        Lsseep1->setText("seep depth");
        Lsseep2->setText("depth factor");
        Lsseep3->setText("power factor");
        for (QWidget* w : std::initializer_list<QWidget*>{Es11, Es12, Es13, Labcon3, Lsseep1, Lsseep2, Lsseep3})
            w->show();
    } else {
        // Hidden, but the node's own value: an apply writes it back as it was.
        setEditText(Es11, printf3(static_cast<double>(f[1]) * static_cast<double>(editor_.unitFactors[kConrain])));
        Label121->setText("No Seepage loss used");
    }
}

void StoragePage::Es15Change() {
    const int method = TextToIntRounded(editText(Es15), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{Es11, Es12, Es13, Es14, Labcon3, Labcon8, Lsseep1, Lsseep2,
                                                      Lsseep3, Lsseep4})
        w->hide();
    std::array<float, 15> f{};
    const hm::TextLines& lines = editor_.nodeFileLines;
    if (lines.size() > nf::store::seepageLine) SplitIntegerFields(lines.at(nf::store::seepageLine), f);
    const QString keepEs11 = Es11->text();
    showSeepageRows(method, f, 1);
    if (method < 1 || method > 3) Es11->setText(keepEs11);
}

void StoragePage::TBvolumeClick() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const std::string kind = lines.at(nf::head::keyword);
    const bool external = kind == "external";
    const bool store = !external && lines.at(nf::head::kindWord) == "dam";
    const bool bore = !external && !store && kind == "ASR_bore";
    const bool wetland = !external && !store && !bore && kind == "wetland";
    const std::size_t last = external  ? nf::external::qualityCode
                             : store   ? nf::store::startValueB
                             : bore    ? nf::aquifer::startQuality
                             : wetland ? nf::wetland::startQuality
                                       : nf::head::typeCode;
    if (!pageLinesPresent(editor_, last)) return;
    // The seepage line is read before anything shows: a line that cannot be read leaves
    // the page closed with the message.
    std::array<float, 15> seep{};
    std::vector<std::string> wetFields;
    if (store) SplitIntegerFields(lines.at(nf::store::seepageLine), seep);
    if (wetland) wetFields = SplitFields(lines.at(nf::wetland::seepageLine));

    editor_.openPanel(*this);
    showCommonRows();
    if (external) showExternal(lines);
    else if (store) showStore(lines, kind == "tank", seep);
    else if (bore) showAquifer(lines);
    else if (wetland) showWetland(lines, wetFields);
}

void StoragePage::showCommonRows() {
    PageControl6->show();
    for (QWidget* t : {Tabseepage, Tabvolume, Tabsupply}) setTabShown(PageControl6, t, true);
    Lsss->setText("Storage Setup");
    for (QWidget* w : std::initializer_list<QWidget*>{BBpan, Panel14, Lsmaxv, E8, Lsminv, E9, Labcon1, Labcon2,
                                                      Labcon3})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Lperday, Piconmagic, Piconstore, Lsmfr, E11, Labcon4, Lssal,
                                                      Lssalu, Lssalu1, Essal})
        w->hide();
    for (QLabel* l : {Labcon1, Labcon2, Labcon3, Labcon4}) l->setText(qs(editor_.unitName(kTankWetland)));
    Lsmaxv->setText("Maximum volume");
    Lsminv->setText("Minimum volume");
    Lsmfr->setText("Aquifer recharge");
    Labinitsal->setText(qs(editor_.unitName(kSalinity)));
}

void StoragePage::showExternal(const hm::TextLines& lines) {
    const float fs = editor_.unitFactors[kConmgl];
    Piconmagic->show();
    tickChoice({{RBiconmagic, 11}, {RBiconmagic2, 26}}, TextToIntRounded(lines.at(nf::head::iconCode), 0));
    setTabShown(PageControl6, Tabseepage, false);
    PageControl6->setCurrentWidget(Tabvolume);
    BBpan->hide();
    Lsmaxv->setText("Max supply volume");
    Labcon1->setText(qs(editor_.unitName(kDams)));
    Labcon1a->setText(qs(editor_.unitName(kDams)));
    setEditText(E8, shown(lines.at(nf::external::volume), 2, editor_.unitFactors[kConml]));
    Lsminv->setText("Quality of water");
    Labcon2->setText("code");
    setEditText(E9, lineAt(lines, nf::external::qualityCode));
    Lssal->setText("Mean salinity");
    Lssal->show();
    Lssalu->setText(qs(editor_.unitName(kSalinity)));
    Lssalu->show();
    setEditText(Essal, shown(lines.at(nf::external::salinity), 0, fs));
    Essal->show();
    Panel14->hide();
}

void StoragePage::showStore(const hm::TextLines& lines, bool tank, const std::array<float, 15>& seep) {
    const float fs = editor_.unitFactors[kConmgl];
    Piconstore->show();
    PageControl6->setCurrentWidget(Tabvolume);
    const float fv = editor_.unitFactors[tank ? kConkl : kConml];
    const QString unit = qs(editor_.unitName(tank ? kTankWetland : kDams));
    setEditText(Einitvol, shown(lines.at(nf::store::startVolume), 3, fv));
    setEditText(Einitsal, shown(lines.at(nf::store::startSalinity), 0, fs));
    setEditText(Einitqcode, lineAt(lines, nf::store::startValueB));
    setEditText(E8, shown(lines.at(nf::store::fullVolume), 2, fv));
    setEditText(E9, shown(lines.at(nf::store::minimumVolume), 2, fv));
    for (QLabel* l : {Labcon1, Labcon1a, Labcon2}) l->setText(unit);
    const int icon = lines.at(nf::head::iconCode).empty() ? 0 : TextToIntRounded(lines.at(nf::head::iconCode), 0);
    tickChoice({{RBicondam, 7}, {RBiconwaste, 23}, {RBicontank, 9}}, icon);
    const int method = static_cast<int>(seep[0] + 0.00001f);
    filling_ = true;
    UpDown2->setValue(std::clamp(method, 0, 3));
    filling_ = false;
    setMethodText(std::to_string(method));
    showSeepageRows(method, seep, 3);
}

void StoragePage::showAquifer(const hm::TextLines& lines) {
    const float fs = editor_.unitFactors[kConmgl];
    setTabShown(PageControl6, Tabseepage, false);
    PageControl6->setCurrentWidget(Tabvolume);
    for (QWidget* w : std::initializer_list<QWidget*>{Lsmfr, E11, Labcon4}) w->show();
    BBpan->hide();
    const float fg = editor_.unitFactors[kCongl];
    const QString unit = qs(editor_.unitName(kAquifer));
    setEditText(E8, shown(lines.at(nf::aquifer::capacity), 2, fg));
    setEditText(E9, shown(lines.at(nf::aquifer::floorVolume), 2, fg));
    for (QLabel* l : {Labcon1, Labcon1a, Labcon2, Labcon4}) l->setText(unit);
    Lssal->setText("Loss as % of store");
    Lssal->show();
    Lssalu->setText("%/day");
    Lssalu->show();
    Essal->show();
    const std::string& loss = lines.at(nf::aquifer::dailyLoss);
    setEditText(Essal, FormatDecimals(loss.empty() ? "0" : loss, 6));
    setEditText(E11, shown(lines.at(nf::aquifer::parcelSize), 1, fg));
    Lsmfr->setText("Marker Cell volume");
    setEditText(Einitvol, shown(lines.at(nf::aquifer::startVolume), 2, fg));
    setEditText(Einitsal, shown(lines.at(nf::aquifer::startSalinity), 0, fs));
    setEditText(Einitqcode, lineAt(lines, nf::aquifer::startQuality));
}

void StoragePage::showWetland(const hm::TextLines& lines, const std::vector<std::string>& wetFields) {
    const float fs = editor_.unitFactors[kConmgl];
    PageControl6->setCurrentWidget(Tabvolume);
    const float fk = editor_.unitFactors[kConkl];
    const QString unit = qs(editor_.unitName(kTankWetland));
    setEditText(E8, shown(lines.at(nf::wetland::capacity), 1, fk));
    setEditText(E9, shown(lines.at(nf::wetland::minimumVolume), 1, fk));
    for (QLabel* l : {Labcon1, Labcon1a, Labcon2, Labcon3}) l->setText(unit);
    // Missing fields of the seepage line show 0, never the previous node's values.
    auto field = [&](std::size_t i) { return i < wetFields.size() ? wetFields[i] : std::string("0"); };
    const int method = TextToIntRounded(field(0), 0);
    std::array<float, 15> f{};
    for (std::size_t i = 1; i <= 4; ++i) f[i] = TextToFloatChecked(field(i), 0.0f);
    setMethodText(std::to_string(method));
    filling_ = true;
    UpDown2->setValue(std::clamp(method, 0, 3));
    filling_ = false;
    showSeepageRows(method, f, 1);
    setEditText(Es11, GeneralNumberText(static_cast<double>(f[1] * fk)));
    setEditText(Es12, GeneralNumberText(f[2]));
    setEditText(Es13, GeneralNumberText(f[3]));
    setEditText(Es14, GeneralNumberText(f[4]));
    setEditText(Einitvol, shown(lines.at(nf::wetland::startVolume), 1, fk));
    setEditText(Einitsal, shown(lines.at(nf::wetland::startSalinity), 0, fs));
    setEditText(Einitqcode, lineAt(lines, nf::wetland::startQuality));
}

void StoragePage::BBsacClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        const float fs = editor_.unitFactors[kConmgl];
        // Volumes, rates and salinities: numbers, never below 0.
        auto store = [](QLineEdit* e, int decimals, float factor) {
            return FormatForStore(fieldAmountText(e), decimals, factor);
        };
        auto parameter = [](QLineEdit* e, int decimals, float factor) {
            return FormatForStore(fieldNumberText(e), decimals, factor);
        };
        // The minimum volume may not lie above the maximum.
        auto ordered = [](QLineEdit* minimum, QLineEdit* maximum) {
            requireOrdered(fieldAmount(minimum), minimum, fieldAmount(maximum), maximum);
        };
        auto formatted = [&draft](QLineEdit* e, int decimals) {
            std::string t = FormatDecimals(fieldNumberText(e), decimals);
            draft.setEdit(e, t);
            return t;
        };
        int icon = -1;
        if (kind == "reservoir" || kind == "offstream" || kind == "tank") {
            const float fv = editor_.unitFactors[kind == "tank" ? kConkl : kConml];
            ordered(E9, E8);
            draft.set(nf::store::fullVolume, store(E8, 1, fv));
            draft.set(nf::store::minimumVolume, store(E9, 1, fv));
            draft.set(nf::store::startVolume, store(Einitvol, 2, fv));
            draft.set(nf::store::startSalinity, store(Einitsal, 2, fs));
            draft.set(nf::store::startValueB, formatted(Einitqcode, 0));
            if (RBicondam->isChecked()) icon = 7;
            else if (RBiconwaste->isChecked()) icon = 23;
            else if (RBicontank->isChecked()) icon = 9;
            if (icon >= 0) draft.set(nf::head::iconCode, std::to_string(icon));
            int method = TextToIntRounded(editText(Es15), 0);
            if (method > 3 || method < 0) method = 0;
            const float p1Factor = method == 1 || method == 2 ? fv : editor_.unitFactors[kConrain];
            const float p1 = TextToFloatChecked(parameter(Es11, 3, p1Factor), 3.0f);
            const float p2 = TextToFloatChecked(parameter(Es12, 3, 1.0f), 3.0f);
            const float p3 = static_cast<float>(fieldNumber(Es13));
            const float p4 = static_cast<float>(fieldNumber(Es14));
            draft.set(nf::store::seepageLine, SeepageLine(method, p1, p2, p3, p4));
        } else if (kind == "external") {
            if (RBiconmagic->isChecked()) icon = 11;
            else if (RBiconmagic2->isChecked()) icon = 26;
            if (icon >= 0) draft.set(nf::head::iconCode, std::to_string(icon));
            draft.set(nf::external::volume, store(E8, 2, editor_.unitFactors[kConml]));
            // A line of several values shows as it stands and, left so, is kept.
            const std::string& quality = draft.get(nf::external::qualityCode);
            if (editText(E9) != quality || ReadNumberText(quality))
                draft.set(nf::external::qualityCode, formatted(E9, 0));
            draft.set(nf::external::salinity, store(Essal, 0, fs));
        } else if (kind == "ASR_bore") {
            const float fg = editor_.unitFactors[kCongl];
            ordered(E9, E8);
            draft.set(nf::aquifer::capacity, store(E8, 2, fg));
            draft.set(nf::aquifer::floorVolume, store(E9, 2, fg));
            draft.set(nf::aquifer::parcelSize, store(E11, 2, fg));
            draft.set(nf::aquifer::dailyLoss, formatted(Essal, 6));
            draft.set(nf::aquifer::startVolume, store(Einitvol, 3, fg));
            draft.set(nf::aquifer::startSalinity, store(Einitsal, 2, fs));
            draft.set(nf::aquifer::startQuality, formatted(Einitqcode, 0));
        } else if (kind == "wetland") {
            const float fk = editor_.unitFactors[kConkl];
            ordered(E9, E8);
            draft.set(nf::wetland::capacity, store(E8, 1, fk));
            draft.set(nf::wetland::minimumVolume, store(E9, 1, fk));
            draft.set(nf::wetland::startVolume, store(Einitvol, 1, fk));
            draft.set(nf::wetland::startSalinity, store(Einitsal, 0, fs));
            draft.set(nf::wetland::startQuality, formatted(Einitqcode, 0));
            // Written as a store's seepage line: a method outside 0-3 means no seepage.
            int method = TextToIntRounded(editText(Es15), 0);
            if (method > 3 || method < 0) method = 0;
            const float p1 = TextToFloatChecked(parameter(Es11, 3, fk), 3.0f);
            const float p2 = static_cast<float>(fieldNumber(Es12));
            const float p3 = static_cast<float>(fieldNumber(Es13));
            const float p4 = static_cast<float>(fieldNumber(Es14));
            draft.set(nf::wetland::seepageLine, SeepageLine(method, p1, p2, p3, p4));
        }
        if (!editor_.commit(draft)) return;
        if (icon >= 0) editor_.setOpenNodeIcon(icon);
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

void StoragePage::BitBtn22Click() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe

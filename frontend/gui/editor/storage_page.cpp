/*
 * Edits the storage settings of one node, whether it is a dam, tank, aquifer bore, wetland or
 * external source, with a single set of controls shared by these kinds. Opening works out the kind
 * from the node file lines, declares which line and unit each box stands for, resets the page to a
 * common layout, lets one function per kind adjust it, and then fills the declared boxes. Typing
 * another seepage method declares the factor boxes again, because their captions, units and
 * decimals depend on it. Applying writes the boxes into a draft, checks the volumes against each
 * other and commits. The flag filling_ marks changes made by the page itself, so that they do not
 * set off the handlers meant for the user's typing.
 */
#include "frontend/gui/editor/storage_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <array>
#include <cmath>
#include <optional>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_table.h"
#include "frontend/core/project.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/field_captions.h"
#include "platform/core/messages.h"
#include "frontend/gui/editor/value_checks.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/external.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// Fixed decimals, so a column of factors lines up: 2.5 becomes 2.500 here and stays 2.5 with
// printf1.
std::string printf3(double v) { return hm::formatPrintf("%0.3f", v); }
std::string printf1(double v) { return hm::formatPrintf("%0.1f", v); }

// A seepage method of 1 to 3; any other code means no seepage.
constexpr nf::QuantityBound kSeepageMethods{0.0, 3.0, ""};

}  // namespace

// Builds the controls once, at fixed positions. The texts given here are only starting ones:
// open() replaces captions and units according to the kind of node, and several controls share a
// place because no kind shows them together.
StoragePage::StoragePage(EditorContext& editor) : EditorPage(editor, "Panelstore", 290, 329) {
    titleLabel = label("Lsss", "Storage Setup", QRect(8, 4, 200, 20));
    closeButton = button("BitBtn22", "X", QRect(262, 2, 24, 22), [this] { closePage(); });
    helpButton = button("BBstorehelp", "?", QRect(236, 2, 24, 22), [this] { editor_.ShowHelpTopic(50); });
    storageTabs = new QTabWidget(this);
    storageTabs->setObjectName("PageControl6");
    storageTabs->setGeometry(2, 26, 286, 264);
    volumeTab = tabOn(storageTabs, "Tabvolume", "Volume");
    seepageTab = tabOn(storageTabs, "Tabseepage", "Seepage");
    supplyTab = tabOn(storageTabs, "Tabsupply", "Supply");

    QWidget* v = volumeTab;
    maxVolumeLabel = labelOn(v, "Lsmaxv", "Maximum volume", QRect(6, 8, 110, 20));
    maxVolumeEdit = editOn(v, "E8", "0", QRect(120, 6, 80, 22));
    maxVolumeUnitLabel = labelOn(v, "Labcon1", "LC1", QRect(204, 8, 70, 20));
    minVolumeLabel = labelOn(v, "Lsminv", "Minimum volume", QRect(6, 34, 110, 20));
    minVolumeEdit = editOn(v, "E9", "0", QRect(120, 32, 80, 22));
    minVolumeUnitLabel = labelOn(v, "Labcon2", "LC2", QRect(204, 34, 70, 20));
    salinityLabel = labelOn(v, "Lssal", "Mean salinity", QRect(6, 60, 110, 20));
    salinityEdit = editOn(v, "Essal", "0", QRect(120, 58, 80, 22));
    salinityUnitLabel = labelOn(v, "Lssalu", "mg/L", QRect(204, 60, 40, 20));
    salinityPerDayLabel = labelOn(v, "Lssalu1", "/day", QRect(244, 60, 30, 20));
    // Sits where the marker cell row also lies. showCommonRows shows this button and hides that
    // row; showAquifer does the reverse, so a change to either one's visibility has to keep the
    // two apart.
    panFactorsButton = new QPushButton("Pan Factors", v);
    panFactorsButton->setObjectName("BBpan");
    panFactorsButton->setGeometry(6, 84, 100, 24);
    markerCellLabel = labelOn(v, "Lsmfr", "Aquifer recharge", QRect(6, 86, 110, 20));
    markerCellLabel->setToolTip("Number of days of storage before water can be supplied");
    markerCellEdit = editOn(v, "E11", "0", QRect(120, 84, 80, 22));
    markerCellUnitLabel = labelOn(v, "Labcon4", "LC4", QRect(204, 86, 40, 20));
    markerCellPerDayLabel = labelOn(v, "Lperday", "/day", QRect(244, 86, 30, 20));
    storeIconPanel = new QWidget(v);
    storeIconPanel->setObjectName("Piconstore");
    storeIconPanel->setGeometry(6, 112, 270, 44);
    labelOn(storeIconPanel, "Label122", "Icon showing", QRect(0, 0, 90, 20));
    damIconRadio = radioOn(storeIconPanel, "RBicondam", "Dam", QRect(0, 22, 80, 20));
    wasteIconRadio = radioOn(storeIconPanel, "RBiconwaste", "Waste", QRect(90, 22, 80, 20));
    tankIconRadio = radioOn(storeIconPanel, "RBicontank", "Tank", QRect(180, 22, 80, 20));
    // Has the same rectangle as storeIconPanel. showCommonRows hides both, then showStore or
    // showExternal brings back the one that fits, and aquifers and wetlands show neither.
    sourceIconPanel = new QWidget(v);
    sourceIconPanel->setObjectName("Piconmagic");
    sourceIconPanel->setGeometry(6, 112, 270, 44);
    labelOn(sourceIconPanel, "Label123", "Icon showing", QRect(0, 0, 90, 20));
    sourceIconRadio = radioOn(sourceIconPanel, "RBiconmagic", "Source", QRect(0, 22, 90, 20));
    source2IconRadio = radioOn(sourceIconPanel, "RBiconmagic2", "Source 2", QRect(100, 22, 90, 20));
    // Holds the three starting values in one frame, so that showExternal can take them all away by
    // hiding the frame.
    initialConditionsPanel = new QFrame(v);
    initialConditionsPanel->setObjectName("Panel14");
    initialConditionsPanel->setGeometry(6, 160, 270, 72);
    labelOn(initialConditionsPanel, "Label124", "Initial Conditions", QRect(4, 0, 150, 18));
    labelOn(initialConditionsPanel, "Label125", "Volume", QRect(4, 22, 50, 20));
    initialVolumeEdit = editOn(initialConditionsPanel, "Einitvol", "0", QRect(60, 20, 80, 22));
    initialVolumeUnitLabel = labelOn(initialConditionsPanel, "Labcon1a", "LC1", QRect(144, 22, 60, 20));
    labelOn(initialConditionsPanel, "Label126", "Salinity", QRect(4, 46, 50, 20));
    initialSalinityEdit = editOn(initialConditionsPanel, "Einitsal", "0", QRect(60, 44, 60, 22));
    initialSalinityUnitLabel = labelOn(initialConditionsPanel, "Labinitsal", "mg/L", QRect(122, 46, 40, 20));
    labelOn(initialConditionsPanel, "Label127", "QCode", QRect(166, 46, 40, 20));
    initialQualityEdit = editOn(initialConditionsPanel, "Einitqcode", "1", QRect(206, 44, 30, 22));
    labelOn(initialConditionsPanel, "Label128", "same as accept qual", QRect(150, 2, 120, 16));

    QWidget* s = seepageTab;
    labelOn(s, "Label1", "Seepage Model method", QRect(10, 10, 140, 20));
    seepageMethodEdit = editOn(s, "Es15", "0", QRect(153, 8, 33, 24));
    // Placed against the right edge of the method box and only 20 wide, so it serves as a pair of
    // arrows while the number itself is read in seepageMethodEdit.
    seepageMethodSpin = new QSpinBox(s);
    seepageMethodSpin->setObjectName("UpDown2");
    seepageMethodSpin->setRange(0, 3);
    seepageMethodSpin->setGeometry(186, 8, 20, 24);
    seepageMethodSpin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    seepageTitleLabel = labelOn(s, "Label121", "Base Seepage/Infiltration factors (per day)", QRect(12, 40, 260, 20));
    seepageTitleLabel->setStyleSheet("color: teal;");
    seepFactor1Label = labelOn(s, "Lsseep1", "Seep A", QRect(8, 65, 110, 20));
    seepFactor1Edit = editOn(s, "Es11", "0", QRect(120, 60, 58, 24));
    seepFactor1UnitLabel = labelOn(s, "Labcon3", "LC3", QRect(192, 68, 60, 20));
    seepFactor2Label = labelOn(s, "Lsseep2", "Seep B", QRect(8, 92, 110, 20));
    seepFactor2Edit = editOn(s, "Es12", "0", QRect(119, 87, 58, 24));
    seepFactor3Label = labelOn(s, "Lsseep3", "Seep C", QRect(8, 119, 110, 20));
    seepFactor3Edit = editOn(s, "Es13", "0", QRect(120, 114, 57, 24));
    seepFactor4Label = labelOn(s, "Lsseep4", "minimum seep", QRect(11, 146, 110, 20));
    seepFactor4Edit = editOn(s, "Es14", "0", QRect(121, 141, 57, 24));
    seepFactor4UnitLabel = labelOn(s, "Labcon8", "LC3", QRect(191, 149, 60, 20));

    labelOn(supplyTab, "Label129", "Set the supply limiting rate FROM the node", QRect(8, 10, 270, 20));
    supplyLimitButton = new QPushButton("Limit the supply FROM the node", supplyTab);
    supplyLimitButton->setObjectName("BitBtn6");
    supplyLimitButton->setGeometry(8, 36, 220, 26);

    applyButton = pageApply(button("BBsac", "Apply Changes", QRect(8, 296, 120, 28), [this] { applyStorage(); }));

    // Volumes and salinities are never below 0; the quality code and seepage factors may be.
    for (QLineEdit* e : {maxVolumeEdit, minVolumeEdit, initialVolumeEdit, initialSalinityEdit})
        editor_.keyCheck().watch(e, kAmountField);
    for (QLineEdit* e : {initialQualityEdit, seepFactor1Edit, seepFactor2Edit, seepFactor3Edit, seepFactor4Edit})
        editor_.keyCheck().watch(e, kNumberField);
    // An arrow click goes through the method box: setting its text fires textChanged, which
    // redraws the rows in the handler below. The test of filling_ keeps a value set by showStore
    // or showWetland from being taken for a click.
    connectGuarded(seepageMethodSpin, &QSpinBox::valueChanged, this, [this] {
        if (!filling_) seepageMethodEdit->setText(QString::number(seepageMethodSpin->value()));
    });
    editor_.declareProxy(*seepageMethodSpin, *seepageMethodEdit);
    // Runs at each keystroke, so the rows follow the method while it is being typed, including
    // half-typed texts, which showSeepageMethod has to cope with.
    connectGuarded(seepageMethodEdit, &QLineEdit::textChanged, this, [this] {
        if (!filling_) showSeepageMethod();
    });
    // Gives the boxes a declaration, and kind_ a value, before any node is opened; open() declares
    // them again for the real kind.
    declareBoxesFor(StorageKind::Store, 0);
}

// Ties each shared box to a node file line, a unit and a number of decimals for this kind. The
// same box can mean different things: minVolumeEdit is a quality code for an external source and a
// minimum volume for the others. It has to run before the boxes are shown, and kind_ is kept so
// that a later change of method can declare the seepage boxes alone. The method matters only to
// those.
void StoragePage::declareBoxesFor(StorageKind kind, int method) {
    kind_ = kind;
    const nf::QuantityBound qualityCodes = nf::BoundOf(nf::Quantity::QualityCode);
    const bool store = kind == StorageKind::Store || kind == StorageKind::Tank;
    // Used by the kinds that have a full, minimum and start volume. A plain store takes the last
    // choice, kConml; an external source arrives there too, but its branch below names its units
    // itself.
    const UnitFactorSlot volume = kind == StorageKind::Tank      ? kConkl
                                  : kind == StorageKind::Wetland ? kConkl
                                  : kind == StorageKind::Aquifer ? kCongl
                                                                 : kConml;
    const int volumeDecimals = kind == StorageKind::Wetland ? 1 : 2;
    // A box the node's kind does not show: neither filled nor written.
    auto unused = [this](QLineEdit* box, const char* caption) {
        // The type code line only gives the declaration a line to refer to; with both conditions
        // false nothing is read from it into the box or written back. open() checks that this line
        // is there before it declares anything.
        editor_.declareBox(
            nodeBox(box, caption, nf::head::typeCode).shownWhen([] { return false; }).writtenWhen([] { return false; }));
    };
    auto declare = [this](BoxDeclaration d) { editor_.declareBox(std::move(d)); };
    namespace st = nf::store;
    namespace aq = nf::aquifer;
    namespace wt = nf::wetland;
    namespace ex = nf::external;
    // An external source has no minimum volume, so that box carries the quality code as a whole
    // number, without a unit factor. showExternal changes the captions to match, and the two must
    // be kept in step.
    if (kind == StorageKind::External) {
        declare(nodeBox(maxVolumeEdit, "Max supply volume", ex::volume).inUnit(editor_, kConml).shownWith(2));
        declare(nodeBox(minVolumeEdit, "Quality of water", ex::qualityCode).wholeNumber().within(qualityCodes));
        declare(nodeBox(salinityEdit, "Mean salinity", ex::salinity).inUnit(editor_, kConmgl).shownWith(0));
    } else {
        // The three kinds keep the same two values on different lines of their files, so the line
        // is picked here and the declarations below stay common.
        const nf::NodeLine& full = store ? st::fullVolume : kind == StorageKind::Aquifer ? aq::capacity : wt::capacity;
        const nf::NodeLine& least = store ? st::minimumVolume : kind == StorageKind::Aquifer ? aq::floorVolume : wt::minimumVolume;
        declare(nodeBox(maxVolumeEdit, "Maximum volume", full).inUnit(editor_, volume).shownWith(volumeDecimals));
        declare(nodeBox(minVolumeEdit, "Minimum volume", least).inUnit(editor_, volume).shownWith(volumeDecimals));
        // For an aquifer the salinity box holds the daily loss, a percentage that takes no unit
        // factor. Five decimals keep small losses visible: 0.00125 would show as 0.00 with the two
        // decimals of the volumes.
        if (kind == StorageKind::Aquifer) declare(nodeBox(salinityEdit, "Loss as % of store", aq::dailyLoss).shownWith(5));
        else unused(salinityEdit, "Mean salinity");
    }
    if (kind == StorageKind::Aquifer)
        declare(nodeBox(markerCellEdit, "Marker Cell volume", aq::parcelSize).inUnit(editor_, kCongl).shownWith(1));
    else unused(markerCellEdit, "Marker Cell volume");
    if (kind == StorageKind::External) {
        // The frame around these boxes is hidden for an external source, so they must not write
        // anything at the apply either.
        for (auto [box, caption] : {std::pair{initialVolumeEdit, "Volume"}, {initialSalinityEdit, "Salinity"},
                                    {initialQualityEdit, "QCode"}})
            unused(box, caption);
    } else {
        const nf::NodeLine& start = store ? st::startVolume : kind == StorageKind::Aquifer ? aq::startVolume : wt::startVolume;
        const nf::NodeLine& startSalinity = store ? st::startSalinity : kind == StorageKind::Aquifer ? aq::startSalinity : wt::startSalinity;
        const nf::NodeLine& startQuality = store ? st::startValueB : kind == StorageKind::Aquifer ? aq::startQuality : wt::startQuality;
        // A store shows its start volume with three decimals although its full volume has two; an
        // aquifer uses two and a wetland one for both.
        declare(nodeBox(initialVolumeEdit, "Volume", start).inUnit(editor_, volume).shownWith(store ? 3 : volumeDecimals));
        declare(nodeBox(initialSalinityEdit, "Salinity", startSalinity).inUnit(editor_, kConmgl).shownWith(0));
        declare(nodeBox(initialQualityEdit, "QCode", startQuality).wholeNumber().within(qualityCodes));
    }
    declareSeepageBoxes(kind, method);
}

// Declares the method box and the four factor boxes. It is separate from declareBoxesFor because
// showSeepageMethod calls it again for each method typed, when the meaning of the first factor may
// change but the volume boxes stay as they are.
void StoragePage::declareSeepageBoxes(StorageKind kind, int method) {
    QLineEdit* const rows[] = {seepFactor1Edit, seepFactor2Edit, seepFactor3Edit, seepFactor4Edit};
    const std::span<const std::string_view, 4> captions = hm::captions::SeepageCaptions(method);
    const bool store = kind == StorageKind::Store || kind == StorageKind::Tank;
    // Aquifers and external sources have their seepage tab hidden, so all five boxes are declared
    // as neither shown nor written.
    if (!store && kind != StorageKind::Wetland) {
        auto unused = [](QLineEdit* box, const std::string& caption) {
            return nodeBox(box, caption, nf::head::typeCode).shownWhen([] { return false; }).writtenWhen([] { return false; });
        };
        editor_.declareBox(unused(seepageMethodEdit, "Seepage Model method"));
        for (std::size_t i = 0; i < std::size(rows); ++i) editor_.declareBox(unused(rows[i], std::string(captions[i])));
        return;
    }
    // Field 0 of this line is the method and fields 1 to 4 are the factors, for stores and
    // wetlands alike; only the position of the line in the file differs.
    const nf::NodeLine& seepage = store ? nf::store::seepageLine : nf::wetland::seepageLine;
    // A short seepage line shows 0 for the fields it lacks and gains them once one is typed.
    auto seepageBox = [&seepage](QLineEdit* box, const std::string& caption, std::size_t field) {
        return nodeBox(box, caption, seepage, field).widenedBy([](const BoxField&, const std::string& line) {
            return LineWithFields(line, {"0", "0", "0", "0", "0"});
        });
    };
    // The bound refuses what typedSeepageMethod would quietly take as 0, so a method such as 7 is
    // not saved as no seepage.
    editor_.declareBox(seepageBox(seepageMethodEdit, "Seepage Model method", 0).wholeNumber().within(kSeepageMethods));
    // A store's first factor is a volume a day for methods 1 and 2 and a depth a day
    // otherwise, by the method typed; a wetland's is always a volume a day. A store shows
    // its factors with three decimals (a depth with one), a wetland as they are stored.
    const bool tank = kind == StorageKind::Tank;
    // Passed as a function and not as a number, so that the method box is read when the factor is
    // needed. For a tank, method 1 or 2 gives the factor of kConkl and method 3 or 0 that of
    // kConrain; another store takes kConml for methods 1 and 2.
    std::function<double()> firstFactor = [this, tank] {
        const int typed = typedSeepageMethod();
        const UnitFactorSlot slot = typed == 1 || typed == 2 ? (tank ? kConkl : kConml) : kConrain;
        return DecimalFactor(editor_.unitFactors[static_cast<std::size_t>(slot)]);
    };
    // Replaces the function above for wetlands, whose first factor does not change its unit with
    // the method.
    if (!store) firstFactor = [this] { return DecimalFactor(editor_.unitFactors[kConkl]); };
    // Unlike the unit factor, the decimals are fixed when the box is declared, which is one reason
    // to declare again after the method changes. The -1 stands for a wetland's values, shown as
    // stored.
    const int firstDecimals = !store ? -1 : method == 1 || method == 2 ? 3 : 1;
    editor_.declareBox(seepageBox(rows[0], std::string(captions[0]), 1).inFactor(firstFactor).shownWith(firstDecimals));
    // The row index is one behind the field index because the method takes field 0: rows[1], the
    // second factor, is field 2, and rows[3] is field 4. These factors have no unit conversion.
    for (std::size_t i = 1; i < std::size(rows); ++i)
        editor_.declareBox(seepageBox(rows[i], std::string(captions[i]), i + 1).shownWith(store ? 3 : -1));
}

// The method in the box, with a code outside 0 to 3 counted as 0, so that a unit can be chosen
// even while the text is unfinished: 4 is treated as no seepage and gives the depth unit.
int StoragePage::typedSeepageMethod() const {
    const int method = hm::captions::SeepageMethodOf(editText(seepageMethodEdit));
    return method < 0 || method > 3 ? 0 : method;
}

// The number that turns a stored seepage volume into the displayed one. It looks at the keyword of
// the open node file, so a node must be loaded. Its choice has to agree with seepVolumeUnit, or
// the number and the unit beside it would no longer belong together.
float StoragePage::seepVolumeFactor() const {
    const std::string& kind = editor_.nodeFileLines.at(nf::head::keyword);
    return kind == "tank" || kind == "wetland" ? editor_.unitFactors[kConkl] : editor_.unitFactors[kConml];
}

// The unit name that goes with seepVolumeFactor; both make the same test on the keyword, so a kind
// added to one must be added to the other.
int StoragePage::seepVolumeUnit() const {
    const std::string& kind = editor_.nodeFileLines.at(nf::head::keyword);
    return kind == "tank" || kind == "wetland" ? kTankWetland : kDams;
}

// Setting the text fires textChanged, and without the flag that would run showSeepageMethod in the
// middle of filling the page. The flag is cleared at the end and not put back to its earlier
// value, so a caller that goes on changing controls afterwards has to set it again itself.
void StoragePage::setMethodText(const std::string& text) {
    filling_ = true;
    seepageMethodEdit->setText(qs(text));
    filling_ = false;
}

// Fills and shows the rows that a method uses. The array follows the fields of the seepage line:
// f[0] is the method, which is passed separately, and f[1] to f[4] are the stored factors.
// Everything is hidden first, so each branch only has to show what it needs and nothing of the
// previous method remains.
void StoragePage::showSeepageRows(int method, const std::array<float, 15>& f, int row2Decimals) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             seepFactor1Edit, seepFactor2Edit, seepFactor3Edit, seepFactor4Edit, seepFactor1UnitLabel,
             seepFactor4UnitLabel, seepFactor1Label, seepFactor2Label, seepFactor3Label, seepFactor4Label})
        w->hide();
    // The number of decimals comes from the caller: a stored 0.125 reads 0.125 when showStore asks
    // for three, but is shortened to one decimal for a method being typed.
    setEditText(seepFactor2Edit, hm::formatPrintf("%0.*f", row2Decimals, static_cast<double>(f[2])));
    setEditText(seepFactor3Edit, printf3(f[3]));
    setEditText(seepFactor4Edit, printf3(f[4]));
    seepageTitleLabel->setText("Base Seepage/Infiltration factors  (per day)");
    const std::span<const std::string_view, 4> captions = hm::captions::SeepageCaptions(method);
    QLabel* const labels[] = {seepFactor1Label, seepFactor2Label, seepFactor3Label, seepFactor4Label};
    for (std::size_t i = 0; i < std::size(labels); ++i) labels[i]->setText(qs(std::string(captions[i])));
    // Here the first factor is a volume a day, converted to the unit of the node's kind: a stored
    // 0.5 with a unit factor of 10 shows as 5.000.
    if (method == 1 || method == 2) {
        setEditText(seepFactor1Edit, printf3(static_cast<double>(f[1]) * static_cast<double>(seepVolumeFactor())));
        seepFactor1UnitLabel->setText(qs(editor_.unitName(seepVolumeUnit())));
        for (QWidget* w :
             std::initializer_list<QWidget*>{seepFactor1Edit, seepFactor2Edit, seepFactor3Edit, seepFactor1UnitLabel,
                                             seepFactor1Label, seepFactor2Label, seepFactor3Label})
            w->show();
        // Only method 2 uses the fourth factor, so its row and its unit stay hidden for the
        // others.
        if (method == 2) {
            seepFactor4UnitLabel->setText("metres");
            for (QWidget* w : std::initializer_list<QWidget*>{seepFactor4Edit, seepFactor4Label, seepFactor4UnitLabel})
                w->show();
        }
    } else if (method == 3) {
        // For method 3 the first factor is a depth, so both the factor and the unit name are those
        // of rainfall, not of the node's volumes.
        setEditText(seepFactor1Edit,
                    printf1(static_cast<double>(f[1]) * static_cast<double>(editor_.unitFactors[kConrain])));
        seepFactor1UnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
        for (QWidget* w :
             std::initializer_list<QWidget*>{seepFactor1Edit, seepFactor2Edit, seepFactor3Edit, seepFactor1UnitLabel,
                                             seepFactor1Label, seepFactor2Label, seepFactor3Label})
            w->show();
    } else {
        // With no method in use the rows stay hidden, but their texts are filled all the same,
        // because showStore shows the four boxes again for such a store.
        setEditText(seepFactor1Edit,
                    printf1(static_cast<double>(f[1]) * static_cast<double>(editor_.unitFactors[kConrain])));
        seepageTitleLabel->setText("No Seepage loss used");
    }
}

// Answers a change of the method box. The factors are taken again from the node file lines, not
// from the text in the boxes, since that text may be in the unit of the previous method.
void StoragePage::showSeepageMethod() {
    // A text on its way to a number ("-", emptied) shows the rows of no method; the apply
    // names the box if it stays so.
    int method = 0;
    try {
        method = TextToIntRounded(editText(seepageMethodEdit), 0);
    } catch (const hm::ConversionError&) {
        method = 0;
    }
    // Hidden before the stored line is split, so that a line that cannot be read does not leave
    // the rows of the previous method standing under the new number.
    for (QWidget* w : std::initializer_list<QWidget*>{
             seepFactor1Edit, seepFactor2Edit, seepFactor3Edit, seepFactor4Edit, seepFactor1UnitLabel,
             seepFactor4UnitLabel, seepFactor1Label, seepFactor2Label, seepFactor3Label, seepFactor4Label})
        w->hide();
    std::array<float, 15> f{};
    const hm::TextLines& lines = editor_.nodeFileLines;
    if (lines.size() > nf::store::seepageLine) SplitIntegerFields(lines.at(nf::store::seepageLine), f);
    showSeepageRows(method, f, 1);
    // The rows show the stored factors in the units and captions of the method typed.
    declareSeepageBoxes(kind_, method);
    // Has to follow the declaration, which brings the new unit and decimals. Only the four factors
    // are filled; the method box is left out because the user is typing in it.
    editor_.showDeclaredBoxes({seepFactor1Edit, seepFactor2Edit, seepFactor3Edit, seepFactor4Edit});
}

// Shows the page for the open node. Everything that can stop the opening comes first, then the
// declarations, the panel, the common layout and the changes for the kind. The declared boxes are
// filled last, after the functions for each kind have set their own texts.
void StoragePage::open() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    if (!pageLinesPresent(editor_, nf::head::typeCode)) return;
    const std::string kind = lines.at(nf::head::keyword);
    const bool external = kind == "external";
    // A store is known by its kind word and the others by their keyword. A node with the kind word
    // dam and the keyword tank is a store here and becomes StorageKind::Tank below, which changes
    // its units. Each test excludes the earlier ones, so at most one is true.
    const bool store = !external && lines.at(nf::head::kindWord) == "dam";
    const bool bore = !external && !store && kind == "ASR_bore";
    const bool wetland = !external && !store && !bore && kind == "wetland";
    // The line that has to be present for this kind before its values are read. A node of none of
    // these kinds falls back to the type code line, which has been checked already.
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
    // Kept as text, unlike a store's line, so that showWetland can tell how many fields there are
    // and put 0 for those that are missing.
    if (wetland) wetFields = SplitFields(lines.at(nf::wetland::seepageLine));

    const StorageKind shownKind = external ? StorageKind::External
                                  : store    ? (kind == "tank" ? StorageKind::Tank : StorageKind::Store)
                                  : bore     ? StorageKind::Aquifer
                                             : StorageKind::Wetland;
    // The small addition guards the cut to a whole number against a float just below it: 1.999995
    // would become 1, but with 0.00001 added it becomes 2.
    const int method = store ? static_cast<int>(seep[0] + 0.00001f)
                               : wetland && !wetFields.empty() ? hm::captions::SeepageMethodOf(wetFields[0])
                                                               : 0;
    declareBoxesFor(shownKind, method);
    editor_.openPanel(*this);
    // Must come before the function for the kind, which states only how its layout differs from
    // the common one.
    showCommonRows();
    if (external) showExternal(lines);
    else if (store) showStore(lines, seep);
    else if (bore) showAquifer();
    else if (wetland) showWetland(wetFields);
    editor_.showDeclaredBoxes(*this);
}

// Undoes what the last node's kind did to the shared controls. Without it, a store opened after an
// aquifer would still lack its seepage tab and Pan Factors button, and would show the marker cell
// row.
void StoragePage::showCommonRows() {
    storageTabs->show();
    for (QWidget* t : {seepageTab, volumeTab, supplyTab}) setTabShown(storageTabs, t, true);
    titleLabel->setText("Storage Setup");
    for (QWidget* w : std::initializer_list<QWidget*>{panFactorsButton, initialConditionsPanel, maxVolumeLabel,
                                                      maxVolumeEdit, minVolumeLabel, minVolumeEdit, maxVolumeUnitLabel,
                                                      minVolumeUnitLabel, seepFactor1UnitLabel})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{
             markerCellPerDayLabel, sourceIconPanel, storeIconPanel, markerCellLabel, markerCellEdit,
             markerCellUnitLabel, salinityLabel, salinityUnitLabel, salinityPerDayLabel, salinityEdit})
        w->hide();
    for (QLabel* l : {maxVolumeUnitLabel, minVolumeUnitLabel, seepFactor1UnitLabel, markerCellUnitLabel})
        l->setText(qs(editor_.unitName(kTankWetland)));
    maxVolumeLabel->setText("Maximum volume");
    minVolumeLabel->setText("Minimum volume");
    markerCellLabel->setText("Aquifer recharge");
    initialSalinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
}

void StoragePage::showExternal(const hm::TextLines& lines) {
    sourceIconPanel->show();
    // The codes 11 and 26 are paired with the same buttons in applyStorage; a change in one place
    // needs the same change in the other, or opening and saving a node would alter its icon.
    tickChoice({{sourceIconRadio, 11}, {source2IconRadio, 26}}, TextToIntRounded(lines.at(nf::head::iconCode), 0));
    setTabShown(storageTabs, seepageTab, false);
    storageTabs->setCurrentWidget(volumeTab);
    panFactorsButton->hide();
    maxVolumeLabel->setText("Max supply volume");
    maxVolumeUnitLabel->setText(qs(editor_.unitName(kDams)));
    initialVolumeUnitLabel->setText(qs(editor_.unitName(kDams)));
    minVolumeLabel->setText("Quality of water");
    // The box beside this label holds a quality code for an external source, so a volume unit
    // would be wrong here.
    minVolumeUnitLabel->setText("code");
    salinityLabel->setText("Mean salinity");
    salinityLabel->show();
    salinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    salinityUnitLabel->show();
    salinityEdit->show();
    initialConditionsPanel->hide();
}

void StoragePage::showStore(const hm::TextLines& lines, const std::array<float, 15>& seep) {
    storeIconPanel->show();
    storageTabs->setCurrentWidget(volumeTab);
    const bool tank = lines.at(nf::head::keyword) == "tank";
    const QString unit = qs(editor_.unitName(tank ? kTankWetland : kDams));
    for (QLabel* l : {maxVolumeUnitLabel, initialVolumeUnitLabel, minVolumeUnitLabel}) l->setText(unit);
    // An empty icon line is taken as 0, which is none of the three codes, and is not passed on to
    // be read as a number.
    const int icon = lines.at(nf::head::iconCode).empty() ? 0 : TextToIntRounded(lines.at(nf::head::iconCode), 0);
    tickChoice({{damIconRadio, 7}, {wasteIconRadio, 23}, {tankIconRadio, 9}}, icon);
    const int method = static_cast<int>(seep[0] + 0.00001f);
    // The arrows are limited to 0 to 3, so a stored method of 5 sets them to 3, while the method
    // box below shows 5 as it is stored. The flag keeps this step from writing the limited value
    // into that box.
    filling_ = true;
    seepageMethodSpin->setValue(std::clamp(method, 0, 3));
    filling_ = false;
    setMethodText(std::to_string(method));
    showSeepageRows(method, seep, 3);
    // A store that uses no seepage still shows its four stored values, without captions.
    if (method < 1 || method > 3)
        for (QWidget* w : std::initializer_list<QWidget*>{seepFactor1Edit, seepFactor2Edit, seepFactor3Edit,
                                                          seepFactor4Edit})
            w->show();
}

// Aquifers have no seepage tab, and the marker cell row takes the place of the Pan Factors button.
void StoragePage::showAquifer() {
    setTabShown(storageTabs, seepageTab, false);
    storageTabs->setCurrentWidget(volumeTab);
    for (QWidget* w : std::initializer_list<QWidget*>{markerCellLabel, markerCellEdit, markerCellUnitLabel}) w->show();
    panFactorsButton->hide();
    const QString unit = qs(editor_.unitName(kAquifer));
    for (QLabel* l : {maxVolumeUnitLabel, initialVolumeUnitLabel, minVolumeUnitLabel, markerCellUnitLabel})
        l->setText(unit);
    // The salinity row is used for the daily loss. Its separate label for the day stays hidden,
    // because the unit text already includes it.
    salinityLabel->setText("Loss as % of store");
    salinityLabel->show();
    salinityUnitLabel->setText("%/day");
    salinityUnitLabel->show();
    salinityEdit->show();
    markerCellLabel->setText("Marker Cell volume");
}

void StoragePage::showWetland(const std::vector<std::string>& wetFields) {
    storageTabs->setCurrentWidget(volumeTab);
    const float fk = editor_.unitFactors[kConkl];
    const QString unit = qs(editor_.unitName(kTankWetland));
    for (QLabel* l : {maxVolumeUnitLabel, initialVolumeUnitLabel, minVolumeUnitLabel, seepFactor1UnitLabel})
        l->setText(unit);
    // Missing fields of the seepage line show 0, never the previous node's values.
    auto field = [&](std::size_t i) { return i < wetFields.size() ? wetFields[i] : std::string("0"); };
    // Read from the text through the same function that open() used for the declarations, so the
    // rows shown and the boxes declared belong to the same method.
    const int method = hm::captions::SeepageMethodOf(field(0));
    std::array<float, 15> f{};
    // A field that is present but is no number also becomes 0. Starting at 1 leaves out the
    // method, which is handled on its own.
    for (std::size_t i = 1; i <= 4; ++i) f[i] = static_cast<float>(ReadNumberText(field(i)).value_or(0.0));
    setMethodText(std::to_string(method));
    filling_ = true;
    seepageMethodSpin->setValue(std::clamp(method, 0, 3));
    filling_ = false;
    // Settles which rows are visible and their captions. Its texts are then replaced below, since
    // a wetland shows its factors without fixed decimals and its first one as a volume whatever
    // the method, so the order of these steps matters.
    showSeepageRows(method, f, 1);
    setEditText(seepFactor1Edit, GeneralNumberText(static_cast<double>(f[1] * fk)));
    setEditText(seepFactor2Edit, GeneralNumberText(f[2]));
    setEditText(seepFactor3Edit, GeneralNumberText(f[3]));
    setEditText(seepFactor4Edit, GeneralNumberText(f[4]));
}

// A store or aquifer that the user set to start fuller than its full volume or capacity
// (each value itself is judged at the save by its node-file line's bound).
void StoragePage::refuseImpossibleStorage(const std::string& kind) const {
    const bool store = kind == "reservoir" || kind == "offstream" || kind == "tank";
    // Wetlands are compared as well. An external source is left out because it shows no start
    // volume, and its hidden box could hold a value from another node.
    if (store || kind == "wetland" || kind == "ASR_bore") refuseAbove(editor_, initialVolumeEdit, maxVolumeEdit);
}

// Saves the page. The changes gather in a draft, and the checks on pairs of values come before the
// commit, so a refused value does not reach the node file lines by way of a half-finished apply.
void StoragePage::applyStorage() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        const std::string kind = draft.get(nf::head::keyword);
        const bool store = kind == "reservoir" || kind == "offstream" || kind == "tank";
        editor_.writeDeclaredBoxes(*this, draft);
        refuseImpossibleStorage(kind);
        // The minimum volume may not lie above the maximum.
        if (store || kind == "ASR_bore" || kind == "wetland") refuseMinimumAboveMaximum(editor_, minVolumeEdit, maxVolumeEdit);
        // Stays at -1 for an aquifer or wetland, which offer no icon, and where no button is
        // ticked; the icon line then keeps what it had.
        int icon = -1;
        if (store) icon = tickedChoice({{damIconRadio, 7}, {wasteIconRadio, 23}, {tankIconRadio, 9}}, -1);
        else if (kind == "external") icon = tickedChoice({{sourceIconRadio, 11}, {source2IconRadio, 26}}, -1);
        if (icon >= 0) draft.set(nf::head::iconCode, std::to_string(icon));
        // When the commit does not succeed the page stays open with what was typed, and neither
        // the icon nor the other listeners hear of a change.
        if (!editor_.commit(draft)) return;
        if (icon >= 0) editor_.setOpenNodeIcon(icon);
        editor_.project().notifyNodesChanged();
        hide();
        editor_.goHome();
    });
}

// Leaves without a commit, so the node file lines remain as they were.
void StoragePage::closePage() {
    hide();
    editor_.goHome();
}

}  // namespace hm::fe

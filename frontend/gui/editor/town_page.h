#pragma once
// A town node's page: its dwellings, persons per dwelling and supply sequence, the drawing
// of its 18 layout elements with their supply (blue) and drain (red) links, the component
// list, the element tabs in display units, "Apply Changes", and the strip that saves and
// loads town sets. The "Layout" button opens it for type code 1.
//
// Drawing: with "lock layout" unticked a press and release moves an element; with "add
// drain" or "add supply" ticked it makes or removes a link under the town's link rules
// (town_elements.h); otherwise a press picks an element and shows its tabs. Every layout
// change marks the layout to be written by the next apply. The apply checks every field
// first, then writes lines 22, 27, 28, the layout lines 29-46 of the elements changed and the picked
// element's line (47 + element; line 60 in the one pervious layout of town_pervious_line.h)
// and saves the node file atomically; a refused apply changes nothing.

#include <array>
#include <optional>
#include <functional>
#include <map>
#include <string>

#include <QWidget>

#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/town_elements.h"

class QListWidget;
class QPainter;
class QTabWidget;

namespace hm::fe {

class TownPage;
class TownSetPanel;

// The paint box of the town drawing (PaintBox1).
class TownDrawing : public QWidget {
    Q_OBJECT
public:
    TownDrawing(TownPage& page, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TownPage& page_;
};

// Our own picture of element `index` in a square of `size` pixels.
void drawTownIcon(QPainter& painter, int index, const QRect& square);

class TownPage : public EditorPage {
    Q_OBJECT
public:
    explicit TownPage(EditorContext& editor);

    // The "Layout" button for a town: reads lines 22, 27, 28 and the 18 layout lines.
    void open();
    // Reads the page again from the node's lines (after a set was loaded).
    void reload();

    void drawingPressed(int x, int y);
    void drawingReleased(Qt::MouseButton button, int x, int y);
    void chooseLockLayout();
    void chooseAddDrain();
    void chooseAddSupply();
    void toggleComponentList();
    void applyComponentList();
    bool keepInUse(int element);
    // The layout line an apply writes for element i.
    std::string layoutLineOf(int element) const;
    void applyTownChanges();
    void refuseImpossibleTownValues() const;
    void openDemandDistribution();
    void openPerviousModel();
    void openSalinityFactors();

    TownElements elements = initialTownElements();
    // The elements as their layout lines were read or last written: an apply writes the
    // layout line of an element that differs from it, and no other.
    TownElements storedElements = initialTownElements();
    int openedOn = 0;  // the node opening the elements were read on (EditorContext::nodeOpenings)
    // The layout lines of the elements out of use when the page read them: an element out of
    // use at an apply, as that line reads, keeps the line byte for byte (however often it was
    // brought into use and taken out again in between).
    std::array<std::optional<std::string>, kTownElementCount> outOfUseLines;
    bool layoutTouched = false;
    int pickedElement = kNoLink;  // the picked element
    int pickedUseElement = 0;           // the picked use element
    // The armed edit of the drawing.
    enum class Mode { None, Move, Drain, Supply };
    Mode armed = Mode::None;
    int armedSource = kNoLink;
    // The checked salinity model of the pervious element (1 to 3).
    int salinityModel() const;

    QLineEdit* dwellingCountEdit = nullptr;
    QLineEdit* personsPerDwellingEdit = nullptr;
    QLineEdit* supplySequenceEdit = nullptr;
    QFrame* drawingPanel = nullptr;
    TownDrawing* drawing = nullptr;
    QCheckBox* lockLayoutCheck = nullptr;
    QCheckBox* addDrainCheck = nullptr;
    QCheckBox* addSupplyCheck = nullptr;
    QListWidget* componentList = nullptr;
    QPushButton* componentListButton = nullptr;
    QTabWidget* elementTabs = nullptr;
    QWidget* areaTab = nullptr;
    QWidget* volumeTab = nullptr;
    QWidget* demandTab = nullptr;
    QWidget* qualityTab = nullptr;
    QWidget* perviousTab = nullptr;
    QWidget* qualityModelTab = nullptr;
    QPushButton* townApplyButton = nullptr;
    QPushButton* demandDistributionButton = nullptr;
    QPushButton* perviousModelButton = nullptr;
    QPushButton* salinityFactorsButton = nullptr;
    QCheckBox* externalSourceCheck = nullptr;
    QRadioButton* salinityModel1Radio = nullptr;
    QRadioButton* salinityModel2Radio = nullptr;
    QRadioButton* salinityModel3Radio = nullptr;
    QLabel* areaNameLabel = nullptr;
    QLabel* demandNameLabel = nullptr;
    QLabel* volumeNameLabel = nullptr;
    QLabel* perviousNameLabel = nullptr;
    QLabel* qualityHeadingLabel = nullptr;
    QLabel* dailyDemandLabel = nullptr;
    QLabel* demandUnitsLabel = nullptr;
    // The element edits by object name (Eareat, Ehtank, Edemand, Esalin, Epermod1, ...).
    std::map<std::string, QLineEdit*> fields;
    QLineEdit* field(const std::string& name) const { return fields.at(name); }
    TownSetPanel* setPanel = nullptr;

private:
    // The dwellings, persons per dwelling and supply sequence rows with the component list's button.
    void buildTownRows();
    // The drawing with its component list and the lock, drain and supply boxes.
    void buildDrawing();
    // The element tabs, one builder per tab, and the element edits' starting texts.
    void buildElementTabs();
    void buildAreaTab();
    void buildVolumeTab();
    void buildDemandTab();
    void buildQualityTab();
    void buildPerviousTab();
    void buildQualityModelTab();
    void showTabsOf(int element);
    void fillElement(int element);
    QLineEdit* tabEdit(QWidget* tab, const char* name, const char* caption, int top, const char* unit = nullptr,
                       NumberKind kind = kPlainDecimalField);
    void readPageLines();
    // Declares the town's boxes and each element box for every element that shows it.
    void declareBoxes();
    // Declares the choices kept per element: a use's external source tick, the pervious
    // area's salinity model radios.
    void declareChoices();
    // The element line of the element on show with the page's own choices the user changed:
    // a use's external source, the pervious area's salinity model (those changed on other
    // elements are written by their declarations).
    void writeElementChoices(ApplyDraft& draft) const;
    std::map<std::string, std::string> captions_;  // the element boxes' captions, by object name
};

class MainPageOpeners;
// Makes the town page as the main page of its types (main_pages.h).
void makeTownMainPage(EditorContext& editor, MainPageOpeners& openers);

}  // namespace hm::fe

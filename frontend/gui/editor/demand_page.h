#pragma once
// The demand page: what a node asks for as demand and what water it accepts: a store's or
// an aquifer's internal use, an industry's demand and discharge, a file demand's series.

#include <array>

#include "frontend/gui/editor/editor_page.h"

class QSpinBox;
class QTabWidget;

namespace hm::fe {

class DemandPage : public EditorPage {
    Q_OBJECT
public:
    explicit DemandPage(EditorContext& editor);

    void TBdemandClick();        // opener
    void BBdemapplyClick();      // "Apply Changes"
    void BitBtn20Click();        // "X"
    void BBdistributionClick();  // "Distribution" on the industry tab
    void BBdamdistClick();       // "Demand distribution" on the storage tab
    void BBstressClick();        // "factor" on the industry tab

    // The water-use distribution panel on a set number, and the 12-month value panel on
    // the crop usage factors of line 24; the panels hand back to this page when closed.
    std::function<void(const std::string& set)> openDistribution;
    // The same view for a store's or an aquifer's internal use (line 31).
    std::function<void(const std::string& set)> openStoreDistribution;
    std::function<void()> openCropFactors;

    int helpTopicTag = 3;  // 1 industry, 2 file demand, 3 storage

    QTabWidget* PageControl9 = nullptr;
    QWidget* Tabdemand = nullptr;
    QWidget* TabIndustry = nullptr;
    QWidget* Tabfiledem = nullptr;
    QWidget* Tableaving = nullptr;
    QLineEdit* Esequence = nullptr;
    QPushButton* BBdml = nullptr;
    QPushButton* BBfillrate = nullptr;
    QLineEdit* Eaccsal = nullptr;
    QLabel* Labcon14 = nullptr;
    QLineEdit* Eaccqcode = nullptr;
    QLabel* Ldiau = nullptr;
    QLineEdit* ESd = nullptr;
    QLineEdit* EId = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QCheckBox* CBusedivert = nullptr;
    QCheckBox* CBdivertsal = nullptr;
    QLineEdit* Esalspill = nullptr;
    QLabel* Labcon15 = nullptr;
    QRadioButton* RBdem0 = nullptr;
    QRadioButton* RBdem2 = nullptr;
    QRadioButton* RBdem3 = nullptr;
    QLineEdit* Edem = nullptr;
    QLabel* Ldemunit = nullptr;
    QLineEdit* Einddist = nullptr;
    QPushButton* BBdistribution = nullptr;
    QPushButton* BBdamdist = nullptr;
    QPushButton* BBstress = nullptr;
    QLineEdit* Ecroparea = nullptr;
    QLabel* Lcropunit = nullptr;
    QLineEdit* Esoil = nullptr;
    QLabel* Lsoilunit = nullptr;
    QLineEdit* Eerate = nullptr;
    QLineEdit* Esalaccept = nullptr;
    QLineEdit* Eqaccept = nullptr;
    QLineEdit* Edemandfile = nullptr;
    QLineEdit* Edemandfrac = nullptr;
    QLineEdit* Etextsal = nullptr;
    QLabel* LC15 = nullptr;
    QLineEdit* Etextqcode = nullptr;
    QLineEdit* Etextdrain = nullptr;
    QRadioButton* RBf1 = nullptr;
    QRadioButton* RBf2 = nullptr;
    QRadioButton* RBf3 = nullptr;
    QLineEdit* Esalmult1 = nullptr;
    QLineEdit* Esalmult2 = nullptr;
    QLineEdit* Eqleaving = nullptr;
    QPushButton* BBdemapply = nullptr;
    QPushButton* BitBtn20 = nullptr;

private:
    void fillSalinityFunction(const std::string& line);
    void fillDischarge(const hm::TextLines& lines, int drainDecimals);
    std::string aquiferShownFraction_;  // ESd as the opener showed it
    std::int32_t aquiferStoredKl_ = 0;  // field 0 of the aquifer's line 31
    int shownSalinityFunction_ = 0;  // the function code of the open node's line 30
};

}  // namespace hm::fe

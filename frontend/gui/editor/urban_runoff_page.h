#pragma once
// The urban runoff page: number of houses, the outflow's quality code, and the roof,
// impervious and other surfaces per house, either the node's own ("Local") or one of the
// five catchment characteristic sets of catch.txt (rows 16-20).

#include <array>

#include "frontend/gui/editor/editor_page.h"

namespace hm::fe {

class UrbanRunoffPage : public EditorPage {
    Q_OBJECT
public:
    explicit UrbanRunoffPage(EditorContext& editor);

    void open();  // the "Layout" button for type code 13
    // Loads characteristic set 1-5 (catch.txt row 15 + n) into the surface edits.
    void loadSet(int n);
    // Fills the surface edits from the node's lines 24-29.
    void loadLocal();
    void CBsetClick(int n);  // n 0 is "Local"
    void BBurosaveClick();
    void BitBtn42Click();

    QLineEdit* Ehouses = nullptr;
    QLineEdit* Equrbout = nullptr;
    QCheckBox* CBlocaldata = nullptr;
    std::array<QCheckBox*, 5> CBset{};
    QLabel* Luarea = nullptr;
    QLabel* Luloss = nullptr;
    QLineEdit *Eroof = nullptr, *Epave1 = nullptr, *Epave2 = nullptr;
    QLineEdit *Erconnect = nullptr, *Epconnect = nullptr;
    QLineEdit *Eurb6 = nullptr, *Eurb1 = nullptr, *Eurb4 = nullptr;
    QLineEdit *Eurb7 = nullptr, *Eurb2 = nullptr, *Eurb5 = nullptr;
    QLineEdit *Eurb8 = nullptr, *Eurb3 = nullptr, *Eurb9 = nullptr;
    QPushButton* BBurosave = nullptr;
    QPushButton* BitBtn42 = nullptr;
    QPushButton* BBsalmodcoeff = nullptr;
    QPushButton* BBilclhelp = nullptr;

private:
    // The set row's value order, with the factor slot (-1 none) and decimals shown.
    struct SetValue {
        QLineEdit* UrbanRunoffPage::*edit;
        int factor;
        int shownDecimals;
    };
    static const std::array<SetValue, 14>& setValues();
};

}  // namespace hm::fe

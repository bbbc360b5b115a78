#pragma once
// The storage set-up page: volume limits, initial state, icon and seepage model of a
// reservoir, off-stream store, tank, external store, aquifer bore or wetland, in display
// units.

#include "frontend/gui/editor/editor_page.h"

class QSpinBox;
class QTabWidget;

namespace hm::fe {

class StoragePage : public EditorPage {
    Q_OBJECT
public:
    explicit StoragePage(EditorContext& editor);

    void TBvolumeClick();  // opener
    void BBsacClick();     // "Apply Changes"
    void BitBtn22Click();  // "X"
    void Es15Change();     // the seepage method changed

    QTabWidget* PageControl6 = nullptr;
    QWidget* Tabvolume = nullptr;
    QWidget* Tabseepage = nullptr;
    QWidget* Tabsupply = nullptr;
    QLabel* Lsss = nullptr;
    QLabel* Lsmaxv = nullptr;
    QLineEdit* E8 = nullptr;
    QLabel* Labcon1 = nullptr;
    QLabel* Lsminv = nullptr;
    QLineEdit* E9 = nullptr;
    QLabel* Labcon2 = nullptr;
    QLabel* Lssal = nullptr;
    QLineEdit* Essal = nullptr;
    QLabel* Lssalu = nullptr;
    QLabel* Lssalu1 = nullptr;
    QPushButton* BBpan = nullptr;
    QLabel* Lsmfr = nullptr;
    QLineEdit* E11 = nullptr;
    QLabel* Labcon4 = nullptr;
    QLabel* Lperday = nullptr;
    QWidget* Piconstore = nullptr;
    QRadioButton* RBicondam = nullptr;
    QRadioButton* RBiconwaste = nullptr;
    QRadioButton* RBicontank = nullptr;
    QWidget* Piconmagic = nullptr;
    QRadioButton* RBiconmagic = nullptr;
    QRadioButton* RBiconmagic2 = nullptr;
    QWidget* Panel14 = nullptr;
    QLineEdit* Einitvol = nullptr;
    QLabel* Labcon1a = nullptr;
    QLineEdit* Einitsal = nullptr;
    QLabel* Labinitsal = nullptr;
    QLineEdit* Einitqcode = nullptr;
    QLineEdit* Es15 = nullptr;
    QSpinBox* UpDown2 = nullptr;
    QLabel* Label121 = nullptr;
    QLabel* Lsseep1 = nullptr;
    QLabel* Lsseep2 = nullptr;
    QLabel* Lsseep3 = nullptr;
    QLabel* Lsseep4 = nullptr;
    QLineEdit* Es11 = nullptr;
    QLineEdit* Es12 = nullptr;
    QLineEdit* Es13 = nullptr;
    QLineEdit* Es14 = nullptr;
    QLabel* Labcon3 = nullptr;
    QLabel* Labcon8 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QPushButton* BBsac = nullptr;
    QPushButton* BitBtn22 = nullptr;
    QPushButton* BBstorehelp = nullptr;

private:
    // The opener's parts: the rows every kind shows, then each kind's own.
    void showCommonRows();
    void showExternal(const hm::TextLines& lines);
    void showStore(const hm::TextLines& lines, bool tank, const std::array<float, 15>& seep);
    void showAquifer(const hm::TextLines& lines);
    void showWetland(const hm::TextLines& lines, const std::vector<std::string>& wetFields);
    // Lays out and fills the seepage rows for a method from stored fields f1..f4 (row 2
    // with `row2Decimals`); the rows' values come from the stored line, never from edits.
    void showSeepageRows(int method, const std::array<float, 15>& f, int row2Decimals);
    float seepVolumeFactor() const;
    int seepVolumeUnit() const;
    void setMethodText(const std::string& text);
    bool filling_ = false;
};

}  // namespace hm::fe

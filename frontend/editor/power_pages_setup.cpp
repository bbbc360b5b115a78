// The power page of the node editor, made and attached to the energy and house-solar
// toolbar buttons.

#include "frontend/editor/node_editor.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "frontend/editor/cost_page.h"
#include "frontend/editor/grid_timing_panel.h"
#include "frontend/editor/power_page.h"
#include "frontend/editor/sale_price_panel.h"
#include "frontend/editor/supply_order_panel.h"
#include "frontend/editor/town_page.h"

namespace hm::fe {

void NodeEditor::addPowerPages() {
    Ppower = new PowerPage(*this);
    addPage(Ppower);
    // The energy button (TBelec, set with the cost page) opens the page on a power node.
    setToolOpener("TBhousesolar", [this] { Ppower->TBhousesolarClick(); });
    // The cost page's type code and help topic as the power page leaves them.
    Ppower->setCostPageTag = [this](int tag) {
        Pcost->typeCode = tag;
        Pcost->helpTag = 4;
    };
    // The town page's dwellings and the cost page's copy: the domestic page writes them,
    // and a change of persons per dwelling shows them again.
    Ppower->setDwellings = [this](const QString& dwellings) {
        if (Panelhouse->Edwell->text() != dwellings) Panelhouse->Edwell->setText(dwellings);
        Pcost->Eshowdwell2->setText(dwellings);
    };
    connect(Panelhouse->Eppd, &QLineEdit::textChanged, this, [this] { Ppower->EppdChange(Panelhouse->Edwell->text()); });
    // The sub-panels take the places of the page's own frames; the page's members name
    // their controls, so showing and saving a source fill and read the panels' edits.
    PowerPage& p = *Ppower;
    auto* sale = new SalePricePanel(*this, &p);
    auto* timing = new GridTimingPanel(*this, &p);
    auto* order = new SupplyOrderPanel(*this, &p);
    for (QFrame* old : {p.Psaleprice, p.Pgridsupply, p.Peorder}) old->deleteLater();
    p.Psaleprice = sale;
    p.Lsaleprice = sale->Lsaleprice;
    p.Esppeak = sale->Esppeak;
    p.Espshoulder = sale->Espshoulder;
    p.Espoffpeak = sale->Espoffpeak;
    p.Espshoulder2 = sale->Espshoulder2;
    p.Esptransmission = sale->Esptransmission;
    p.Esolarebate = sale->Esolarebate;
    p.Esopfrom = sale->Esopfrom;
    p.Esopto = sale->Esopto;
    p.Esspfrom = sale->Esspfrom;
    p.Esspto = sale->Esspto;
    p.Esspfrom2 = sale->Esspfrom2;
    p.Esspto2 = sale->Esspto2;
    p.Pgridsupply = timing;
    p.Egridinput = timing->Egridinput;
    p.Egridrate = timing->Egridrate;
    p.Egridtime = timing->Egridtime;
    p.Enobattery = timing->Enobattery;
    p.Egridmth = timing->Egridmth;
    p.Enobatmth = timing->Enobatmth;
    p.Ptiming = timing->Ptiming;
    p.Lgridwarn = timing->Lgridwarn;
    p.Peorder = order;
    for (QLineEdit* e : {p.Eopfrom, p.Eopto, p.Espfrom, p.Espto}) attachHourCheck(e);
    p.openSalePrice = [&p, sale, timing, order] {
        for (QFrame* f : {static_cast<QFrame*>(timing), static_cast<QFrame*>(order), p.Pshade}) f->hide();
        sale->setPageMode(p.mode);
        sale->showPlaced();
    };
    p.openGridTiming = [&p, sale, timing, order] {
        if (timing->isVisible()) {
            timing->hide();
            return;
        }
        for (QFrame* f : {static_cast<QFrame*>(sale), static_cast<QFrame*>(order), p.Pshade}) f->hide();
        timing->showPlaced();
    };
    p.openSupplyOrder = [&p, sale, timing, order] {
        for (QFrame* f : {static_cast<QFrame*>(sale), static_cast<QFrame*>(timing), p.Pshade}) f->hide();
        order->BBeorderMouseUp();
    };
    for (QWidget* w : Ppower->findChildren<QWidget*>())
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
            const QSize need = w->sizeHint();
            if (need.width() > w->width() || need.height() > w->height())
                w->resize(std::max(w->width(), need.width()), std::max(w->height(), need.height()));
        }
}

}  // namespace hm::fe

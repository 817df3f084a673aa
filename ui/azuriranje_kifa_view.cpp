/*
 * Builds the KIF window on top of the catalogue window. A strip with month navigation, a TOTAL box
 * of three sums and the filter description goes into the base window's vertical layout, and five
 * buttons join its top row. Each button action runs through komanda, and each refresh in osvjezi
 * reads the month caption, navigation state, filter text, totals and locked fields from the KIF
 * logic. Field rules hang on the boxes' editingFinished signals through naIzlazu, which writes the
 * panel into the row, runs the rule and shows the row again. postaviFilter runs a modal editor of
 * name/value pairs and hands them to the logic.
 */
#include "ui/azuriranje_kifa_view.h"

#include "books/azuriranje_kifa.h"
#include "core/datum.h"
#include "core/format_broja.h"
#include "core/paths.h"
#include "reports/pdf/document_opener.h"
#include "ui/sigurno.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace velmora::ui {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Amounts are shown with two decimals, formatted by iznosZaPrikaz.
QString iznos(double v) {
    return q(iznosZaPrikaz(v, 2));
}

} // namespace

// kif_ holds the same logic object as the base class, typed as TFormAzKIFretro, so the KIF calls
// need no cast.
AzuriranjeKIFaView::AzuriranjeKIFaView(books::TFormAzKIFretro& logika, Prompt& prompt,
                                       std::function<void()> kifV1, std::function<void()> kif,
                                       QWidget* parent)
    : AzTabView(logika, prompt, parent), kif_(logika) {
    auto* gornji = new QWidget(this);
    auto* red = new QHBoxLayout(gornji);
    prethodni_ = new QPushButton("<-prethodni", gornji);
    prethodni_->setObjectName("prethodni");
    mjesec_ = new QLabel(gornji);
    mjesec_->setObjectName("mjesec");
    sljedeci_ = new QPushButton("sljedeći->", gornji);
    sljedeci_->setObjectName("sljedeci");
    red->addWidget(prethodni_);
    red->addWidget(mjesec_);
    red->addWidget(sljedeci_);
    auto* total = new QGroupBox("TOTAL", gornji);
    auto* mreza = new QGridLayout(total);
    const char* natpisi[] = {"Ukup.tekući mjesec", "Ukup.prethodni mjeseci", "Sve ukupno"};
    for (int i = 0; i < 3; ++i) {
        mreza->addWidget(new QLabel(natpisi[i], total), i, 0);
        ukupno_[i] = new QLabel(total);
        ukupno_[i]->setObjectName(QString("ukupno%1").arg(i));
        mreza->addWidget(ukupno_[i], i, 1);
    }
    red->addWidget(total);
    filter_ = new QLabel(gornji);
    filter_->setObjectName("filter");
    red->addWidget(filter_, 1);
    // The base window's top-level layout is taken to be a QVBoxLayout. Position 1 places the strip
    // right after that layout's first item.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, gornji);

    auto* postavi = new QPushButton("Postavi filter", this);
    auto* ukini = new QPushButton("Ukini filter", this);
    auto* stampaj = new QPushButton("ŠTAMPAJ", this);
    auto* v1 = new QPushButton("KIF v.1", this);
    auto* knjiga = new QPushButton("KIF", this);
    // dodajDugme adds them after the base window's buttons, in this order.
    for (QPushButton* d : {postavi, ukini, stampaj, v1, knjiga})
        dodajDugme(d);
    connect(prethodni_, &QPushButton::clicked, this, [this] { komanda([this] { kif_.prethodni(); }); });
    connect(sljedeci_, &QPushButton::clicked, this, [this] { komanda([this] { kif_.sljedeci(); }); });
    connect(postavi, &QPushButton::clicked, this, [this] { postaviFilter(); });
    connect(ukini, &QPushButton::clicked, this, [this] { komanda([this] { kif_.ukiniFilter(); }); });
    connect(stampaj, &QPushButton::clicked, this, [this] {
        komanda([this] {
            // The date goes from SQL form to dotted form, e.g. YYYY-MM-DD becomes YYYY.MM.DD. The
            // PDF is opened only when stampajListu reports success.
            Datum danas = Datum::izSql(danasnjiDatum());
            std::string d = danas.uSql();
            std::replace(d.begin(), d.end(), '-', '.');
            const auto fajl = dataFolder() / "kif_lista.pdf";
            if (kif_.stampajListu(fajl, d)) pdf::OpenWithDesktopViewer(fajl, this->prompt());
        });
    });
    // kifV1 and kif are captured by value, so the callbacks outlive the constructor's parameters.
    connect(v1, &QPushButton::clicked, this, [this, kifV1] { komanda(kifV1); });
    connect(knjiga, &QPushButton::clicked, this, [this, kif] { komanda(kif); });
    // Rules that always answer true never hold the focus. Only dpdv and the partner boxes can
    // refuse.
    naIzlazu("uiznos", [this] {
        kif_.izlazIzUiznosa();
        return true;
    });
    naIzlazu("datum", [this] {
        kif_.izlazIzDatuma();
        return true;
    });
    naIzlazu("dpdv", [this] { return kif_.izlazIzDpdv(); });
    naIzlazu("ukBPusluge", [this] {
        kif_.izlazIzUkBPusluge();
        return true;
    });
    naIzlazu("ukBPostalo", [this] {
        kif_.izlazIzUkBPusluge();
        return true;
    });
    // The partner pointer names a string literal, so it stays valid in the lambda after the loop.
    // An empty box is accepted without a search; otherwise izaberiPartnera's answer decides
    // whether the focus stays.
    for (const char* partner : {"partnerid", "partnerNaziv", "partnerId2"})
        naIzlazu(partner, [this, partner] {
            const std::string tekst = kif_.podaci().field(partner).asString();
            return tekst.empty() || kif_.izaberiPartnera(partner, tekst);
        });
    naIzlazu("partnerPorBroj", [this] {
        kif_.izlazIzBrojaPartnera("porbroj", kif_.podaci().field("partnerPorBroj").asString());
        return true;
    });
    osvjezi();
}

// Boxes are found by object name. A column with no QLineEdit child of that name gets no rule.
void AzuriranjeKIFaView::naIzlazu(const char* kolona, const std::function<bool()>& pravilo) {
    auto* polje = findChild<QLineEdit*>(kolona);
    if (!polje) return;
    // Only what follows from the box is shown again: the whole window refreshed would put the
    // focus back on the row's first box, and the user could never leave it.
    connect(polje, &QLineEdit::editingFinished, this, [this, polje, pravilo] {
        // Leaving a box does nothing while the edit panel is off.
        if (!kif_.kontrole().panel) return;
        // A text the row refused already got its focus back from upisiPolja, so the rule is not
        // run.
        if (!upisiPolja()) return;
        // prihvaceno starts true, so a rule that never returns leaves the focus free.
        bool prihvaceno = true;
        sigurno(prompt(), [&] { prihvaceno = pravilo(); });
        prikaziPolja();
        osvjeziDodatke();
        // Deferred to the event loop: focus set inside editingFinished would be undone by the
        // focus move still in progress. With polje as receiver, the call is dropped if the box is
        // gone.
        if (!prihvaceno) QTimer::singleShot(0, polje, [polje] { polje->setFocus(); });
    });
}

void AzuriranjeKIFaView::osvjezi() {
    AzTabView::osvjezi();
    if (!mjesec_) return; // the base window's constructor, before this window's controls exist
    mjesec_->setText(q(kif_.natpisMjeseca()));
    prethodni_->setEnabled(kif_.prethodniOmogucen());
    sljedeci_->setEnabled(kif_.sljedeciOmogucen());
    filter_->setText(q(kif_.opisFiltera()));
    // The three totals follow the labels: current month, earlier months, overall. Each shows the
    // amount, PDV and discount.
    for (int i = 0; i < 3; ++i) {
        const books::UkupnoKIFa& u = kif_.ukupno()[static_cast<std::size_t>(i)];
        ukupno_[i]->setText(iznos(u.fi) + "   PDV " + iznos(u.pdv) + "   popust " + iznos(u.pop));
    }
    // Each invoice field that exists as a child widget is disabled while the logic lists it as
    // locked.
    for (const std::string& ime : books::TFormAzKIFretro::poljaFakture())
        if (auto* polje = findChild<QWidget*>(q(ime)); polje)
            polje->setEnabled(!kif_.zakljucanaPolja().count(ime));
}

// Closing the editor or choosing ODUSTANI answers false without touching the filter.
bool AzuriranjeKIFaView::postaviFilter() {
    QDialog editor(this);
    editor.setWindowTitle("Postavi filter");
    auto* l = new QVBoxLayout(&editor);
    l->addWidget(new QLabel(
        "Da izdvojite one redove koji imaju dio teksta, npr. '207' u vrijednost stavite '%207'", &editor));
    // The editor always offers six condition rows.
    auto* tabela = new QTableWidget(6, 2, &editor);
    tabela->setObjectName("uslovi");
    tabela->setHorizontalHeaderLabels({"polje", "vrijednost"});
    tabela->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(tabela);
    auto* dugmad = new QDialogButtonBox(&editor);
    dugmad->addButton("PRIMIJENI", QDialogButtonBox::AcceptRole);
    dugmad->addButton("ODUSTANI", QDialogButtonBox::RejectRole);
    l->addWidget(dugmad);
    connect(dugmad, &QDialogButtonBox::accepted, &editor, &QDialog::accept);
    connect(dugmad, &QDialogButtonBox::rejected, &editor, &QDialog::reject);
    if (editor.exec() != QDialog::Accepted) return false;
    std::vector<books::UslovFiltera> uslovi;
    // All six rows are passed on; empty cells become empty strings.
    for (int r = 0; r < tabela->rowCount(); ++r) {
        auto tekst = [&](int k) {
            return tabela->item(r, k) ? tabela->item(r, k)->text().toStdString() : std::string();
        };
        uslovi.push_back({tekst(0), tekst(1)});
    }
    bool primijenjen = false;
    // If komanda does not run the action through, primijenjen stays false.
    komanda([&] { primijenjen = kif_.primijeniFilter(uslovi); });
    return primijenjen;
}

} // namespace velmora::ui

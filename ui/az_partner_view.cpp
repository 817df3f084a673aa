/*
 * Shows the partner catalogue window and, on request, swaps its grid for two boxes holding the
 * current partner's delivery places and article links. Each box is an Okvir: a read-only grid
 * filled from its StavkePartnera rows, a field panel for the row being entered, four buttons, and
 * three callbacks that turn the current row into grid cells, copy it into the fields, and send the
 * fields back to the logic. Button actions go through komanda, which runs the logic call and then
 * osvjezi, so enabled states and grid contents are always re-read from the logic. While one box is
 * in entry, the other box's add and edit buttons and "osnovni podaci" are disabled.
 */
#include "ui/az_partner_view.h"

#include "core/db/data_set.h"
#include "documents/az_partner1.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora::ui {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// A field of the current row; nothing while the rows are browsed and there are none.
QString polje(db::DataSet& redovi, const char* kolona) {
    // An empty data set in Browse state has no current record to read. In insert or edit state the
    // row being entered exists even when no stored rows do, so the field is read.
    if (redovi.state() == db::DataSetState::Browse && redovi.isEmpty()) return {};
    return q(redovi.field(kolona).asString());
}

// Every button of this window is made here, so none of them becomes the dialog's default button.
QPushButton* dugme(const char* natpis, QWidget* roditelj) {
    auto* d = new QPushButton(natpis, roditelj);
    // Enter in a field moves on; it must not press a button of the box.
    d->setAutoDefault(false);
    return d;
}

} // namespace

AzPartnerView::AzPartnerView(documents::TFormAzPartner1& logika, Prompt& prompt, QWidget* parent)
    : AzTabView(logika, prompt, parent), partneri_(logika) {
    mjestaIVeze_ = dugme(documents::TFormAzPartner1::natpisDugmeta, this);
    dodajDugme(mjestaIVeze_);
    connect(mjestaIVeze_, &QPushButton::clicked, this, [this] {
        // komanda already refreshes the window, but at that point the article combo still holds
        // the previous partner's articles. So prikaziRed's findData cannot yet find the current
        // link's article.
        komanda([this] { partneri_.prikaziMjestaIVeze(); });
        artikal_->clear();
        for (const documents::ArtikalVeze& a : partneri_.artikli())
            artikal_->addItem(q(a.naziv), q(a.id));
        // Refreshed again after the combo is rebuilt, so the link box now shows its current
        // article.
        osvjezi();
    });
    // Built only after the base constructor has run. The base constructor's refresh reaches
    // osvjezi while detalji_ is still null, and that check skips the details.
    detalji_ = napraviDetalje();
    layout()->addWidget(detalji_);
    // The first refresh in which the details exist, so their enabled and visible state is set
    // before the window is shown.
    osvjezi();
}

QWidget* AzPartnerView::napraviDetalje() {
    auto* detalji = new QWidget(this);
    auto* layout = new QVBoxLayout(detalji);
    osnovniPodaci_ = dugme("osnovni podaci", detalji);
    connect(osnovniPodaci_, &QPushButton::clicked, this,
            [this] { komanda([this] { partneri_.osnovniPodaci(); }); });
    auto* gore = new QHBoxLayout;
    gore->addWidget(osnovniPodaci_);
    gore->addStretch();
    layout->addLayout(gore);
    auto* okviri = new QHBoxLayout;
    layout->addLayout(okviri, 1);

    auto* poljaMjesta = new QWidget(detalji);
    auto* formaMjesta = new QFormLayout(poljaMjesta);
    mjesto_ = new QLineEdit(poljaMjesta);
    mjesto_->setObjectName("mjisporuke");
    formaMjesta->addRow("mjesto isporuke", mjesto_);
    mjesta_.prvoPolje = mjesto_;
    // The delivery-place box has a single grid column, so it yields a one-cell list.
    mjesta_.celije = [this] { return QStringList{polje(mjesta_.stavke->redovi(), "mjisporuke")}; };
    mjesta_.prikaziRed = [this] { mjesto_->setText(polje(mjesta_.stavke->redovi(), "mjisporuke")); };
    mjesta_.potvrdiRed = [this] { partneri_.potvrdiMjesto(mjesto_->text().toStdString()); };
    napraviOkvir(mjesta_, partneri_.mjesta(), {"mjisporuke"}, poljaMjesta);
    okviri->addWidget(mjesta_.okvir, 1);

    auto* poljaVeze = new QWidget(detalji);
    auto* formaVeze = new QFormLayout(poljaVeze);
    artikal_ = new QComboBox(poljaVeze);
    artikal_->setObjectName("artikalid");
    vpCijena_ = new QLabel(poljaVeze);
    vpCijena_->setObjectName("vpCijena");
    cijenabp_ = new QLineEdit(poljaVeze);
    cijenabp_->setObjectName("cijenabp");
    rabat_ = new QLineEdit(poljaVeze);
    rabat_->setObjectName("rabat");
    formaVeze->addRow("artikal", artikal_);
    formaVeze->addRow("VP cijena artikla", vpCijena_);
    formaVeze->addRow("cijenabp", cijenabp_);
    formaVeze->addRow("rabat", rabat_);
    connect(artikal_, &QComboBox::currentIndexChanged, this, [this] {
        // An id that the logic does not know gives a null article, and the price label is then
        // cleared.
        const documents::ArtikalVeze* a = partneri_.artikal(artikal_->currentData().toString().toStdString());
        vpCijena_->setText(a ? q(a->cijenabp) : QString());
    });
    veze_.prvoPolje = artikal_;
    veze_.celije = [this] {
        db::DataSet& r = veze_.stavke->redovi();
        const documents::ArtikalVeze* a = partneri_.artikal(r.field("artikalid").asString());
        // The four cells must match the four headers passed to napraviOkvir. An unknown article
        // shows its raw id as the name and a blank VP price.
        return QStringList{a ? q(a->naziv) : polje(r, "artikalid"), a ? q(a->cijenabp) : QString(),
                           polje(r, "cijenabp"), polje(r, "rabat")};
    };
    veze_.prikaziRed = [this] {
        db::DataSet& r = veze_.stavke->redovi();
        // findData returns -1 for an id that is not in the combo, which leaves the combo with no
        // selection.
        artikal_->setCurrentIndex(artikal_->findData(polje(r, "artikalid")));
        cijenabp_->setText(polje(r, "cijenabp"));
        rabat_->setText(polje(r, "rabat"));
    };
    veze_.potvrdiRed = [this] {
        partneri_.potvrdiVezu(artikal_->currentData().toString().toStdString(),
                              cijenabp_->text().toStdString(), rabat_->text().toStdString());
    };
    napraviOkvir(veze_, partneri_.veze(), {"artikal", "VP cijena", "cijenabp", "rabat"}, poljaVeze);
    okviri->addWidget(veze_.okvir, 1);
    return detalji;
}

void AzPartnerView::napraviOkvir(Okvir& okvir, documents::StavkePartnera& stavke, const QStringList& kolone,
                                 QWidget* polja) {
    okvir.stavke = &stavke;
    // The group box goes under polja's parent, and polja is then moved into it. So the caller must
    // have parented polja to the details widget.
    okvir.okvir = new QGroupBox(q(stavke.naslov()), polja->parentWidget());
    auto* layout = new QVBoxLayout(okvir.okvir);
    okvir.mreza = new QTableWidget(okvir.okvir);
    okvir.mreza->setColumnCount(static_cast<int>(kolone.size()));
    okvir.mreza->setHorizontalHeaderLabels(kolone);
    okvir.mreza->setEditTriggers(QAbstractItemView::NoEditTriggers);
    okvir.mreza->setSelectionBehavior(QAbstractItemView::SelectRows);
    okvir.mreza->setSelectionMode(QAbstractItemView::SingleSelection);
    okvir.mreza->verticalHeader()->hide();
    okvir.mreza->horizontalHeader()->setStretchLastSection(true);
    okvir.mreza->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(okvir.mreza, 1);
    okvir.polja = polja;
    polja->setParent(okvir.okvir);
    layout->addWidget(polja);
    auto* dugmad = new QHBoxLayout;
    okvir.dodaj = dugme("DODAJ", okvir.okvir);
    okvir.ispravi = dugme("ISPRAVI", okvir.okvir);
    okvir.potvrdi = dugme("POTVRDI", okvir.okvir);
    okvir.otkazi = dugme("OTKAŽI", okvir.okvir);
    for (QPushButton* d : {okvir.dodaj, okvir.ispravi, okvir.potvrdi, okvir.otkazi})
        dugmad->addWidget(d);
    layout->addLayout(dugmad);

    // The lambdas keep a pointer to the member Okvir, so mjesta_ and veze_ must stay in place for
    // as long as this view lives.
    Okvir* o = &okvir;
    // Shared by DODAJ and ISPRAVI: it calls the given StavkePartnera method, copies the row into
    // the fields and moves the focus to the first field.
    auto uUnos = [this, o](void (documents::StavkePartnera::*radnja)()) {
        komanda([o, radnja] { (o->stavke->*radnja)(); });
        o->prikaziRed();
        o->prvoPolje->setFocus();
    };
    connect(okvir.dodaj, &QPushButton::clicked, this, [uUnos] { uUnos(&documents::StavkePartnera::dodaj); });
    connect(okvir.ispravi, &QPushButton::clicked, this,
            [uUnos] { uUnos(&documents::StavkePartnera::ispravi); });
    // If the logic keeps the row in entry after confirming, osvjeziOkvir returns early, so what
    // was typed stays in the fields.
    connect(okvir.potvrdi, &QPushButton::clicked, this, [this, o] { komanda(o->potvrdiRed); });
    connect(okvir.otkazi, &QPushButton::clicked, this, [this, o] { komanda([o] { o->stavke->otkazi(); }); });
    // The data set cursor is moved by stepping from the first record. Row 3, for example, means
    // first() followed by three next() calls. puni_ ignores the selection changes that
    // osvjeziOkvir makes while it rebuilds the grid.
    connect(okvir.mreza, &QTableWidget::currentCellChanged, this, [this, o](int red, int, int, int) {
        if (puni_ || red < 0) return;
        db::DataSet& redovi = o->stavke->redovi();
        redovi.first();
        for (int i = 0; i < red; ++i)
            redovi.next();
        o->prikaziRed();
    });
    connect(okvir.mreza, &QTableWidget::customContextMenuRequested, this, [this, o](const QPoint& mjesto) {
        QMenu meni(this);
        QAction* brisi = meni.addAction("briši stavku");
        // Deleting is offered only while no row of this box is being entered and the box has rows.
        brisi->setEnabled(!o->stavke->uUnosu() && o->stavke->imaRedova());
        if (meni.exec(o->mreza->viewport()->mapToGlobal(mjesto)) == brisi)
            komanda([o] { o->stavke->brisi(); });
    });
}

void AzPartnerView::osvjezi() {
    AzTabView::osvjezi();
    // The base window refreshes itself while it is built, before this window's controls exist.
    if (!detalji_) return;
    mjestaIVeze_->setEnabled(partneri_.mjestaIVezeOmoguceno());
    const bool prikazana = partneri_.mjestaIVezePrikazana();
    prikaziDetalje(prikazana);
    if (!prikazana) return;
    // Each box is refreshed knowing whether the other box is in entry, so only one row across both
    // boxes is edited at a time.
    const bool unosMjesta = mjesta_.stavke->uUnosu(), unosVeze = veze_.stavke->uUnosu();
    osvjeziOkvir(mjesta_, unosVeze);
    osvjeziOkvir(veze_, unosMjesta);
    osnovniPodaci_->setEnabled(!unosMjesta && !unosVeze);
}

void AzPartnerView::osvjeziOkvir(Okvir& okvir, bool drugiUUnosu) {
    documents::StavkePartnera& stavke = *okvir.stavke;
    // Only one of the grid and the field panel is usable at a time: the fields during entry, the
    // grid otherwise.
    const bool unos = stavke.uUnosu();
    okvir.okvir->setTitle(q(stavke.naslov()));
    okvir.dodaj->setEnabled(!unos && !drugiUUnosu);
    okvir.ispravi->setEnabled(!unos && !drugiUUnosu && stavke.imaRedova());
    okvir.potvrdi->setEnabled(unos);
    okvir.otkazi->setEnabled(unos);
    okvir.mreza->setEnabled(!unos);
    okvir.polja->setEnabled(unos);
    // While a row is entered the fields hold what was typed, also after a refused confirm.
    if (unos) return;
    db::DataSet& redovi = stavke.redovi();
    puni_ = true;
    // The current record's id is saved before the grid loop moves the cursor. A null id (empty
    // set) sends the cursor back to first() afterwards.
    const db::Value tekuci = redovi.isEmpty() ? db::Value::null() : redovi.field("id");
    okvir.mreza->setRowCount(static_cast<int>(redovi.recordCount()));
    int red = 0, tekuciRed = 0;
    for (redovi.first(); !redovi.eof(); redovi.next(), ++red) {
        const QStringList celije = okvir.celije();
        for (int c = 0; c < celije.size(); ++c)
            okvir.mreza->setItem(red, c, new QTableWidgetItem(celije[c]));
        // The grid row of the saved id is found while filling. For example, if id 7 is the third
        // record, tekuciRed becomes 2.
        if (!tekuci.isNull() && redovi.field("id").asString() == tekuci.asString()) tekuciRed = red;
    }
    if (!tekuci.isNull())
        redovi.locate("id", tekuci);
    else
        redovi.first();
    // This runs while puni_ is still true, so selecting the row does not move the cursor again
    // through currentCellChanged.
    if (red > 0) okvir.mreza->selectRow(tekuciRed);
    puni_ = false;
    okvir.prikaziRed();
}

void AzPartnerView::prikaziDetalje(bool prikazi) {
    // Every other widget of the main layout is hidden while the details are shown, including the
    // grid and the base buttons, and shown again when they are hidden.
    for (int i = 0; i < layout()->count(); ++i)
        if (QWidget* w = layout()->itemAt(i)->widget(); w && w != detalji_) w->setVisible(!prikazi);
    detalji_->setVisible(prikazi);
}

void AzPartnerView::keyPressEvent(QKeyEvent* event) {
    // Without the details the base window's shortcuts apply unchanged.
    if (!partneri_.mjestaIVezePrikazana()) {
        AzTabView::keyPressEvent(event);
        return;
    }
    // The partner grid is put aside: its keys do nothing here; Esc leaves an entry, then the boxes.
    if (event->key() != Qt::Key_Escape) return;
    // An entry in either box is cancelled first. A second Esc then goes back to the partner grid
    // through "osnovni podaci".
    for (Okvir* okvir : {&mjesta_, &veze_})
        if (okvir->stavke->uUnosu()) {
            okvir->otkazi->click();
            return;
        }
    osnovniPodaci_->click();
}

} // namespace velmora::ui
